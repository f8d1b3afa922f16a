#include "engine/prefs/prefs.h"

#include <map>
#include <vector>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/prefs/pref_transaction.h"

namespace Engine {
namespace {

// What Store() hands out: forwards to the installed store, and holds back
// flushes while a save transaction is open.
class FrontStore final : public PrefStore {
public:
    std::unique_ptr<PrefStore> inner;
    int depth = 0;        // open transaction scopes
    bool dirty = false;   // written inside the open transaction

    std::int32_t GetInt(std::string_view key) override { return inner->GetInt(key); }
    float GetFloat(std::string_view key) override { return inner->GetFloat(key); }
    std::string GetString(std::string_view key) override { return inner->GetString(key); }

    void SetInt(std::string_view key, std::int32_t value) override {
        Written();
        inner->SetInt(key, value);
    }
    void SetFloat(std::string_view key, float value) override {
        Written();
        inner->SetFloat(key, value);
    }
    void SetString(std::string_view key, std::string_view value) override {
        Written();
        inner->SetString(key, value);
    }

    bool HasKey(std::string_view key) override { return inner->HasKey(key); }
    void DeleteKey(std::string_view key) override {
        Written();
        inner->DeleteKey(key);
    }
    void DeleteAll() override {
        Written();
        inner->DeleteAll();
    }

    bool Flush() override { return depth > 0 ? true : inner->Flush(); }
    void Rollback() override { inner->Rollback(); }
    bool ReadOnly() const override { return inner && inner->ReadOnly(); }

private:
    void Written() {
        if (depth > 0) dirty = true;
    }
};

struct PrefsState {
    FrontStore front;
};

struct ReloadHooks {
    std::map<int, std::function<void()>> byId;   // in registration order
    int nextId = 1;
};

// Never destroyed: services that hold hooks (process-wide singletons) may be
// destroyed at exit after this file's statics.
ReloadHooks& Hooks() {
    static auto* hooks = new ReloadHooks;
    return *hooks;
}

PrefsState& S() {
    // A file store commits and may log when it is destroyed at exit, so the
    // log's state is made first and therefore outlives this one.
    Log::Enabled();
    static PrefsState s;
    return s;
}

void Install(std::unique_ptr<PrefStore> store) {
    auto& front = S().front;
    front.inner.reset();  // commit the old store first: it may be the same file
    front.inner = store ? std::move(store) : MakeMemoryPrefStore();
    front.dirty = false;
}

// A hook may drop itself or others while they run: walk a copy of the ids and
// skip those that are gone.
void RunReloadHooks() {
    auto& hooks = Hooks().byId;
    std::vector<int> ids;
    for (const auto& [id, hook] : hooks) ids.push_back(id);
    for (const int id : ids) {
        auto it = hooks.find(id);
        if (it == hooks.end()) continue;
        auto hook = it->second;  // a copy: the hook may replace itself
        if (hook) hook();
    }
}

}  // namespace

bool Prefs::UseFile(const std::filesystem::path& dbFile) {
    S().front.inner.reset();  // commit the old store first: it may be the same file
    auto store = OpenPrefFile(dbFile);
    const bool opened = store != nullptr;
    if (!opened)
        Log::Error(fmt::format("Prefs: keeping preferences in memory; nothing will be saved to {}", dbFile.string()));
    Install(std::move(store));
    return opened;
}

void Prefs::UseMemory() { Use(nullptr); }

void Prefs::Use(std::unique_ptr<PrefStore> store) { Install(std::move(store)); }

bool Prefs::ReadOnly() { return Store().ReadOnly(); }

PrefStore& Prefs::Store() {
    auto& front = S().front;
    if (!front.inner) {
        Log::Warning("Prefs: no store installed; keeping preferences in memory, nothing will be saved");
        front.inner = MakeMemoryPrefStore();
    }
    return front;
}

// ---------------------------------------------------------------------------
// Save transactions

PrefTransaction::PrefTransaction() {
    Prefs::Store();  // a store to commit to
    ++S().front.depth;
}

PrefTransaction::~PrefTransaction() { Commit(); }

bool PrefTransaction::Commit() {
    if (ended_) return held_;
    ended_ = true;
    auto& front = S().front;
    if (--front.depth > 0 || !front.dirty) return held_;
    front.dirty = false;
    held_ = Prefs::Store().Flush();
    if (!held_) {
        Log::Error("Prefs: a save transaction did not commit; its writes are undone and the saved state is read again");
        front.Rollback();
        RunReloadHooks();
    }
    return held_;
}

bool PrefTransaction::Active() { return S().front.depth > 0; }

PrefReloadHook::PrefReloadHook(std::function<void()> onReload) {
    auto& hooks = Hooks();
    id_ = hooks.nextId++;
    hooks.byId.emplace(id_, std::move(onReload));
}

PrefReloadHook::~PrefReloadHook() {
    if (id_) Hooks().byId.erase(id_);
}

PrefReloadHook::PrefReloadHook(PrefReloadHook&& other) noexcept : id_(other.id_) { other.id_ = 0; }

PrefReloadHook& PrefReloadHook::operator=(PrefReloadHook&& other) noexcept {
    if (this != &other) {
        if (id_) Hooks().byId.erase(id_);
        id_ = other.id_;
        other.id_ = 0;
    }
    return *this;
}

}  // namespace Engine
