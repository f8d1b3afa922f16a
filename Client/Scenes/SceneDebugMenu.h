#pragma once
// The debug menu object of a scene (debug builds only): an object named
// after the menu class, with the scene's event system moved under it so that
// the open menu can switch the game's UI input off.

#ifdef KANAGRID_DEBUG

#include <string>

#include "engine/core/engine.h"
#include "engine/ui/event_system.h"

namespace Client::Scenes {

template <class Menu>
Menu* AddSceneDebugMenu() {
    Engine::GameObject* go = Engine::GameObject::Create(std::string(Menu::kSimpleName));
    Menu* menu = go->AddComponent<Menu>();
    if (Engine::EventSystem* events = Engine::FindObjectOfType<Engine::EventSystem>())
        events->GetTransform()->SetParent(go->GetTransform());
    return menu;
}

}  // namespace Client::Scenes

#endif  // KANAGRID_DEBUG
