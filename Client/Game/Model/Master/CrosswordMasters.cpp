/*
 * Registers the crossword's table classes, drops their loaded tables from the heap, and reads
 * packaged JSON for LoadPackaged.
 */
#include "Client/Game/Model/Master/CrosswordMasters.h"

#include "engine/core/log.h"
#include "engine/resources/resources.h"

namespace Client::Game::Model::Master {

void RegisterCrosswordMasters() {
    using Client::Framework::Dao::MasterRegistry;
    MasterRegistry::Register<WordMaster>();
    MasterRegistry::Register<StageIndexMaster>();
    MasterRegistry::Register<StageMaster>();
}

// Only the heap entries go; the registry keeps the classes. Pointers obtained earlier from Get
// must not be used afterwards.
void CrosswordMasters::Clear() {
    auto& data = Client::Framework::Dao::Heap::Instance()->data;
    for (const auto name : {WordMaster::kSimpleName, StageIndexMaster::kSimpleName, StageMaster::kSimpleName}) {
        data.erase(std::string(name));
    }
}

std::shared_ptr<const nlohmann::json> CrosswordMasters::LoadPackagedJson(const std::string& name) {
    const auto asset = Engine::Resources::LoadJson("Texts/Master/" + name);
    if (!asset || !asset->data.is_array()) {
        Engine::Log::Error("Master[" + name + ".json]がありません");
        return nullptr;
    }
    // Shares ownership of the whole asset while pointing at its data member, so the JSON stays
    // alive as long as the returned pointer.
    return std::shared_ptr<const nlohmann::json>(asset, &asset->data);
}

}  // namespace Client::Game::Model::Master
