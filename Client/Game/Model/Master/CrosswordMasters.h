#pragma once
// Where the crossword finds its three tables: registered in the master heap
// under their simple class names, like every master (Get is the master
// manager's lookup). Tools and benchmarks, which run without the start-up's master sync, read a
// table straight from its packaged file with LoadPackaged<T>().

#include <memory>
#include <string>

#include "Client/Framework/Dao/Heap.h"
#include "Client/Framework/Dao/MasterManager.h"
#include "Client/Game/Model/Master/StageIndexMaster.h"
#include "Client/Game/Model/Master/StageMaster.h"
#include "Client/Game/Model/Master/WordMaster.h"

namespace Client::Game::Model::Master {

// Adds the three table classes to the master registry (by full class name).
void RegisterCrosswordMasters();

class CrosswordMasters {
public:
    // T is WordMaster, StageIndexMaster or StageMaster. Null when no table of
    // that name is registered.
    template <class T>
    static T* Get() {
        return Client::Framework::Dao::MasterManager::Get<T>();
    }
    // Registers table under its name, replacing a registered one.
    template <class T>
    static void Set(std::unique_ptr<T> table) {
        Client::Framework::Dao::Heap::Instance()->data[std::string(T::kSimpleName)] = std::move(table);
    }
    // The registered table, or the table read from the packaged file
    // "Texts/Master/<name>" and registered; null (logged) when that file is
    // missing or not a JSON array.
    template <class T>
    static T* LoadPackaged() {
        if (T* table = Get<T>()) return table;
        const auto json = LoadPackagedJson(std::string(T::kSimpleName));
        if (!json) return nullptr;
        Set(std::make_unique<T>(*json));
        return Get<T>();
    }
    // Forgets the three tables.
    static void Clear();

private:
    static std::shared_ptr<const nlohmann::json> LoadPackagedJson(const std::string& name);
};

}  // namespace Client::Game::Model::Master
