#pragma once
// On the runner's player model: when its object starts, the main texture of
// its skinned mesh renderer's own material becomes anotherTexture. Without a
// renderer it logs and does nothing.

#include <memory>

#include "Client/Framework/Core/SystemBehaviour.h"
#include "engine/render/renderer.h"

namespace Client::Game::Controllers {

class PlayerTextureSwitcher : public Framework::Core::SystemBehaviour {
    ENGINE_COMPONENT(PlayerTextureSwitcher, "Client.Game.Controllers.PlayerTextureSwitcher")

public:
    Engine::Ref<Engine::SkinnedMeshRenderer> _render;   // scene data
    std::shared_ptr<const Engine::Texture> anotherTexture;

protected:
    void Start() override;
};

}  // namespace Client::Game::Controllers
