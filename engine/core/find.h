#pragma once
// Lookups across the loaded scenes.

#include "engine/core/component.h"
#include "engine/core/world.h"

namespace Engine {

// The first component of type T (or derived) on an active object of the
// loaded scenes, in creation order; null when there is none.
template <class T>
T* FindObjectOfType() {
    for (Component* c : World::Get().AllComponents()) {
        if (!c || c->IsDestroying() || !c->GetGameObject() || !c->GetGameObject()->ActiveInHierarchy()) continue;
        if (auto* t = dynamic_cast<T*>(c)) return t;
    }
    return nullptr;
}

}  // namespace Engine
