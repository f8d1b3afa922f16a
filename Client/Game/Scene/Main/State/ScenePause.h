#pragma once
// A registered state of the puzzle scene that nothing enters: on entry it
// would ask the second ad provider for an interstitial and ignore the answer.

#include <any>

#include "Client/Framework/Scenes/FSMState.h"

namespace Client::Game::Scene {
class MainScene;
}

namespace Client::Game::Scene::Main::State {

class ScenePause : public Framework::Scenes::FSMState<MainScene> {
public:
    void OnStart(const std::any& param) override;
};

}  // namespace Client::Game::Scene::Main::State
