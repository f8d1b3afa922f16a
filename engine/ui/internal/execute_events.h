#pragma once
// Sending an event to the handlers on an object, or on the nearest parent
// that has one.

#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace Engine::Detail {

template <class Handler>
bool HasHandler(const GameObject* object) {
    if (!object || !object->ActiveInHierarchy()) return false;
    for (const auto& c : object->Components())
        if (dynamic_cast<Handler*>(c.get()) && c->IsActiveAndEnabled()) return true;
    return false;
}

// Calls call(handler) on every active and enabled Handler of object; true
// when there was one.
template <class Handler, class Call>
bool Execute(GameObject* object, Call&& call) {
    if (!object || !object->ActiveInHierarchy()) return false;
    // Copy: a handler may add, remove or destroy components.
    std::vector<Ref<Component>> targets;
    for (const auto& c : object->Components())
        if (dynamic_cast<Handler*>(c.get())) targets.emplace_back(c.get());
    bool any = false;
    for (auto& ref : targets) {
        Component* c = ref.Get();
        if (!c || !c->IsActiveAndEnabled()) continue;
        call(*dynamic_cast<Handler*>(c));
        any = true;
    }
    return any;
}

// The object itself or its nearest parent with a Handler.
template <class Handler>
GameObject* FindHandler(GameObject* object) {
    for (GameObject* o = object; o; o = o->Parent())
        if (HasHandler<Handler>(o)) return o;
    return nullptr;
}

// Executes on FindHandler(object); returns that object, or null.
template <class Handler, class Call>
GameObject* ExecuteHierarchy(GameObject* object, Call&& call) {
    GameObject* target = FindHandler<Handler>(object);
    if (target) Execute<Handler>(target, std::forward<Call>(call));
    return target;
}

}  // namespace Engine::Detail
