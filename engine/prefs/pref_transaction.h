#pragma once
// Save transactions: the writes of one game operation become durable together
// or not at all.
//
//   bool Buy() {
//       Engine::PrefTransaction tx;
//       ... writes, with or without flushes ...
//       return tx.Commit();      // false: none of it was kept
//   }
//
// While a scope is open, flushes of the process store (Prefs::Store().Flush,
// and so every `save` flag of the guarded store) are deferred: they do
// nothing and answer true. The end of the outermost scope (Commit, or the
// destructor) flushes once when anything was written inside, and answers
// whether that commit held; a process killed before it keeps none of the
// scope's writes. Inner scopes answer true: their writes go with the
// outermost commit. Writes made before the outermost scope and not yet
// flushed are committed with it.
//
// When the commit fails, the store is rolled back to its last flush that held
// and every PrefReloadHook runs, so services that keep loaded values read
// them again from the store. Main thread only.

#include <functional>

namespace Engine {

class PrefTransaction {
public:
    PrefTransaction();
    ~PrefTransaction();   // Commit() when the scope has not ended yet
    PrefTransaction(const PrefTransaction&) = delete;
    PrefTransaction& operator=(const PrefTransaction&) = delete;

    // Ends the scope; later calls answer the first answer.
    bool Commit();

    static bool Active();   // inside any scope

private:
    bool ended_ = false;
    bool held_ = true;
};

// Runs a function after every failed commit, for as long as it lives. A
// service that keeps values loaded from the store holds one and reloads them.
class PrefReloadHook {
public:
    PrefReloadHook() = default;
    explicit PrefReloadHook(std::function<void()> onReload);
    ~PrefReloadHook();
    PrefReloadHook(PrefReloadHook&& other) noexcept;
    PrefReloadHook& operator=(PrefReloadHook&& other) noexcept;
    PrefReloadHook(const PrefReloadHook&) = delete;
    PrefReloadHook& operator=(const PrefReloadHook&) = delete;

private:
    int id_ = 0;   // 0: none
};

}  // namespace Engine
