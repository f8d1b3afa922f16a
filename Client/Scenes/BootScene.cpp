#include "Client/Scenes/Scenes.h"
#include "engine/core/engine.h"

namespace Client::Scenes {

// The first scene of the process.
void RegisterBootScene() {
    Engine::SceneRegistry::Register("BootScene", [](Engine::Scene&) { Engine::GameObject::Create("BootScene"); });
}

}  // namespace Client::Scenes
