#pragma once
// Child processes for the tests and benchmarks that run programs: one
// spawned with its environment extended and its output in a file, stopped by
// SIGTERM (SIGKILL after a grace time), and a virtual X server on a free
// display for the lifetime of a VirtualScreen. Header-only: the benchmarks
// use it too.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace Testing {

// argv[0] is the program's path. stdout goes to `out` (appended), stderr to
// `err` ("" = with stdout); stdin is /dev/null. No other descriptor is
// inherited but `passFd`, which the child gets as descriptor 3: a child
// that outlives a failed test must not hold its parent's files or locks.
// -1 when it can't be started.
inline pid_t Spawn(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv,
                   const std::string& out, const std::string& err = "", int passFd = -1) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    env.insert(env.end(), extraEnv.begin(), extraEnv.end());
    std::vector<char*> argv, envp;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    if (err.empty())
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
    else
        posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    if (passFd >= 0) posix_spawn_file_actions_adddup2(&actions, passFd, 3);
    posix_spawn_file_actions_addclosefrom_np(&actions, passFd >= 0 ? 4 : 3);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// SIGTERM, then waits; the exit status, or -1 when it had to be killed or
// did not exit normally.
inline int Stop(pid_t pid, std::chrono::milliseconds grace = std::chrono::seconds(20)) {
    if (pid <= 0) return -1;
    kill(pid, SIGTERM);
    const auto until = std::chrono::steady_clock::now() + grace;
    int status = 0;
    while (std::chrono::steady_clock::now() < until) {
        if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return -1;
}

// Xvfb (800 x 1280, 24 bits) on a display it chooses; Name() is "" when
// Xvfb is missing or did not start.
class VirtualScreen {
public:
    VirtualScreen() {
        if (access("/usr/bin/Xvfb", X_OK) != 0) return;
        int fds[2];
        if (pipe(fds) != 0) return;
        pid_ = Spawn({"/usr/bin/Xvfb", "-displayfd", "3", "-screen", "0", "800x1280x24", "-nolisten", "tcp"}, {},
                     "/dev/null", "", fds[1]);
        close(fds[1]);
        std::string number;
        char c = 0;
        while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (!number.empty()) name_ = ":" + number;
    }
    ~VirtualScreen() { Stop(pid_, std::chrono::seconds(5)); }
    VirtualScreen(const VirtualScreen&) = delete;
    VirtualScreen& operator=(const VirtualScreen&) = delete;
    const std::string& Name() const { return name_; }

private:
    pid_t pid_ = -1;
    std::string name_;
};

}  // namespace Testing
