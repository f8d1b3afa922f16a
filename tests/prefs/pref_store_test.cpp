/*
 * Pins down how the preference stores keep ints, floats and strings by key, and what the
 * SQLite-backed one does with its file. The first group of tests writes to a store, then passes a
 * check to a helper that runs it on the live store and, for a file, again after flush, close and
 * reopen. The second group looks at the file from outside, through another SQLite connection or as
 * raw bytes, to tell committed data from pending. Its last two tests go through the shared store
 * of Engine::Prefs, so they replace whatever that held.
 */
#include "engine/prefs/pref_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <limits>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/prefs/prefs.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace std::string_literals;

// Binary mode keeps the bytes as they are. A missing file reads as an empty string, so callers
// that care must test for existence themselves.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Each case runs on the memory store and on a file store; the file store is
// also closed and reopened, so every value is checked after a round trip
// through the database file.
class PrefStoreKinds : public ::testing::TestWithParam<bool> {
protected:
    bool IsFile() const { return GetParam(); }
    std::unique_ptr<Engine::PrefStore> Open() {
        return IsFile() ? Engine::OpenPrefFile(dir / "prefs.sqlite3") : Engine::MakeMemoryPrefStore();
    }
    // Runs check now and, for a file store, again after flush and reopen.
    template <typename Check>
    void CheckAndReopen(Check check) {
        // The first pass sees writes that are still pending, the second what the file gave back.
        // The old store is closed before Open() runs on the same path. As check can run twice, it
        // must not change the store.
        check(*store);
        if (!IsFile()) return;
        ASSERT_TRUE(store->Flush());
        store.reset();
        store = Open();
        ASSERT_TRUE(store);
        check(*store);
    }

    // The initialiser of store calls Open(), which uses dir, so dir has to be declared first.
    // Destruction runs in reverse, which closes the store while dir still exists.
    Testing::TempDir dir;
    std::unique_ptr<Engine::PrefStore> store = Open();
};

INSTANTIATE_TEST_SUITE_P(Stores, PrefStoreKinds, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "File" : "Memory"; });

TEST_P(PrefStoreKinds, EntriesRoundTripBitExact) {
    const std::int32_t ints[] = {0, -1, INT32_MIN, INT32_MAX};
    // Floats are compared as bits because == would fail for a NaN that came back intact and would
    // accept 0.0 in place of -0.0.
    const std::uint32_t floatBits[] = {
        std::bit_cast<std::uint32_t>(0.1f), std::bit_cast<std::uint32_t>(-0.0f), 0x7fc01234u /* NaN payload */,
        0x00000001u /* smallest denormal */, std::bit_cast<std::uint32_t>(INFINITY), std::bit_cast<std::uint32_t>(FLT_MAX)};
    // The s suffix keeps the NUL inside the literal, making it three bytes long; without it the
    // string would end after the first letter. The last text would show up any quoting or
    // formatting applied to values.
    const std::string texts[] = {"", "かな", "a\0b"s, std::string(100000, 'x'), "it's \"quoted\" %s {}"};
    ASSERT_TRUE(store);
    for (std::size_t i = 0; i < std::size(ints); ++i) store->SetInt("i" + std::to_string(i), ints[i]);
    for (std::size_t i = 0; i < std::size(floatBits); ++i)
        store->SetFloat("f" + std::to_string(i), std::bit_cast<float>(floatBits[i]));
    for (std::size_t i = 0; i < std::size(texts); ++i) store->SetString("s" + std::to_string(i), texts[i]);
    // Keys are bytes too: empty, non-ASCII, and one that differs only after a NUL.
    store->SetInt("", 11);
    store->SetInt("キー", 12);
    store->SetInt("k\0x"s, 13);

    CheckAndReopen([&](Engine::PrefStore& s) {
        for (std::size_t i = 0; i < std::size(ints); ++i) EXPECT_EQ(s.GetInt("i" + std::to_string(i)), ints[i]);
        for (std::size_t i = 0; i < std::size(floatBits); ++i)
            EXPECT_EQ(std::bit_cast<std::uint32_t>(s.GetFloat("f" + std::to_string(i))), floatBits[i]) << i;
        for (std::size_t i = 0; i < std::size(texts); ++i) EXPECT_EQ(s.GetString("s" + std::to_string(i)), texts[i]);
        EXPECT_EQ(s.GetInt(""), 11);
        EXPECT_EQ(s.GetInt("キー"), 12);
        EXPECT_EQ(s.GetInt("k\0x"s), 13);
        // Would be true if the key written as k, NUL, x had been cut at its NUL.
        EXPECT_FALSE(s.HasKey("k"));
    });
}

TEST_P(PrefStoreKinds, MissingOrOtherKindAnswersNeutralValue) {
    store->SetInt("int", 5);
    store->SetFloat("float", 1.5f);
    // A text that looks like a number: reading it as an int must give 0, not 7, since no kind is
    // converted to another.
    store->SetString("text", "7");
    store->SetInt("rekinded", 5);
    store->SetString("rekinded", "now text");  // a write replaces the entry whatever its kind

    CheckAndReopen([](Engine::PrefStore& s) {
        EXPECT_EQ(s.GetString("int"), "");
        EXPECT_EQ(std::bit_cast<std::uint32_t>(s.GetFloat("int")), 0u);
        EXPECT_EQ(s.GetInt("float"), 0);
        EXPECT_EQ(s.GetString("float"), "");
        EXPECT_EQ(s.GetInt("text"), 0);
        EXPECT_EQ(s.GetFloat("text"), 0.0f);
        EXPECT_EQ(s.GetInt("rekinded"), 0);
        EXPECT_EQ(s.GetString("rekinded"), "now text");
        EXPECT_EQ(s.GetInt("missing"), 0);
        EXPECT_EQ(s.GetFloat("missing"), 0.0f);
        EXPECT_EQ(s.GetString("missing"), "");
        EXPECT_FALSE(s.HasKey("missing"));
        EXPECT_TRUE(s.HasKey("float"));
    });
}

// A rollback drops what was written since the last flush that held (sets,
// replacements and deletes alike) and keeps what that flush made durable.
TEST_P(PrefStoreKinds, RollbackReturnsToTheLastFlush) {
    ASSERT_TRUE(store);
    store->SetInt("kept", 1);
    store->SetString("replaced", "old");
    store->SetInt("deleted", 3);
    ASSERT_TRUE(store->Flush());
    store->SetInt("new", 4);
    store->SetString("replaced", "new");
    store->DeleteKey("deleted");
    // Undoes one write of each sort: an added key, a replaced value and a deletion. The check
    // below flushes the file store before reopening it, so a write that was merely hidden by the
    // rollback would surface there.
    store->Rollback();
    CheckAndReopen([](Engine::PrefStore& s) {
        EXPECT_EQ(s.GetInt("kept"), 1);
        EXPECT_EQ(s.GetString("replaced"), "old");
        EXPECT_EQ(s.GetInt("deleted"), 3);
        EXPECT_FALSE(s.HasKey("new"));
    });
    store->Rollback();  // nothing pending: nothing changes
    EXPECT_EQ(store->GetInt("kept"), 1);
}

TEST_P(PrefStoreKinds, DeleteKeyAndDeleteAll) {
    store->SetInt("a", 1);
    store->SetString("b", "x");
    store->SetFloat("c", 2.0f);
    store->DeleteKey("a");
    // Deleting an absent key has to leave the other entries alone, as the check that follows
    // confirms.
    store->DeleteKey("never there");
    CheckAndReopen([](Engine::PrefStore& s) {
        EXPECT_FALSE(s.HasKey("a"));
        EXPECT_EQ(s.GetInt("a"), 0);
        EXPECT_TRUE(s.HasKey("b"));
        EXPECT_TRUE(s.HasKey("c"));
    });
    store->DeleteAll();
    CheckAndReopen([](Engine::PrefStore& s) {
        EXPECT_FALSE(s.HasKey("b"));
        EXPECT_FALSE(s.HasKey("c"));
    });
    // The store must still take writes after being emptied.
    store->SetInt("after", 3);
    CheckAndReopen([](Engine::PrefStore& s) { EXPECT_EQ(s.GetInt("after"), 3); });
}

// ---------------------------------------------------------------------------
// The database file

class PrefFile : public ::testing::Test {
protected:
    // Runs even when an ASSERT ends a test early, so a fixed clock set by one test does not reach
    // the next.
    void TearDown() override { Engine::Time::SetWallClock(nullptr); }

    // Another connection's view: only committed entries show.
    std::optional<std::int64_t> CommittedInt(const std::string& key) const {
        // Result codes are not checked: if the open or prepare fails, the step yields no row and
        // the answer is nullopt, the same as for an absent key. The key is bound up to its first
        // NUL. The statement is finalized before the close because sqlite3_close refuses while one
        // is outstanding.
        sqlite3* db = nullptr;
        sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &s, nullptr);
        sqlite3_bind_text(s, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        std::optional<std::int64_t> value;
        if (sqlite3_step(s) == SQLITE_ROW) value = sqlite3_column_int64(s, 0);
        sqlite3_finalize(s);
        sqlite3_close(db);
        return value;
    }

    std::string JournalMode() const {
        sqlite3* db = nullptr;
        sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &s, nullptr);
        std::string mode;
        if (sqlite3_step(s) == SQLITE_ROW) mode = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        sqlite3_finalize(s);
        sqlite3_close(db);
        return mode;
    }

    Testing::TempDir dir;
    std::filesystem::path file = dir / "profile" / "prefs.sqlite3";
};

TEST_F(PrefFile, WritesBecomeVisibleToOthersOnFlushAndOnClose) {
    auto store = Engine::OpenPrefFile(file);  // the missing folder is created
    ASSERT_TRUE(store);
    EXPECT_EQ(JournalMode(), "wal");
    store->SetInt("a", 1);
    store->SetInt("b", 2);
    // In WAL mode a reader is not blocked by the open write transaction; it sees the last commit,
    // which has no such key yet.
    EXPECT_EQ(CommittedInt("a"), std::nullopt);  // gathered in the open transaction
    EXPECT_TRUE(store->Flush());
    EXPECT_EQ(CommittedInt("a"), 1);
    EXPECT_EQ(CommittedInt("b"), 2);
    EXPECT_TRUE(store->Flush());  // nothing pending
    store->SetInt("c", 3);
    store.reset();  // a normal close commits what was not flushed
    EXPECT_EQ(CommittedInt("c"), 3);
}

// A write refused because another connection holds the write lock (a second
// game on the same profile) must not let the next flush report success.
TEST_F(PrefFile, FlushAfterAFailedWriteReportsFailure) {
    auto store = Engine::OpenPrefFile(file);
    ASSERT_TRUE(store);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // IMMEDIATE takes the write lock at once, without waiting for a first write, so the store's
    // SetInt below runs into it.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    Engine::LogCapture cap;
    store->SetInt("a", 1);
    EXPECT_TRUE(cap.Contains("write of \"a\" failed"));
    EXPECT_FALSE(store->Flush());
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // The failure was reported by one flush and does not stick: with the lock released, a new
    // write and flush succeed.
    store->SetInt("a", 2);
    EXPECT_TRUE(store->Flush());
    EXPECT_EQ(CommittedInt("a"), 2);
}

// A file that SQLite cannot read is kept, byte for byte, under a name with
// the time; a fresh store takes its place.
TEST_F(PrefFile, UnreadableFileIsMovedAsideAndReplaced) {
    Engine::Time::SetWallClock(std::make_shared<Engine::FixedWallClock>(1700000000.0));  // 2023-11-14 22:13:20 UTC
    const std::string aside = file.string() + ".corrupt-20231114T221320Z";

    struct Case {
        const char* name;
        void (*damage)(const std::filesystem::path&);
    } const cases[] = {
        {"not a database",
         [](const std::filesystem::path& f) {
             std::ofstream(f, std::ios::binary) << std::string(5000, 'g');
             // A leftover log beside the main file must move with it, or SQLite could take it for
             // the log of the fresh database.
             std::ofstream(f.string() + "-wal", std::ios::binary) << "stale";
         }},
        {"damaged pages",
         [](const std::filesystem::path& f) {
             {
                 // The inner scope closes the store, which commits the 500 entries to the file
                 // before its bytes are overwritten. The first page stays whole, so unlike the
                 // other case the file still starts like a database.
                 auto s = Engine::OpenPrefFile(f);
                 for (int i = 0; i < 500; ++i) s->SetString("key" + std::to_string(i), std::string(50, 'v'));
             }
             std::fstream io(f, std::ios::binary | std::ios::in | std::ios::out);
             io.seekp(4096);  // the second page: the table's root
             io << std::string(4096, '\xA5');
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases run at the same fixed time and expect the same aside name, so the file moved
        // by the first has to go before the second.
        std::filesystem::remove_all(dir.Path());
        std::filesystem::create_directories(file.parent_path());
        c.damage(file);
        // Taken before the open, since opening moves the files away.
        const std::string original = ReadFile(file);
        const bool hadWal = std::filesystem::exists(file.string() + "-wal");
        const std::string originalWal = ReadFile(file.string() + "-wal");

        Engine::LogCapture cap;
        auto store = Engine::OpenPrefFile(file);
        ASSERT_TRUE(store);
        EXPECT_EQ(cap.Count("is not a readable database"), 1);
        EXPECT_TRUE(cap.Contains(aside));
        EXPECT_EQ(ReadFile(aside), original);
        if (hadWal) {
            EXPECT_EQ(ReadFile(aside + "-wal"), originalWal);
        }
        EXPECT_FALSE(store->HasKey("key1"));
        store->SetInt("fresh", 1);
        EXPECT_TRUE(store->Flush());
        store.reset();
        EXPECT_EQ(CommittedInt("fresh"), 1);
    }

    // A second unreadable file in the same second gets a name of its own.
    std::ofstream(file, std::ios::binary) << std::string(5000, 'h');
    // The second case left its moved file under the plain name, so this one must get the suffix.
    // The returned store is a temporary and closes at the end of the statement.
    ASSERT_TRUE(Engine::OpenPrefFile(file));
    EXPECT_EQ(ReadFile(aside + "-2"), std::string(5000, 'h'));
}

TEST_F(PrefFile, FileThatCannotBeOpenedIsLeftAloneAndMemoryIsUsed) {
    std::filesystem::create_directories(file);  // a folder where the file should be
    Engine::LogCapture cap;
    EXPECT_FALSE(Engine::OpenPrefFile(file));
    EXPECT_TRUE(cap.Contains("could not open"));
    // A path that cannot be opened must not be treated as a damaged database, which would move it
    // aside.
    EXPECT_FALSE(cap.Contains("not a readable database"));

    EXPECT_FALSE(Engine::Prefs::UseFile(file));
    EXPECT_TRUE(cap.Contains("keeping preferences in memory"));
    Engine::Prefs::Store().SetInt("a", 4);
    EXPECT_EQ(Engine::Prefs::Store().GetInt("a"), 4);
    EXPECT_TRUE(std::filesystem::is_directory(file));
    // The one entry is the folder itself: no moved copy and no new file appeared next to it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file.parent_path()), {}), 1);
}

TEST_F(PrefFile, UseFileClosesThePreviousStoreFirst) {
    ASSERT_TRUE(Engine::Prefs::UseFile(file));
    Engine::Prefs::Store().SetInt("a", 9);  // not flushed
    ASSERT_TRUE(Engine::Prefs::UseFile(file));
    // Finding 9 shows that the first store was closed, and so committed its pending write, before
    // the second one read the file.
    EXPECT_EQ(Engine::Prefs::Store().GetInt("a"), 9);
    Engine::Prefs::UseMemory();
    EXPECT_FALSE(Engine::Prefs::Store().HasKey("a"));
}

}  // namespace
