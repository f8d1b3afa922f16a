#pragma once
// Makes battle characters from the character template (pool copies).

#include <memory>

#include "Client/Framework/Core/SystemBehaviour.h"
#include "Client/Game/Model/Master/CharaMaster.h"

namespace Client::Game::Controllers {
class CharaActor;
}

namespace Client::Game::Containers {

class FieldContainer : public Framework::Core::SystemBehaviour {
    ENGINE_COMPONENT(FieldContainer, "Client.Game.Containers.FieldContainer")

public:
    Engine::Ref<Engine::Transform> charaRoot;
    std::shared_ptr<const Engine::ObjectTemplate> charaWalkObjectPrefab;
    std::shared_ptr<const Engine::ObjectTemplate> charahorseObjectPrefab;   // held for callers

    void Initialize() override {}
    // A pool copy initialised as a character under charaRoot at position
    // (placed there before its first state starts). Null, logged, when the
    // template makes no CharaActor.
    Controllers::CharaActor* CreateChara(const Model::Master::CharaModel& model, bool ally, int stageIndex,
                                         Engine::Vector3 position);
};

}  // namespace Client::Game::Containers
