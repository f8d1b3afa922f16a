#pragma once
// A panel of an earlier game with a create button: Initialize shows it,
// SetActive shows or hides root, OnCraeteButtonClicked passes the type to
// onCreateButtonClicked; OnUpdate does nothing.

#include <functional>

#include "Client/Framework/Core/SystemBehaviour.h"

namespace Client::Game::Containers {

class GameContainer : public Framework::Core::SystemBehaviour {
    ENGINE_COMPONENT(GameContainer, "Client.Game.Containers.GameContainer")

public:
    Engine::Ref<Engine::GameObject> root;
    std::function<void(int)> onCreateButtonClicked = [](int) {};
    float countTime = 0;

    void Initialize() override { SetActive(true); }
    void SetActive(bool sw) override;
    void OnCraeteButtonClicked(int type);
    void OnUpdate(float /*breakPer*/) {}
};

}  // namespace Client::Game::Containers
