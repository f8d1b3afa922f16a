/*
 * Drives preference writes through transaction scopes and checks that each scope reaches the store
 * as one commit or leaves no trace. The fixture tests write to a recording store whose record,
 * shared with the test, counts commits and rollbacks and can be told to fail commits. The file
 * tests use a real SQLite file instead, once while a second connection holds its write lock and
 * once with a child process that is ended at one moment after another. After either kind of test
 * the preferences go back to memory, so that the next test does not write to a store left behind.
 */
#include "engine/prefs/pref_transaction.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "Client/Framework/Core/PlayerPrefsEx.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "tests/support/pref_store_wrappers.h"
#include "tests/support/temp_dir.h"

namespace {

using Client::Framework::Core::PlayerPrefsEx;

class PrefTransactions : public ::testing::Test {
protected:
    // The store is handed over to the preferences, so the test keeps its own view of it through
    // the shared record.
    void SetUp() override { Engine::Prefs::Use(std::make_unique<Testing::RecordingPrefStore>(record)); }
    void TearDown() override { Engine::Prefs::UseMemory(); }

    std::shared_ptr<Testing::PrefStoreRecord> record = std::make_shared<Testing::PrefStoreRecord>();
};

TEST_F(PrefTransactions, FlushesInsideAScopeBecomeOneCommitAtTheOutermostEnd) {
    {
        Engine::PrefTransaction outer;
        EXPECT_TRUE(Engine::PrefTransaction::Active());
        PlayerPrefsEx::SetInt("a", 1, true);
        {
            Engine::PrefTransaction inner;
            PlayerPrefsEx::SetString("b", "two", true);
            // Inside a scope a flush reports success although nothing is committed yet: the count
            // is still 0 a few lines below.
            EXPECT_TRUE(Engine::Prefs::Store().Flush());
            EXPECT_TRUE(inner.Commit());  // goes with the outer commit
        }
        PlayerPrefsEx::SetInt("c", 3, false);  // not asked to flush: committed all the same
        EXPECT_EQ(record->commits, 0);
        EXPECT_TRUE(outer.Commit());
        EXPECT_EQ(record->commits, 1);
        EXPECT_TRUE(outer.Commit());  // ended: no second commit
    }
    EXPECT_EQ(record->commits, 1);
    EXPECT_FALSE(Engine::PrefTransaction::Active());

    { Engine::PrefTransaction quiet; }  // nothing written: nothing to commit
    { Engine::PrefTransaction readOnly; EXPECT_EQ(PlayerPrefsEx::GetInt("a", 0), 1); }
    EXPECT_EQ(record->commits, 1);

    PlayerPrefsEx::SetInt("d", 4, true);  // outside a scope, flushes go straight through
    EXPECT_EQ(record->commits, 2);
}

TEST_F(PrefTransactions, AFailedCommitUndoesTheScopeAndRunsTheReloadHooks) {
    PlayerPrefsEx::SetInt("coins", 10, true);
    std::vector<std::string> heard;
    // The hook reads the value while it runs, so "first:10" shows that the scope's 30 was undone
    // before the hooks were called.
    Engine::PrefReloadHook first([&] { heard.push_back("first:" + std::to_string(PlayerPrefsEx::GetInt("coins", -1))); });
    // Made empty first and filled afterwards, because its own callback refers to the pointer in
    // order to drop it.
    auto second = std::make_unique<Engine::PrefReloadHook>();
    *second = Engine::PrefReloadHook([&] {
        heard.push_back("second");
        second.reset();  // a hook may drop itself while the hooks run
    });
    {
        // Unregisters at the end of this block, so "gone" must not turn up in what was heard.
        Engine::PrefReloadHook gone([&] { heard.push_back("gone"); });
    }

    // Set only after the 10 is committed; from here on the store refuses, and 10 is the value to
    // come back to.
    record->failCommits = true;
    Engine::LogCapture cap;
    Engine::PrefTransaction tx;
    PlayerPrefsEx::SetInt("coins", 30, true);
    PlayerPrefsEx::SetInt("items", 2, true);
    EXPECT_FALSE(tx.Commit());
    // Asking again repeats the failure but does not roll back again: the count below stays at 1.
    EXPECT_FALSE(tx.Commit());
    EXPECT_TRUE(cap.Contains("did not commit"));
    EXPECT_EQ(record->rollbacks, 1);
    EXPECT_EQ(heard, (std::vector<std::string>{"first:10", "second"}));
    EXPECT_EQ(PlayerPrefsEx::GetInt("coins", -1), 10);
    // The key did not exist before the scope, so undoing removes it and does not leave a zero
    // behind.
    EXPECT_FALSE(PlayerPrefsEx::HasKey("items"));
}

// A real failed commit: another connection holds the file's write lock, so
// the scope's writes fail and the commit must not report success.
TEST(PrefTransactionFile, AWriteRefusedByTheFileFailsTheScopeAndLeavesTheFileAsItWas) {
    Testing::TempDir dir;
    const auto file = dir / "prefs.sqlite3";
    ASSERT_TRUE(Engine::Prefs::UseFile(file));
    PlayerPrefsEx::SetInt("coins", 10, true);
    int reloads = 0;
    Engine::PrefReloadHook hook([&] { ++reloads; });

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once, not at the first write, so the file is already
    // locked when the scope starts.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        Engine::LogCapture cap;
        Engine::PrefTransaction tx;
        PlayerPrefsEx::SetInt("coins", 30, true);
        EXPECT_FALSE(tx.Commit());
    }
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(PlayerPrefsEx::GetInt("coins", -1), 10);
    // The check above reads the store in use; opening the file again reads what it really holds.
    ASSERT_TRUE(Engine::Prefs::UseFile(file));
    EXPECT_EQ(PlayerPrefsEx::GetInt("coins", -1), 10);
    Engine::Prefs::UseMemory();
}

// A process that ends at any moment of a run of scopes (before any write,
// after any commit) leaves exactly the scopes whose commits held.
TEST(PrefTransactionFile, AnExitAtAnyMomentLeavesOnlyWholeScopes) {
    constexpr int kScopes = 3;
    constexpr int kKeys = 4;
    // Each guarded int is three entries; each scope ends with one commit.
    constexpr long kMomentsPerScope = kKeys * 3 + 1;
    Testing::TempDir dir;
    const auto file = dir / "prefs.sqlite3";
    Engine::Prefs::UseMemory();  // the child must not inherit an open database

    // No upper bound is needed: the loop ends at the first moment that lies beyond the child's
    // whole run.
    for (long exitAt = 1;; ++exitAt) {
        SCOPED_TRACE("exit at moment " + std::to_string(exitAt));
        // Starts from an empty directory, as values left by the round before would be counted as
        // this round's.
        std::filesystem::remove_all(dir.Path());
        std::filesystem::create_directories(dir.Path());
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // Ends a child that hangs. It then dies by a signal, WIFEXITED is false and the test
            // fails instead of waiting forever.
            alarm(10);
            auto store = Engine::OpenPrefFile(file);
            // The child leaves by _exit so that it does not run the exit handlers and test
            // reporting it inherited from the parent. Codes 2 and 3 mark its own failures, which
            // the parent rejects.
            if (!store) _exit(2);
            Engine::Prefs::Use(std::make_unique<Testing::ExitingPrefStore>(std::move(store), exitAt));
            for (int n = 1; n <= kScopes; ++n) {
                Engine::PrefTransaction tx;
                for (int k = 0; k < kKeys; ++k) PlayerPrefsEx::SetInt("k" + std::to_string(k), n, true);
                if (!tx.Commit()) _exit(3);
            }
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status)) << status;
        const int code = WEXITSTATUS(status);
        ASSERT_TRUE(code == 0 || code == Testing::ExitingPrefStore::kExitCode) << code;

        ASSERT_TRUE(Engine::Prefs::UseFile(file));
        // Scope n writes n to each key, so the value read back is also the number of whole scopes.
        // With 13 moments a scope, an exit at 12 leaves 0, at 13 (just after the first commit) 1,
        // at 25 still 1 and at 26 it leaves 2.
        const int whole = code == 0 ? kScopes : static_cast<int>(exitAt / kMomentsPerScope);
        for (int k = 0; k < kKeys; ++k) EXPECT_EQ(PlayerPrefsEx::GetInt("k" + std::to_string(k), 0), whole) << k;
        Engine::Prefs::UseMemory();
        if (code == 0) {
            // Three scopes have 3 * 13 = 39 moments, so 40 is the first that is never reached. Any
            // other number means the store is called more or less often than the sum above
            // assumes.
            EXPECT_EQ(exitAt, kScopes * kMomentsPerScope + 1);
            break;
        }
    }
}

}  // namespace
