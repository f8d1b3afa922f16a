/*
 * Opens SQLite databases so that commits survive a crash, and replaces a damaged file with a fresh
 * one while keeping the old under another name. OpenDurable drives it: a read-only check, a
 * read-write open that checks again, sets the journal up and runs the schema, and, if either finds
 * the file unreadable, a move aside and one more open. Check separates Unreadable, which leads to
 * the move, from Failed, which leaves the file where it is. The small helpers below run, prepare,
 * bind and read statements.
 */
#include "engine/core/sqlite_file.h"

#include <ctime>
#include <fcntl.h>
#include <unistd.h>

#include <fmt/format.h>
#include <sqlite3.h>

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace Engine::Sqlite {
namespace {

// Fills out only on success; otherwise the local handle closes on return, so the file can then be
// moved. The schema runs at each open and must accept tables that already exist.
Check Open(const std::filesystem::path& file, const char* schema, Db& out, std::string& error) {
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // Owned before rc is tested, since SQLite usually hands back a handle even when opening fails,
    // and it must be closed.
    Db db(raw);
    if (rc != SQLITE_OK) return Failure(db.get(), rc, error);
    // Checked before the journal mode or schema can write to a damaged file.
    if (const auto checked = QuickCheck(db.get(), error); checked != Check::Ok) return checked;
    if ((rc = MakeDurable(db.get(), file)) != SQLITE_OK) return Failure(db.get(), rc, error);
    if (schema && (rc = sqlite3_exec(db.get(), schema, nullptr, nullptr, nullptr)) != SQLITE_OK)
        return Failure(db.get(), rc, error);
    out = std::move(db);
    return Check::Ok;
}

std::string UtcStamp() {
    const auto now = static_cast<std::time_t>(Time::UnixNow());
    std::tm tm{};
    gmtime_r(&now, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &tm);
    return text;
}

}  // namespace

// The message must be read while db is open; with no handle, the general text for rc is used.
Check Failure(sqlite3* db, int rc, std::string& error) {
    error = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    // Extended codes keep the primary code in the low byte: 267 & 0xff is 11, SQLITE_CORRUPT.
    rc &= 0xff;
    return rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT ? Check::Unreadable : Check::Failed;
}

Check QuickCheck(sqlite3* db, std::string& error) {
    std::string check;
    if (const int rc = Run(db, "PRAGMA quick_check(1)", &check); rc != SQLITE_OK) return Failure(db, rc, error);
    if (check == "ok") return Check::Ok;
    error = check;
    return Check::Unreadable;
}

Check Inspect(const std::filesystem::path& file, std::string& error) {
    sqlite3* raw = nullptr;
    // Without the create flag, a missing file is an error here and is not made.
    const int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
    Db db(raw);
    return rc == SQLITE_OK ? QuickCheck(db.get(), error) : Failure(db.get(), rc, error);
}

int MakeDurable(sqlite3* db, const std::filesystem::path& file) {
    std::string mode;
    if (const int rc = Run(db, "PRAGMA journal_mode=WAL", &mode); rc != SQLITE_OK) return rc;
    if (mode != "wal") Log::Warning(fmt::format("SQLite: {} keeps journal mode {}", file.string(), mode));
    return Run(db, "PRAGMA synchronous=FULL");
}

// Syncing a file does not make its directory entry durable, so the folder is synced too. An empty
// folder means the current one, and failure only warns.
void SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 || ::fsync(fd) != 0) Log::Warning(fmt::format("SQLite: could not sync the folder {}", folder.string()));
    if (fd >= 0) ::close(fd);
}

// Returns the new path, or an empty one if any rename failed. No connection to the file may be
// open.
std::filesystem::path MoveAside(const std::filesystem::path& file) {
    const std::string stem = file.string() + ".corrupt-" + UtcStamp();
    std::filesystem::path aside = stem;
    std::error_code ec;
    // The stamp counts whole seconds, so a second move within one second gets "-2", the next "-3".
    for (int n = 2; std::filesystem::exists(aside, ec); ++n) aside = fmt::format("{}-{}", stem, n);
    std::filesystem::rename(file, aside, ec);
    if (ec) {
        Log::Error(fmt::format("SQLite: could not move {} aside: {}", file.string(), ec.message()));
        return {};
    }
    // SQLite finds these files by the database's name, so they take the same new name. A log left
    // behind could be taken for the fresh database's own.
    for (const char* suffix : {"-wal", "-shm"}) {
        const std::filesystem::path from = file.string() + suffix;
        if (!std::filesystem::exists(from, ec)) continue;
        std::filesystem::rename(from, aside.string() + suffix, ec);
        if (ec) {
            Log::Error(fmt::format("SQLite: could not move {} aside: {}", from.string(), ec.message()));
            return {};
        }
    }
    return aside;
}

// The v2 close waits for statements not yet finalized, so a Db may be destroyed before its Stmts.
void DbClose::operator()(sqlite3* db) const { sqlite3_close_v2(db); }
void StmtFinalize::operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }

// Makes the statement ready for reuse and drops its bound pointers, whose texts may not live much
// longer.
StepScope::~StepScope() {
    sqlite3_reset(s_);
    sqlite3_clear_bindings(s_);
}

// Steps through all rows so the statement completes, and keeps only the first column of the first.
// With no rows, firstValue is left untouched. Only the first statement in sql is run.
int Run(sqlite3* db, const char* sql, std::string* firstValue) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    Stmt s(raw);
    if (rc != SQLITE_OK) return rc;
    bool first = true;
    while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) {
        if (first && firstValue) *firstValue = ColumnText(s.get(), 0);
        first = false;
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

Stmt Prepare(sqlite3* db, const char* sql, std::string& error) {
    sqlite3_stmt* raw = nullptr;
    // The flag tells SQLite that the statement will be kept and reused.
    const int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    Stmt s(raw);
    if (rc != SQLITE_OK) {
        error = sqlite3_errmsg(db);
        return nullptr;
    }
    return s;
}

// SQLITE_STATIC makes no copy, so the text must stay alive and unchanged until the binding is
// replaced or cleared.
void BindText(sqlite3_stmt* s, int index, std::string_view text) {
    // An empty view may have a null data pointer, which SQLite would bind as NULL.
    sqlite3_bind_text64(s, index, text.data() ? text.data() : "", text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

std::string ColumnText(sqlite3_stmt* s, int column) {
    // The text is fetched before its size, because fetching may convert the value and change its
    // byte count. NULL reads as an empty string.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(s, column))) : std::string();
}

// Judge success by the handle: error can keep the first attempt's text even when a later one
// worked.
Db OpenDurable(const std::filesystem::path& file, const char* schema, std::string& error) {
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) {
        error = "the folder could not be made: " + ec.message();
        return nullptr;
    }
    // A file the read-only look cannot judge (a hot journal needs a writer to
    // roll it back) goes on to the read-write open, which checks it again.
    Db db;
    // A missing file counts as Ok, and Open then creates it.
    auto outcome = std::filesystem::exists(file, ec) ? Inspect(file, error) : Check::Ok;
    if (outcome != Check::Unreadable) outcome = Open(file, schema, db, error);
    // Reached from either check. The retry happens once, so a second failure is returned as null.
    if (outcome == Check::Unreadable) {
        const auto aside = MoveAside(file);
        if (aside.empty()) {
            error = "an unreadable file could not be moved aside";
            return nullptr;
        }
        Log::Error(fmt::format("SQLite: {} is not a readable database ({}); moved it to {} and started a fresh one",
                               file.string(), error, aside.string()));
        outcome = Open(file, schema, db, error);
    }
    if (outcome != Check::Ok) return nullptr;
    // Makes the entries of a new or renamed file durable before the handle is given out.
    SyncFolder(file.parent_path());
    return db;
}

}  // namespace Engine::Sqlite
