#pragma once
// Typed key-value preference store: int32, float32 and UTF-8 text entries by key.
//
// One entry per key; writing a key replaces its entry whatever its kind was.
// A getter answers the neutral value of the asked kind (0, 0.0f, "") when the
// key is absent or holds another kind. Floats keep their exact bits (-0, NaN
// payloads, denormals). Keys and texts may hold any bytes, NUL included.
//
// Writes are visible to reads at once; Flush makes every write so far durable
// and Rollback drops every write since the last flush that held. Main thread
// only: nothing here is locked.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {

class PrefStore {
public:
    virtual ~PrefStore() = default;

    virtual std::int32_t GetInt(std::string_view key) = 0;
    virtual float GetFloat(std::string_view key) = 0;
    virtual std::string GetString(std::string_view key) = 0;

    virtual void SetInt(std::string_view key, std::int32_t value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;

    virtual bool HasKey(std::string_view key) = 0;          // an entry of any kind
    virtual void DeleteKey(std::string_view key) = 0;       // absent keys are fine
    virtual void DeleteAll() = 0;

    // True once every write so far is on disk (always true in memory and in
    // a read-only store); false when the commit failed, which is logged.
    virtual bool Flush() = 0;
    // Undoes every write since the last flush that held, so reads answer what
    // is durable again. Save transactions call it after a failed commit.
    virtual void Rollback() = 0;

    // A store over a save file that can't be written: it answers what the
    // file holds and keeps this session's writes in memory over it, as a
    // memory store does (its flushes hold for the session), and never writes
    // anything to disk. The player is told once, when the file is opened.
    virtual bool ReadOnly() const { return false; }
};

// ---------------------------------------------------------------------------
// Stores

// Entries kept in memory only (tests, and the fallback when no file opens).
std::unique_ptr<PrefStore> MakeMemoryPrefStore();

// One SQLite database file. Writes between flushes gather in one open
// transaction that Flush commits (WAL journal, full synchronisation), so a
// flushed value survives a killed process and a power cut; writes not yet
// flushed are committed when the store is closed normally.
// A file SQLite cannot read as a database (not a database, corrupt) is moved
// aside to "<file>.corrupt-<UTC time>" (with its -wal and -shm files), logged,
// and a fresh database is made in its place. Any other failure (no permission,
// a folder in the way) is logged and answers null; nothing is ever deleted.
// The parent folder is created when missing.
// An existing file that can't be written (read-only itself, in a read-only
// folder, or with a read-only -wal or -shm beside it) opens as a read-only
// store (ReadOnly()): its entries are read from a private copy in the
// temporary folder, so SQLite never opens the file itself and leaves no -wal
// or -shm beside it, and nothing on disk changes (logged). Such a file that is
// also damaged answers null.
std::unique_ptr<PrefStore> OpenPrefFile(const std::filesystem::path& dbFile);

}  // namespace Engine
