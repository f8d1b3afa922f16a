#pragma once
// A root canvas of the reference size (640 x 1136, one unit a pixel on the
// harness screen) and an event system, for tests that tap UI.

#include "engine/core/engine.h"
#include "engine/ui/ui.h"

namespace Testing {

inline Engine::RectTransform* BuildCanvas() {
    Engine::GameObject* go = Engine::GameObject::Create<Engine::RectTransform>("Canvas");
    go->AddComponent<Engine::Canvas>();
    go->AddComponent<Engine::CanvasScaler>();
    Engine::GameObject::Create("EventSystem")->AddComponent<Engine::EventSystem>();
    return go->GetTransformAs<Engine::RectTransform>();
}

}  // namespace Testing
