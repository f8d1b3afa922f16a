#include "Client/Game/Scene/BootScene.h"
#include "Client/Game/Scene/Main/BootSceneDebug.h"
#include "Client/Scenes/SceneDebugMenu.h"
#include "Client/Scenes/Scenes.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"

namespace Client::Scenes {

// The first scene of the process: its camera, which clears the frame to the
// game's paper colour, and the root BootScene, which leads to the puzzle
// scene once the start-up has run; in debug builds its debug menu.
void RegisterBootScene() {
    Engine::SceneRegistry::Register("BootScene", [](Engine::Scene&) {
        Engine::GameObject* camera = Engine::GameObject::Create("Main Camera");
        camera->SetTag("MainCamera");
        camera->AddComponent<Engine::Camera>()->backgroundColor = Engine::Color{0.98f, 0.965f, 0.933f, 1};
        auto* boot = Engine::GameObject::Create("BootScene")->AddComponent<Game::Scene::BootScene>();
        boot->openingScene = "MainScene";
        boot->normalScene = "MainScene";
#ifdef KANAGRID_DEBUG
        AddSceneDebugMenu<Game::Scene::Main::BootSceneDebug>();
#endif
    });
}

}  // namespace Client::Scenes
