#pragma once
// The process-wide preference store that game code reads and writes.
//
// The application installs a file store once at start-up (UseFile); tests
// install a memory store (UseMemory). Installing a store closes the previous
// one, committing its unflushed writes. Store() without anything installed
// installs a memory store and logs a warning, so nothing is persisted then.
// Store() answers through a front that holds back flushes while a save
// transaction is open (pref_transaction.h).

#include <filesystem>
#include <memory>

#include "engine/prefs/pref_store.h"

namespace Engine {

class Prefs {
public:
    // False when the file could not be opened at all (logged): a memory store
    // is installed instead, so the game still runs. True for a file that
    // opened read-only (see ReadOnly).
    static bool UseFile(const std::filesystem::path& dbFile);
    // Whether the installed store can't save: a read-only save file.
    static bool ReadOnly();
    static void UseMemory();
    // Installs a store made elsewhere (tests: one that records its writes);
    // null installs a memory store.
    static void Use(std::unique_ptr<PrefStore> store);
    static PrefStore& Store();
};

}  // namespace Engine
