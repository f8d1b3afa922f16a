// Nothing flushed is lost: a child process writes and flushes in a loop and
// is killed with SIGKILL at random moments; after every kill the store opens
// and every value the child reported as flushed reads back.
#include <gtest/gtest.h>

#include <csignal>
#include <map>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <optional>
#include <vector>

#include "Client/Framework/Core/PlayerPrefsEx.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/prefs/prefs.h"
#include "tests/support/temp_dir.h"

namespace {

using Client::Framework::Core::PlayerPrefsEx;

constexpr int kKeys = 8;
constexpr int kKills = 20;

std::string IntKey(int value) { return "I" + std::to_string(value % kKeys); }
std::string TextKey(int value) { return "S" + std::to_string(value % kKeys); }

// The child: guarded int and text for the same value in one flush, then the
// value goes to the parent. Values only grow, so a key's later value is larger.
[[noreturn]] void RunWriter(const std::filesystem::path& file, int first, int reportFd) {
    alarm(10);  // never outlive a parent that failed to kill us
    if (!Engine::Prefs::UseFile(file)) _exit(2);
    for (int value = first;; ++value) {
        PlayerPrefsEx::SetInt(IntKey(value), value, false);
        PlayerPrefsEx::SetString(TextKey(value), std::to_string(value), false);
        if (!Engine::Prefs::Store().Flush()) _exit(3);
        if (write(reportFd, &value, sizeof value) != sizeof value) _exit(4);
    }
}

// What the parent has heard: the last value reported per key.
struct Reports {
    std::map<int, int> last;
    int count = 0;
    std::vector<char> pending;  // a report split across reads

    // Reads until one more report has come or the deadline passes.
    void ReadOne(int fd, std::chrono::steady_clock::time_point deadline) {
        const int before = count;
        while (count == before && std::chrono::steady_clock::now() < deadline)
            Read(fd, std::min(deadline, std::chrono::steady_clock::now() + std::chrono::milliseconds(1)));
    }

    // Reads reports until the deadline passes or, without one, until the
    // child's end of the pipe is closed.
    void Read(int fd, std::optional<std::chrono::steady_clock::time_point> deadline) {
        using namespace std::chrono;
        for (;;) {
            int timeout = -1;
            if (deadline) {
                const auto left = duration_cast<milliseconds>(*deadline - steady_clock::now()).count();
                if (left <= 0) return;
                timeout = static_cast<int>(left);
            }
            pollfd p{fd, POLLIN, 0};
            if (poll(&p, 1, timeout) <= 0) continue;
            char buffer[4096];
            const ssize_t n = read(fd, buffer, sizeof buffer);
            if (n <= 0) return;
            pending.insert(pending.end(), buffer, buffer + n);
            std::size_t used = 0;
            for (; pending.size() - used >= sizeof(int); used += sizeof(int)) {
                int value = 0;
                std::memcpy(&value, pending.data() + used, sizeof value);
                last[value % kKeys] = value;
                ++count;
            }
            pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(used));
        }
    }
};

TEST(PrefsDurability, FlushedValuesSurviveSigkill) {
    Testing::TempDir dir;
    const auto file = dir / "prefs.sqlite3";
    Engine::Prefs::UseMemory();  // the child must not inherit an open database
    Engine::RandomStream moments(20240611);
    Reports reports;

    for (int kill = 0; kill < kKills; ++kill) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const int first = (kill + 1) * 1000000;
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            RunWriter(file, first, fds[1]);
        }
        close(fds[1]);

        reports.pending.clear();
        // Every other child is first given time for one flush, so a loaded
        // machine that starts children slowly still kills some mid-write.
        if (kill % 2 == 0) reports.ReadOne(fds[0], std::chrono::steady_clock::now() + std::chrono::seconds(5));
        reports.Read(fds[0], std::chrono::steady_clock::now() + std::chrono::milliseconds(moments.Range(0, 40)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child ended on its own: " << status;
        reports.Read(fds[0], std::nullopt);  // reports sent before the kill count too
        close(fds[0]);

        SCOPED_TRACE("after kill " + std::to_string(kill));
        Engine::LogCapture cap;
        ASSERT_TRUE(Engine::Prefs::UseFile(file));
        EXPECT_FALSE(cap.Contains("not a readable database"));
        for (const auto& [key, value] : reports.last) {
            const int stored = PlayerPrefsEx::GetInt(IntKey(key), -1);
            EXPECT_GE(stored, value) << "key " << key;
            // Both entries of one flush land together.
            EXPECT_EQ(PlayerPrefsEx::GetString(TextKey(key)), std::to_string(stored));
        }
        Engine::Prefs::UseMemory();
    }
    EXPECT_GT(reports.count, 0) << "no child got to flush before its kill";
}

}  // namespace
