#pragma once
// SQLite database files kept durable: the open, the checks and the statement
// helpers that the game's database files share.
//
// OpenDurable opens a database file (creating it and its folder) in WAL
// journal mode with full synchronisation, so a committed transaction
// survives a killed process and a power cut. Every page is read first
// (quick_check), so damage shows at the open. A file SQLite cannot read as a
// database (not a database, corrupt) is moved aside to
// "<file>.corrupt-<UTC time>" with its -wal and -shm files, logged, and a
// fresh database is made in its place; nothing is ever deleted. Any other
// failure (no permission, a folder in the way) answers null and says why in
// `error`. `schema` (CREATE ... IF NOT EXISTS statements) runs after the open.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace Engine::Sqlite {

struct DbClose {
    void operator()(sqlite3* db) const;
};
struct StmtFinalize {
    void operator()(sqlite3_stmt* s) const;
};
using Db = std::unique_ptr<sqlite3, DbClose>;
using Stmt = std::unique_ptr<sqlite3_stmt, StmtFinalize>;

Db OpenDurable(const std::filesystem::path& file, const char* schema, std::string& error);

// ---- The pieces of OpenDurable, for stores that open in their own way ------
enum class Check { Ok, Unreadable, Failed };
// How a failed call with result rc is judged; error gets SQLite's message.
Check Failure(sqlite3* db, int rc, std::string& error);
// Reads every page (quick_check), so damage shows now, not halfway through a game.
Check QuickCheck(sqlite3* db, std::string& error);
// QuickCheck through a read-only connection, which never writes, checkpoints
// or deletes a WAL, so a file found unreadable stays as it was for moving aside.
Check Inspect(const std::filesystem::path& file, std::string& error);
// Sets WAL journal mode (a file that keeps another mode is logged) and full synchronisation.
int MakeDurable(sqlite3* db, const std::filesystem::path& file);
// Moves the file and its -wal and -shm aside to "<file>.corrupt-<UTC time>"
// (with "-2", "-3" ... when taken); answers the new name, or empty when a
// move failed (logged).
std::filesystem::path MoveAside(const std::filesystem::path& file);
// fsync of the folder, so a newly created file's name is durable too.
void SyncFolder(const std::filesystem::path& folder);

// A statement prepared to be kept and run many times; null (error set) on failure.
Stmt Prepare(sqlite3* db, const char* sql, std::string& error);
// Runs a statement text to its end; firstValue gets column 0 of its first row.
// Answers the SQLite result code (SQLITE_OK when it ran to its end).
int Run(sqlite3* db, const char* sql, std::string* firstValue = nullptr);

// Binds text (an empty view too) as a UTF-8 text parameter.
void BindText(sqlite3_stmt* s, int index, std::string_view text);
// Column `column` of the current row as text ("" for NULL).
std::string ColumnText(sqlite3_stmt* s, int column);

// Resets a statement and clears its bindings however the step that used it ends.
class StepScope {
public:
    explicit StepScope(sqlite3_stmt* s) : s_(s) {}
    ~StepScope();
    StepScope(const StepScope&) = delete;
    StepScope& operator=(const StepScope&) = delete;

private:
    sqlite3_stmt* s_;
};

}  // namespace Engine::Sqlite
