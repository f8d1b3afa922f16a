// A save file that can't be written: the player is told, what is saved still
// reads, this session's values read back, and nothing on disk changes (no
// -wal or -shm is left beside it with the file's read-only mode, which kept
// the store read-only after the file was mended).
//
// Root ignores file modes, so the checks run in a child process that first
// drops to an unprivileged user; it reports what went wrong as text.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fmt/format.h>
#include <functional>
#include <map>

#include "engine/core/file_io.h"
#include "engine/prefs/pref_transaction.h"
#include "engine/prefs/prefs.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// The user the child becomes when the test runs as root.
struct Unprivileged {
    uid_t uid = 65534;
    gid_t gid = 65534;
};

Unprivileged NobodyUser() {
    Unprivileged user;
    if (const passwd* pw = ::getpwnam("nobody")) {
        user.uid = pw->pw_uid;
        user.gid = pw->pw_gid;
    }
    return user;
}

// Runs body in a child process, unprivileged when this process is root, and
// answers what it reported ("" = nothing wrong).
std::string InUnprivilegedChild(const fs::path& owned, const std::function<std::string()>& body) {
    const bool root = ::geteuid() == 0;
    const Unprivileged user = NobodyUser();
    if (root && ::chown(owned.c_str(), user.uid, user.gid) != 0) return "can't hand the folder to the unprivileged user";
    int fds[2];
    if (::pipe(fds) != 0) return "no pipe";
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        std::string report;
        if (root && (::setgroups(0, nullptr) != 0 || ::setgid(user.gid) != 0 || ::setuid(user.uid) != 0 || ::geteuid() == 0))
            report = "could not drop privileges";
        else
            report = body();
        if (::write(fds[1], report.data(), report.size()) < 0) report.clear();
        ::close(fds[1]);
        ::_exit(0);
    }
    ::close(fds[1]);
    std::string report;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) report.append(buffer, static_cast<std::size_t>(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) report += fmt::format("\nthe child ended with status {}", status);
    return report;
}

// Every save-store file in the folder: its bytes and mode.
using Files = std::map<std::string, std::pair<std::string, unsigned>>;
Files SaveFiles(const fs::path& folder) {
    Files files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("prefs.sqlite3", 0) != 0) continue;
        files[name] = {Engine::ReadFile(entry.path()).value_or("(unreadable)"),
                       static_cast<unsigned>(fs::status(entry.path()).permissions())};
    }
    return files;
}

std::string Names(const Files& files) {
    std::string out;
    for (const auto& [name, content] : files) out += fmt::format("{}({:o}) ", name, content.second);
    return out;
}

// Collects failed checks as lines.
struct Report {
    std::string text;
    void Check(bool ok, const std::string& what) {
        if (!ok) text += what + "\n";
    }
};

// The game's own report, from a run that stops when it tries to open its window.
std::string GameStderr(const fs::path& profile, const fs::path& scratch) {
    const std::string command = fmt::format("SDL_VIDEODRIVER=kanagrid-none timeout 10 '{}' --profile '{}' >/dev/null 2>'{}' </dev/null",
                                            KANAGRID_EXE, profile.string(), (scratch / "err").string());
    if (std::system(command.c_str()) == -1) return "(not run)";
    return Engine::ReadFile(scratch / "err").value_or("(none)");
}

TEST(ReadOnlySave, IsReportedReadsWhatIsSavedAndChangesNothingOnDisk) {
    Testing::TempDir dir;
    const std::string report = InUnprivilegedChild(dir.Path(), [&] {
        Report r;
        const fs::path profile = dir / "profile";
        const fs::path db = profile / "prefs.sqlite3";
        fs::create_directories(profile);
        r.Check(Engine::Prefs::UseFile(db), "the first open failed");
        Engine::PrefStore& first = Engine::Prefs::Store();
        first.SetInt("Saved", 7);
        first.SetString("Name", "かな");
        r.Check(first.Flush(), "the first flush failed");
        Engine::Prefs::UseMemory();

        // The file itself read-only, in a writable folder.
        fs::permissions(db, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        const Files before = SaveFiles(profile);
        r.Check(Engine::Prefs::UseFile(db), "a read-only file did not open");
        r.Check(Engine::Prefs::ReadOnly(), "a read-only file was not reported read-only");
        Engine::PrefStore& store = Engine::Prefs::Store();
        r.Check(store.GetInt("Saved") == 7 && store.GetString("Name") == "かな", "the saved values did not read");
        store.SetInt("Saved", 8);
        store.SetString("Session", "x");
        r.Check(store.GetInt("Saved") == 8 && store.GetString("Session") == "x", "this session's values did not read back");
        {
            // A save transaction holds for the session, so the game goes on as it would.
            Engine::PrefTransaction tx;
            store.SetInt("Coins", 5);
            r.Check(tx.Commit() && store.GetInt("Coins") == 5, "a save transaction did not hold for the session");
        }
        Engine::Prefs::UseMemory();
        r.Check(SaveFiles(profile) == before, "the files changed: " + Names(before) + "-> " + Names(SaveFiles(profile)));

        const std::string err = GameStderr(profile, dir.Path());
        r.Check(err.find("kanagrid: the save file " + db.string() +
                         " can't be written; this session's progress will not be saved") != std::string::npos,
                "the game said: " + err);
        r.Check(SaveFiles(profile) == before, "the game changed the files: " + Names(SaveFiles(profile)));

        // Mended, the file is writable again at once.
        fs::permissions(db, fs::perms::owner_write, fs::perm_options::add);
        r.Check(Engine::Prefs::UseFile(db) && !Engine::Prefs::ReadOnly(), "the mended file still opened read-only");
        Engine::Prefs::Store().SetInt("Saved", 9);
        r.Check(Engine::Prefs::Store().Flush(), "the mended file did not flush");
        Engine::Prefs::UseMemory();

        // A writable file in a read-only folder: its progress still loads.
        fs::permissions(profile, fs::perms::owner_write, fs::perm_options::remove);
        const Files inFolder = SaveFiles(profile);
        r.Check(Engine::Prefs::UseFile(db) && Engine::Prefs::ReadOnly(), "the file in a read-only folder was not read-only");
        r.Check(Engine::Prefs::Store().GetInt("Saved") == 9, "the saved progress in a read-only folder did not load");
        Engine::Prefs::UseMemory();
        r.Check(SaveFiles(profile) == inFolder, "the files in the read-only folder changed");
        fs::permissions(profile, fs::perms::owner_write, fs::perm_options::add);
        return r.text;
    });
    EXPECT_EQ(report, "");
}

// A session that ended without closing the store leaves its last flushed
// entries in the -wal file only; a read-only save file still answers them.
TEST(ReadOnlySave, EntriesStillInTheWalAreRead) {
    Testing::TempDir dir;
    const std::string report = InUnprivilegedChild(dir.Path(), [&] {
        Report r;
        const fs::path db = dir / "prefs.sqlite3";
        auto open = Engine::OpenPrefFile(db);
        open->SetInt("Saved", 7);
        r.Check(open->Flush(), "the flush failed");
        open.release();   // never closed, as if the process had been killed
        r.Check(fs::file_size(db.string() + "-wal") > 0, "nothing was left in the -wal");
        for (const char* file : {"prefs.sqlite3", "prefs.sqlite3-wal", "prefs.sqlite3-shm"})
            fs::permissions(dir / file, fs::perms::owner_write, fs::perm_options::remove);

        auto store = Engine::OpenPrefFile(db);
        r.Check(store && store->ReadOnly(), "the file did not open read-only");
        r.Check(store && store->GetInt("Saved") == 7, "the entry in the -wal did not read");
        return r.text;
    });
    EXPECT_EQ(report, "");
}

}  // namespace
