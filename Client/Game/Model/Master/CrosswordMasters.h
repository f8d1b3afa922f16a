#pragma once
// Where the crossword finds its three tables. Every lookup goes through
// Get<T>(), so that the master registry can take them over in this one place.
// Until then the tables are set here (tests, tools) or read from the packaged
// master files "Texts/Master/<table name>".

#include <memory>
#include <string>

#include "Client/Game/Model/Master/StageIndexMaster.h"
#include "Client/Game/Model/Master/StageMaster.h"
#include "Client/Game/Model/Master/WordMaster.h"
#include "Client/Game/Word/ResourceText.h"
#include "engine/core/log.h"

namespace Client::Game::Model::Master {

class CrosswordMasters {
public:
    // T is WordMaster, StageIndexMaster or StageMaster. Null when not set.
    template <class T>
    static T* Get() {
        return Slot<T>().get();
    }
    template <class T>
    static void Set(std::unique_ptr<T> table) {
        Slot<T>() = std::move(table);
    }
    // The table, read from its packaged file when it is not set yet; null
    // (logged) when the file is missing or does not read.
    template <class T>
    static T* LoadPackaged() {
        auto& slot = Slot<T>();
        if (slot) return slot.get();
        const std::string name = T::kMasterName;
        const auto text = Client::Game::Word::LoadResourceText("Texts/Master/" + name);
        if (!text) {
            Engine::Log::Error("Master[" + name + ".json]がありません");
            return nullptr;
        }
        slot = LoadTable<T>(*text, name);
        return slot.get();
    }
    // Forgets every table.
    static void Clear() {
        Slot<WordMaster>().reset();
        Slot<StageIndexMaster>().reset();
        Slot<StageMaster>().reset();
    }

private:
    template <class T>
    static std::unique_ptr<T>& Slot() {
        static std::unique_ptr<T> table;
        return table;
    }
};

}  // namespace Client::Game::Model::Master
