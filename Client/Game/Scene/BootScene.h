#pragma once
// The first scene: once the start-up has run, it moves on to its opening
// scene while no stage has ever been opened ("ForwordStage" 0), else to its
// normal scene, behind the 0.25 s colour fade. Both names come from the
// scene data.

#include <string>

#include "Client/Game/Scene/SceneBase.h"

namespace Client::Game::Scene {

class BootScene : public SceneBase {
    ENGINE_COMPONENT(BootScene, "Client.Game.Scene.BootScene")

public:
    std::string openingScene;
    std::string normalScene;

    void Initialize() override;
    void OnUpdate() override {}
};

}  // namespace Client::Game::Scene
