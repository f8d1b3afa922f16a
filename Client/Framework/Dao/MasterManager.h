#pragma once
// The master data of the process: reads the root master, brings every listed
// master's local copy up to date and registers every table in Heap by its
// master name (the simple name of its table class).
//
// The start-up drives it in this order, every step on the main thread:
// Initialize() (the loader of serverMode), LoadRootMaster (false: no root
// master, stop), SyncServer, LoadAll. Afterwards any code asks
// MasterManager::Get<WordMaster>() for a table (null when absent).
//
// Game table classes are registered in MasterRegistry under
// "Client.Game.Model.Master." + their simple name before the root master is
// read: a root record is accepted only when its masterName is letters,
// digits and underscores and names a registered table class; others are
// logged and left out of masterList (so nothing else from a server reaches a
// file name or a request).

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Client/Framework/Core/Singletons.h"
#include "Client/Framework/Dao/Heap.h"
#include "Client/Framework/Dao/IDaoLoader.h"
#include "Client/Framework/Dao/RootMaster.h"

namespace Client::Framework::Dao {

class MasterManager : public Core::GameSingleton<MasterManager> {
    ENGINE_COMPONENT(MasterManager, "Client.Framework.Dao.MasterManager")

public:
    enum class LoaderType {
        Auto = 0,     // master server first; packaged resources when no root master comes
        Server = 1,   // master server only
        Local = 2,    // packaged resources only
    };

    static constexpr std::string_view gameMasterNamespace = "Client.Game.Model.Master";
    static constexpr std::string_view rootMasterName = kRootMasterName;
    static constexpr std::string_view frameworkMasterNamespace = "Client.Framework.Dao.Master";

    LoaderType serverMode = LoaderType::Local;
    std::shared_ptr<IDaoLoader> daoLoader;
    std::vector<Master::RootMasterModel> masterList;   // accepted root records, in file order
    bool Loaded = false;

    // ---- Loaders ------------------------------------------------------------
    // Registers the framework's table classes and creates the loader of
    // serverMode; logs nothing.
    void Initialize() override;
    // Local: packaged resources; Server and Auto: the master server. The new
    // loader is initialised.
    void CreateDaoLoader(LoaderType type);

    // ---- Start-up steps -----------------------------------------------------
    // Refreshes the root master's local copy and registers it: onLoaded(true)
    // once masterList holds the accepted root records, onLoaded(false) when no
    // root master could be stored or read. In Auto mode a failed server store
    // is followed by one try from packaged resources, whose loader then stays.
    void LoadRootMaster(std::function<void(bool)> onLoaded);
    // Stores every master whose copy is missing or older than its listed
    // version (all of them with forceUpdate), one frame apart; masters that
    // are current cost no frame. A store saves the listed version under
    // masterName + "Version". A failed store keeps the older copy and its
    // saved version and counts as done, so onSynced always comes, with true
    // only when every store succeeded. Without anything to store it comes
    // inside the call.
    void SyncServer(std::function<void(bool)> onSynced, bool forceUpdate);
    // Registers every listed master from its local copy (an empty or missing
    // copy registers nothing), sets Loaded and runs onLoaded, inside the call.
    void LoadAll(std::function<void()> onLoaded);
    // Reads the root master's local copy, registers it and fills masterList.
    void RegistHeap(std::function<void(bool)> onLoaded);

    // ---- Tables -------------------------------------------------------------
    // Builds the table class masterNamespace + "." + masterName from json and
    // registers it under masterName; true when it was registered. Text that is
    // not a JSON array, an unknown class and a name already registered (the
    // first table kept) are logged and register nothing.
    bool CreateHeap(const std::string& masterName, const std::string& json, std::string_view masterNamespace);

    // The table registered under T's simple class name, or null.
    template <class T>
    static T* Get() {
        return dynamic_cast<T*>(Heap::Instance()->Get(std::string(T::kSimpleName)));
    }

private:
    void OnRootMasterSaved(bool saved, std::function<void(bool)> onLoaded, bool mayFallBack);
    bool IsAcceptedMasterName(const std::string& name) const;
    Engine::Task SyncServerTask(std::function<void(bool)> onSynced, bool forceUpdate);
};

}  // namespace Client::Framework::Dao
