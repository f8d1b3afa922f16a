#include <bit>
#include <cstdlib>
#include <fstream>
#include <unistd.h>

#include <fmt/format.h>
#include <sqlite3.h>

#include "engine/core/file_io.h"
#include "engine/core/log.h"
#include "engine/core/sqlite_file.h"
#include "engine/prefs/pref_store.h"

namespace Engine {
namespace {

// The kind column; the value column holds the int, the float's 32-bit
// pattern (an INTEGER, so every bit survives) or the text.
enum class Kind : int { Int = 1, Float = 2, Text = 3 };

using Sqlite::BindText;
using Sqlite::Db;
using Sqlite::StepScope;
using Sqlite::Stmt;

class SqlitePrefStore final : public PrefStore {
public:
    enum class Outcome { Ok, Unreadable, ReadOnly, Failed };

    static Outcome Inspect(const std::filesystem::path& file, std::string& error) {
        return From(Sqlite::Inspect(file, error));
    }

    // Opens and prepares the file; on failure `error` says why.
    static Outcome Open(const std::filesystem::path& file, std::unique_ptr<PrefStore>& out, std::string& error) {
        sqlite3* raw = nullptr;
        int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        Db db(raw);
        auto fail = [&](int code) { return Failure(db.get(), code, error); };
        if (rc != SQLITE_OK) return fail(rc);
        // SQLite opens a file it may not write read-only, without a word;
        // asked before anything is read, so nothing is made beside it.
        if (sqlite3_db_readonly(db.get(), "main") == 1) return Outcome::ReadOnly;
        if (const auto checked = QuickCheck(db.get(), error); checked != Outcome::Ok) return checked;
        if ((rc = Sqlite::MakeDurable(db.get(), file)) != SQLITE_OK) return fail(rc);
        rc = Sqlite::Run(db.get(),
                    "CREATE TABLE IF NOT EXISTS prefs ("
                    "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID");
        if (rc != SQLITE_OK) return fail(rc);

        std::unique_ptr<SqlitePrefStore> store(new SqlitePrefStore(std::move(db)));
        if ((rc = store->Prepare()) != SQLITE_OK) {
            error = sqlite3_errmsg(store->db_.get());
            return Outcome::Failed;
        }
        Sqlite::SyncFolder(file.parent_path());
        out = std::move(store);
        return Outcome::Ok;
    }

    // Copies every entry of the database file into `into`; the file is
    // opened for writing, so give it a private copy, never a save file.
    static Outcome ReadEntries(const std::filesystem::path& file, PrefStore& into, std::string& error) {
        sqlite3* raw = nullptr;
        int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
        Db db(raw);
        if (rc != SQLITE_OK) return Failure(db.get(), rc, error);
        if (const auto checked = QuickCheck(db.get(), error); checked != Outcome::Ok) return checked;
        // A database made but never written holds no table yet.
        std::string tables;
        rc = Sqlite::Run(db.get(), "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'prefs'", &tables);
        if (rc != SQLITE_OK) return Failure(db.get(), rc, error);
        if (tables == "0") return Outcome::Ok;

        sqlite3_stmt* rawStmt = nullptr;
        rc = sqlite3_prepare_v2(db.get(), "SELECT key, kind, value FROM prefs", -1, &rawStmt, nullptr);
        Stmt s(rawStmt);
        if (rc != SQLITE_OK) return Failure(db.get(), rc, error);
        while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) {
            const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 0));
            const std::string key(keyText ? keyText : "", static_cast<std::size_t>(sqlite3_column_bytes(s.get(), 0)));
            switch (static_cast<Kind>(sqlite3_column_int(s.get(), 1))) {
                case Kind::Int:
                    into.SetInt(key, static_cast<std::int32_t>(sqlite3_column_int64(s.get(), 2)));
                    break;
                case Kind::Float:
                    into.SetFloat(key, std::bit_cast<float>(static_cast<std::uint32_t>(sqlite3_column_int64(s.get(), 2))));
                    break;
                case Kind::Text: {
                    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 2));
                    into.SetString(key, std::string_view(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(s.get(), 2))));
                    break;
                }
                default:   // a kind this build does not know: not readable, as the typed getters see it
                    break;
            }
        }
        return rc == SQLITE_DONE ? Outcome::Ok : Failure(db.get(), rc, error);
    }

    ~SqlitePrefStore() override {
        if (!sqlite3_get_autocommit(db_.get())) Flush();
    }

    std::int32_t GetInt(std::string_view key) override {
        std::int32_t value = 0;
        Find(key, Kind::Int, [&](sqlite3_stmt* s) { value = static_cast<std::int32_t>(sqlite3_column_int64(s, 1)); });
        return value;
    }

    float GetFloat(std::string_view key) override {
        float value = 0;
        Find(key, Kind::Float, [&](sqlite3_stmt* s) {
            value = std::bit_cast<float>(static_cast<std::uint32_t>(sqlite3_column_int64(s, 1)));
        });
        return value;
    }

    std::string GetString(std::string_view key) override {
        std::string value;
        Find(key, Kind::Text, [&](sqlite3_stmt* s) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
            if (text) value.assign(text, static_cast<std::size_t>(sqlite3_column_bytes(s, 1)));
        });
        return value;
    }

    void SetInt(std::string_view key, std::int32_t value) override {
        Put(key, Kind::Int, [&](sqlite3_stmt* s) { sqlite3_bind_int64(s, 3, value); });
    }

    void SetFloat(std::string_view key, float value) override {
        Put(key, Kind::Float, [&](sqlite3_stmt* s) { sqlite3_bind_int64(s, 3, std::bit_cast<std::uint32_t>(value)); });
    }

    void SetString(std::string_view key, std::string_view value) override {
        Put(key, Kind::Text, [&](sqlite3_stmt* s) { BindText(s, 3, value); });
    }

    bool HasKey(std::string_view key) override {
        StepScope scope(has_.get());
        BindText(has_.get(), 1, key);
        const int rc = sqlite3_step(has_.get());
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) Report(Keyed("read", key));
        return rc == SQLITE_ROW;
    }

    void DeleteKey(std::string_view key) override {
        BeginWrite();
        StepScope scope(delete_.get());
        BindText(delete_.get(), 1, key);
        if (sqlite3_step(delete_.get()) != SQLITE_DONE) WriteFailed(Keyed("delete", key));
    }

    void DeleteAll() override {
        BeginWrite();
        StepScope scope(deleteAll_.get());
        if (sqlite3_step(deleteAll_.get()) != SQLITE_DONE) WriteFailed("delete all");
    }

    bool Flush() override {
        // A failed write may have rolled the open transaction back: the
        // writes before it are gone, so this flush cannot answer success.
        bool ok = !writeFailed_;
        writeFailed_ = false;
        if (!sqlite3_get_autocommit(db_.get())) {
            StepScope scope(commit_.get());
            if (sqlite3_step(commit_.get()) != SQLITE_DONE) {
                Report("commit");
                ok = false;
            }
        }
        return ok;
    }

    void Rollback() override {
        writeFailed_ = false;
        if (sqlite3_get_autocommit(db_.get())) return;  // nothing open (a failed commit may have rolled back)
        StepScope scope(rollback_.get());
        if (sqlite3_step(rollback_.get()) != SQLITE_DONE) Report("rollback");
    }

private:
    static Outcome From(Sqlite::Check check) {
        switch (check) {
            case Sqlite::Check::Ok: return Outcome::Ok;
            case Sqlite::Check::Unreadable: return Outcome::Unreadable;
            case Sqlite::Check::Failed: break;
        }
        return Outcome::Failed;
    }
    static Outcome Failure(sqlite3* db, int rc, std::string& error) { return From(Sqlite::Failure(db, rc, error)); }
    static Outcome QuickCheck(sqlite3* db, std::string& error) { return From(Sqlite::QuickCheck(db, error)); }

    explicit SqlitePrefStore(Db db) : db_(std::move(db)) {}

    int Prepare() {
        struct {
            Stmt* stmt;
            const char* sql;
        } const table[] = {
            {&find_, "SELECT kind, value FROM prefs WHERE key = ?1"},
            {&has_, "SELECT 1 FROM prefs WHERE key = ?1"},
            {&put_, "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)"},
            {&delete_, "DELETE FROM prefs WHERE key = ?1"},
            {&deleteAll_, "DELETE FROM prefs"},
            {&begin_, "BEGIN"},
            {&commit_, "COMMIT"},
            {&rollback_, "ROLLBACK"},
        };
        for (const auto& row : table) {
            sqlite3_stmt* raw = nullptr;
            const int rc = sqlite3_prepare_v3(db_.get(), row.sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
            row.stmt->reset(raw);
            if (rc != SQLITE_OK) return rc;
        }
        return SQLITE_OK;
    }

    template <typename Read>
    void Find(std::string_view key, Kind kind, Read read) {
        StepScope scope(find_.get());
        BindText(find_.get(), 1, key);
        const int rc = sqlite3_step(find_.get());
        if (rc == SQLITE_ROW) {
            if (sqlite3_column_int(find_.get(), 0) == static_cast<int>(kind)) read(find_.get());
        } else if (rc != SQLITE_DONE) {
            Report(Keyed("read", key));
        }
    }

    template <typename Bind>
    void Put(std::string_view key, Kind kind, Bind bind) {
        BeginWrite();
        StepScope scope(put_.get());
        BindText(put_.get(), 1, key);
        sqlite3_bind_int(put_.get(), 2, static_cast<int>(kind));
        bind(put_.get());
        if (sqlite3_step(put_.get()) != SQLITE_DONE) WriteFailed(Keyed("write", key));
    }

    // Writes gather in one transaction until the next flush.
    void BeginWrite() {
        if (!sqlite3_get_autocommit(db_.get())) return;
        StepScope scope(begin_.get());
        if (sqlite3_step(begin_.get()) != SQLITE_DONE) Report("begin");
    }

    static std::string Keyed(const char* what, std::string_view key) {
        return fmt::format("{} of \"{}\"", what, key);
    }

    void WriteFailed(std::string_view what) {
        writeFailed_ = true;
        Report(what);
    }

    void Report(std::string_view what) {
        Log::Error(fmt::format("Prefs: {} failed: {}", what, sqlite3_errmsg(db_.get())));
    }

    Db db_;  // declared first: closed after every statement is finalised
    Stmt find_, has_, put_, delete_, deleteAll_, begin_, commit_, rollback_;
    bool writeFailed_ = false;
};

// ---- Save files that can't be written -------------------------------------------

// Whether SQLite could write the store in place: the folder (where it makes
// the -wal and -shm files), the database and any companions already there.
// Decided before SQLite touches the file: even a read-only connection to a
// WAL database makes its -wal and -shm, with the database's own mode.
bool Writable(const std::filesystem::path& file) {
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    if (::access(folder.c_str(), W_OK | X_OK) != 0) return false;
    for (const char* suffix : {"", "-wal", "-shm"}) {
        const std::string path = file.string() + suffix;
        if (::access(path.c_str(), F_OK) == 0 && ::access(path.c_str(), W_OK) != 0) return false;
    }
    return true;
}

// Saved entries answered from memory, with this session's writes kept over
// them as in a memory store (flushes hold, a rollback goes back to the last
// flush); nothing reaches the disk.
class ReadOnlyPrefStore final : public PrefStore {
public:
    explicit ReadOnlyPrefStore(std::unique_ptr<PrefStore> entries) : entries_(std::move(entries)) {}

    std::int32_t GetInt(std::string_view key) override { return entries_->GetInt(key); }
    float GetFloat(std::string_view key) override { return entries_->GetFloat(key); }
    std::string GetString(std::string_view key) override { return entries_->GetString(key); }
    void SetInt(std::string_view key, std::int32_t value) override { entries_->SetInt(key, value); }
    void SetFloat(std::string_view key, float value) override { entries_->SetFloat(key, value); }
    void SetString(std::string_view key, std::string_view value) override { entries_->SetString(key, value); }
    bool HasKey(std::string_view key) override { return entries_->HasKey(key); }
    void DeleteKey(std::string_view key) override { entries_->DeleteKey(key); }
    void DeleteAll() override { entries_->DeleteAll(); }
    bool Flush() override { return entries_->Flush(); }
    void Rollback() override { entries_->Rollback(); }
    bool ReadOnly() const override { return true; }

private:
    std::unique_ptr<PrefStore> entries_;
};

// A new folder in the temporary folder, removed with what it holds.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string name = (std::filesystem::temp_directory_path() / "kanagrid-prefs-XXXXXX").string();
        if (::mkdtemp(name.data())) path_ = name;
    }
    ~ScratchFolder() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Copies bytes as a new file of this process's own mode.
bool CopyBytes(const std::filesystem::path& from, const std::filesystem::path& to) {
    const auto bytes = ReadFile(from);
    if (!bytes) return false;
    std::ofstream out(to, std::ios::binary);
    return static_cast<bool>(out.write(bytes->data(), static_cast<std::streamsize>(bytes->size())).flush());
}

// The entries of a file that can't be written, read from a private copy of
// it and of its -wal (which may hold entries not yet in the file; the -shm is
// only an index that SQLite rebuilds).
std::unique_ptr<PrefStore> OpenReadOnly(const std::filesystem::path& file, std::string& error) {
    ScratchFolder scratch;
    if (scratch.Path().empty()) {
        error = "no temporary folder for a copy";
        return nullptr;
    }
    const std::filesystem::path copy = scratch.Path() / "prefs.sqlite3";
    std::error_code ec;
    const std::filesystem::path wal = file.string() + "-wal";
    if (!CopyBytes(file, copy) || (std::filesystem::exists(wal, ec) && !CopyBytes(wal, copy.string() + "-wal"))) {
        error = "the file can't be read";
        return nullptr;
    }
    auto entries = MakeMemoryPrefStore();
    if (SqlitePrefStore::ReadEntries(copy, *entries, error) != SqlitePrefStore::Outcome::Ok) return nullptr;
    entries->Flush();   // what the file holds is what a rollback goes back to
    return std::make_unique<ReadOnlyPrefStore>(std::move(entries));
}

}  // namespace

std::unique_ptr<PrefStore> OpenPrefFile(const std::filesystem::path& dbFile) {
    std::error_code ec;
    if (dbFile.has_parent_path()) std::filesystem::create_directories(dbFile.parent_path(), ec);
    if (ec) {
        Log::Error(fmt::format("Prefs: could not create the folder of {}: {}", dbFile.string(), ec.message()));
        return nullptr;
    }

    // A file the read-only look cannot judge (a hot journal needs a writer to
    // roll it back) goes on to the read-write open, which checks it again.
    using Outcome = SqlitePrefStore::Outcome;
    std::unique_ptr<PrefStore> store;
    std::string error;
    auto outcome = !std::filesystem::exists(dbFile, ec) ? Outcome::Ok
                   : Writable(dbFile)                   ? SqlitePrefStore::Inspect(dbFile, error)
                                                        : Outcome::ReadOnly;
    if (outcome == Outcome::Ok || outcome == Outcome::Failed) outcome = SqlitePrefStore::Open(dbFile, store, error);
    if (outcome == Outcome::ReadOnly) {
        store = OpenReadOnly(dbFile, error);
        if (!store) {
            Log::Error(fmt::format("Prefs: could not read {}: {}", dbFile.string(), error));
            return nullptr;
        }
        Log::Error(fmt::format("Prefs: {} can't be written; its entries are read, and this session's writes are kept "
                               "in memory only", dbFile.string()));
        return store;
    }
    if (outcome == Outcome::Unreadable) {
        const auto aside = Sqlite::MoveAside(dbFile);
        if (aside.empty()) return nullptr;
        Log::Error(fmt::format("Prefs: {} is not a readable database ({}); moved it to {} and started a fresh store",
                               dbFile.string(), error, aside.string()));
        outcome = SqlitePrefStore::Open(dbFile, store, error);
    }
    if (outcome != Outcome::Ok) {
        Log::Error(fmt::format("Prefs: could not open {}: {}", dbFile.string(), error));
        return nullptr;
    }
    return store;
}

}  // namespace Engine
