/*
 * Turns text copies on disk into registered tables, with a root table deciding which others are
 * handled. The loader in daoLoader writes and reads the copies, and the steps here are ordered
 * around it: the root records become masterList, which the sync and the final load both walk.
 * Results travel through callbacks because a store may finish in a later frame. The versions of
 * stored copies live in PlayerPrefsEx, apart from the files.
 */
#include "Client/Framework/Dao/MasterManager.h"

#include <fmt/format.h>

#include "Client/Framework/Core/PlayerPrefsEx.h"
#include "Client/Framework/Dao/ResoucesDaoLoader.h"
#include "Client/Framework/Dao/ServerDaoLoader.h"
#include "engine/core/json.h"
#include "engine/core/log.h"

namespace Client::Framework::Dao {

using Core::PlayerPrefsEx;

namespace {

const char* TrueFalse(bool b) { return b ? "True" : "False"; }

// ASCII letters, digits and underscores only: a safe file name and query value.
bool IsNameText(const std::string& name) {
    if (name.empty()) return false;
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) return false;
    return true;
}

}  // namespace

void MasterManager::Initialize() {
    // Has to precede RegistHeap, whose CreateHeap finds the root table class through this
    // registry.
    MasterRegistry::RegisterFrameworkMasters();   // the root master's own table class
    CreateDaoLoader(serverMode);
}

void MasterManager::CreateDaoLoader(LoaderType type) {
    if (type == LoaderType::Local)
        daoLoader = std::make_shared<ResoucesDaoLoader>();
    else
        daoLoader = std::make_shared<ServerDaoLoader>();
    // Both loaders take their folder here, and the server one its URLs too, so neither may be used
    // earlier.
    daoLoader->Initialize();
}

// ---- Root master ------------------------------------------------------------

void MasterManager::LoadRootMaster(std::function<void(bool)> onLoaded) {
    if (!daoLoader) {
        Engine::Log::Error("MasterManager: no loader; Initialize was not called");
        if (onLoaded) onLoaded(false);
        return;
    }
    Engine::Ref<MasterManager> self(this);
    daoLoader->SaveRootMaster([self, onLoaded](bool saved) {
        if (self) self->OnRootMasterSaved(saved, onLoaded, true);
    });
}

// Runs first with mayFallBack true and, after a switch to packaged resources, again with false, so
// a second failed store ends in onLoaded(false) instead of another retry.
void MasterManager::OnRootMasterSaved(bool saved, std::function<void(bool)> onLoaded, bool mayFallBack) {
    if (saved) {
        RegistHeap(std::move(onLoaded));
        return;
    }
    if (serverMode != LoaderType::Auto || !mayFallBack) {
        if (onLoaded) onLoaded(false);
        return;
    }
    // No root master from the server: packaged resources for the rest of the
    // process, with the loader set up before its first use.
    daoLoader = std::make_shared<ResoucesDaoLoader>();
    daoLoader->Initialize();
    Engine::Ref<MasterManager> self(this);
    daoLoader->SaveRootMaster([self, onLoaded](bool savedAgain) {
        if (self) self->OnRootMasterSaved(savedAgain, onLoaded, false);
    });
}

void MasterManager::RegistHeap(std::function<void(bool)> onLoaded) {
    std::string text;
    // The lambda fills a local by reference, which works because both loaders run the callback
    // before LoadJson returns; a later answer would write to a dead string.
    if (daoLoader) daoLoader->LoadJson(std::string(rootMasterName), [&text](const std::string& json) { text = json; });
    // The result is not tested because Get below decides. If a root table is already registered,
    // the new one is refused and masterList is refilled from the first.
    CreateHeap(std::string(rootMasterName), text, frameworkMasterNamespace);
    const auto* root = Get<Master::RootMaster>();
    if (!root) {
        Engine::Log::Error("MasterManager: no root master could be read");
        if (onLoaded) onLoaded(false);
        return;
    }
    masterList.clear();
    for (const auto* record : root->GetAllRecord()) {
        if (IsAcceptedMasterName(record->masterName))
            masterList.push_back(*record);
        else
            Engine::Log::Error("RootMaster: \"" + Engine::Json::PreviewText(record->masterName) + "\" names no table class; refused");
    }
    if (onLoaded) onLoaded(true);
}

bool MasterManager::IsAcceptedMasterName(const std::string& name) const {
    // "WordMaster" is looked up as "Client.Game.Model.Master.WordMaster"; the character test keeps
    // dots and slashes out of the name.
    return IsNameText(name) && MasterRegistry::Has(std::string(gameMasterNamespace) + "." + name);
}

// ---- Version sync -------------------------------------------------------------

void MasterManager::SyncServer(std::function<void(bool)> onSynced, bool forceUpdate) {
    StartTask(SyncServerTask(std::move(onSynced), forceUpdate));
}

// Starts the needed stores in one loop, then waits until loaded has counted every listed master.
// With three masters, one current, one stored and one failed, loaded ends at 3 and failed at 1, so
// onSynced gets false.
Engine::Task MasterManager::SyncServerTask(std::function<void(bool)> onSynced, bool forceUpdate) {
    // Shared with the store callbacks, which may come after this task's host
    // is gone.
    struct Progress {
        std::size_t loaded = 0;
        std::size_t failed = 0;
    };
    auto progress = std::make_shared<Progress>();
    // Copies, because the task is suspended between frames and the members may be refilled or
    // replaced meanwhile.
    const std::vector<Master::RootMasterModel> list = masterList;
    const std::shared_ptr<IDaoLoader> loader = daoLoader;

    for (const auto& record : list) {
        const std::string name = record.masterName;
        const int version = record.version;
        const bool exist = loader && loader->ExistFile(name);
        const std::string versionKey = name + "Version";
        const int localVersion = PlayerPrefsEx::GetInt(versionKey, 0);
        Engine::Log::Info(fmt::format("Sync Master: {} / ver:{} / Exist:{} / local ver:{}", name, version, TrueFalse(exist), localVersion));
        // With a listed version of 3, a usable copy saved as 2 is stored again and one saved as 3
        // is skipped; a missing copy is stored whatever its saved version.
        if (!(forceUpdate || !exist || localVersion < version)) {
            Engine::Log::Info("Skip Save Master:" + name);
            ++progress->loaded;
            continue;
        }
        // The version is saved after a successful store only, so a failed update still looks
        // outdated at the next sync. Failures also raise loaded, or the wait below would not end.
        auto onStored = [progress, name, versionKey, version](bool result) {
            Engine::Log::Info("Load Master from Server:" + name + " / result:" + TrueFalse(result));
            if (result)
                PlayerPrefsEx::SetInt(versionKey, version, true);
            else
                ++progress->failed;
            ++progress->loaded;
        };
        if (loader)
            loader->SaveMaster(name, onStored);
        else
            onStored(false);
        co_await Engine::NextFrame{};
    }

    while (progress->loaded < list.size()) {
        Engine::Log::Info(fmt::format("Loading... {} / {}", progress->loaded, list.size()));
        co_await Engine::NextFrame{};
    }
    if (progress->failed > 0)
        Engine::Log::Warning(fmt::format("Sync Master: {} of {} masters could not be stored; their older copies stay", progress->failed, list.size()));
    if (onSynced) onSynced(progress->failed == 0);
}

// ---- Tables -------------------------------------------------------------------

void MasterManager::LoadAll(std::function<void()> onLoaded) {
    for (const auto& record : masterList) {
        const std::string& name = record.masterName;
        std::string text;
        if (daoLoader) daoLoader->LoadJson(name, [&text](const std::string& json) { text = json; });
        if (text.empty()) continue;
        Engine::Log::Info("CreateHeap:" + name);
        CreateHeap(name, text, gameMasterNamespace);
    }
    // Set even when some tables were skipped or refused, so callers still have to check Get for
    // null.
    Loaded = true;
    if (onLoaded) onLoaded();
}

bool MasterManager::CreateHeap(const std::string& masterName, const std::string& json, std::string_view masterNamespace) {
    const auto list = Engine::Json::Parse(json);
    if (!list.is_array()) {
        Engine::Log::Error("Master[" + masterName + "]: the text is not a JSON array; not registered");
        return false;
    }
    const std::string className = std::string(masterNamespace) + "." + masterName;
    const auto factory = MasterRegistry::Find(className);
    if (!factory) {
        Engine::Log::Error("Master[" + masterName + "]: no table class " + className + "; not registered");
        return false;
    }
    Engine::Log::Info("Set:" + masterName);
    // Tested before the factory runs, so a duplicate builds no table.
    if (Heap::Instance()->HasKey(masterName)) {
        Engine::Log::Warning("MasterName[" + masterName + "] がすでに登録されています");
        return false;
    }
    return Heap::Instance()->Set(masterName, factory(list));
}

}  // namespace Client::Framework::Dao
