#include "engine/prefs/prefs.h"

#include <fmt/format.h>

#include "engine/core/log.h"

namespace Engine {
namespace {

struct PrefsState {
    std::unique_ptr<PrefStore> store;
};

PrefsState& S() {
    // A file store commits and may log when it is destroyed at exit, so the
    // log's state is made first and therefore outlives this one.
    Log::Enabled();
    static PrefsState s;
    return s;
}

}  // namespace

bool Prefs::UseFile(const std::filesystem::path& dbFile) {
    auto& s = S();
    s.store.reset();  // commit the old store first: it may be the same file
    s.store = OpenPrefFile(dbFile);
    if (s.store) return true;
    Log::Error(fmt::format("Prefs: keeping preferences in memory; nothing will be saved to {}", dbFile.string()));
    s.store = MakeMemoryPrefStore();
    return false;
}

void Prefs::UseMemory() { Use(nullptr); }

void Prefs::Use(std::unique_ptr<PrefStore> store) {
    auto& s = S();
    s.store.reset();
    s.store = store ? std::move(store) : MakeMemoryPrefStore();
}

PrefStore& Prefs::Store() {
    auto& s = S();
    if (!s.store) {
        Log::Warning("Prefs: no store installed; keeping preferences in memory, nothing will be saved");
        s.store = MakeMemoryPrefStore();
    }
    return *s.store;
}

}  // namespace Engine
