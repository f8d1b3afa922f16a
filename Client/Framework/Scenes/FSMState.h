#pragma once
// Base of a scene's states. T is the scene class that owns the machine; the
// controller binds the owner (entity) and the name when the state is
// registered.

#include <any>
#include <string>

namespace Client::Framework::Scenes {

template <class T>
class FSMState {
public:
    virtual ~FSMState() = default;

    std::string stateName;  // the name the state was registered under
    T* entity = nullptr;    // the owning scene

    void RegisterEntity(T* owner) { entity = owner; }

    // ---- Hooks (empty in the base) ------------------------------------------
    // The state has become current; param is what ChangeState was given. A
    // state may change state again from here.
    virtual void OnStart(const std::any& /*param*/) {}
    // One frame while the state is current.
    virtual void OnUpdate() {}
    // The state stops being current.
    virtual void OnDestroy() {}
    // A button press routed to the current state.
    virtual void OnTouched(int /*type*/, int /*value*/) {}
};

}  // namespace Client::Framework::Scenes
