#pragma once
// A scene's state machine: states registered by name, one current state.
//
// ChangeState runs the leaving state's OnDestroy() first and the entering
// state's OnStart(param) last, with CurrentState() already naming the entering
// state, so OnStart may change state again. Changing to the current state
// restarts it and makes it its own previous state. Changing to an empty state
// leaves the machine without a current state (OnUpdate then does nothing).
//
// States are shared: a state unregistered while current stays alive until the
// machine leaves it. An unknown name, and registering a name twice, are
// logged and change nothing.

#include <any>
#include <memory>
#include <string>
#include <unordered_map>

#include <fmt/format.h>

#include "Client/Framework/Scenes/FSMState.h"
#include "engine/core/log.h"

namespace Client::Framework::Scenes {

template <class T>
class SceneFSMController {
public:
    using State = FSMState<T>;

    explicit SceneFSMController(T* owner) : Owner(owner) {}

    T* Owner;

    State* CurrentState() const { return current_.get(); }
    State* PreviousState() const { return previous_.get(); }

    // Binds the state to the owner and the name; returns it (null when the
    // name is taken or the state is empty).
    std::shared_ptr<State> RegisterState(const std::string& state_name, std::shared_ptr<State> state) {
        if (!state || stateRef.count(state_name)) {
            Engine::Log::Error(fmt::format("SceneFSMController.RegisterState: \"{}\" {}", state_name,
                                           state ? "is already registered" : "has no state"));
            return nullptr;
        }
        state->RegisterEntity(Owner);
        state->stateName = state_name;
        stateRef.emplace(state_name, state);
        return state;
    }

    void UnregisterState(const State* state) {
        if (!state) return;
        if (auto it = stateRef.find(state->stateName); it != stateRef.end() && it->second.get() == state) stateRef.erase(it);
    }

    void ChangeState(const std::string& state_name, const std::any& param = {}) {
        auto it = stateRef.find(state_name);
        if (it == stateRef.end()) {
            Engine::Log::Error(fmt::format("SceneFSMController.ChangeState: no state named \"{}\"", state_name));
            return;
        }
        ChangeState(it->second, param);
    }

    void ChangeState(std::shared_ptr<State> NewState, const std::any& param = {}) {
        std::shared_ptr<State> leaving = current_;
        previous_ = leaving;
        if (leaving) leaving->OnDestroy();
        current_ = NewState;
        // Last, and on the local copy: OnStart may change state again.
        if (NewState) NewState->OnStart(param);
    }

    void RevertToPreviousState() {
        if (previous_) ChangeState(previous_);
    }

    void OnUpdate() {
        // A local copy keeps the state alive if its step changes state.
        if (std::shared_ptr<State> state = current_) state->OnUpdate();
    }

    void Reset() {
        current_.reset();
        previous_.reset();
    }

private:
    std::unordered_map<std::string, std::shared_ptr<State>> stateRef;
    std::shared_ptr<State> current_;
    std::shared_ptr<State> previous_;
};

}  // namespace Client::Framework::Scenes
