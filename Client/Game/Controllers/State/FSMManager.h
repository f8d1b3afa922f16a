#pragma once
// The scene's registry of actor states: one shared state object per key,
// and the change of an actor from one to another.
//
// Keys are the member names of the actor classes' State enumerations
// ("CubeIdle", "Idle", ...); every family of actors of the scene shares the
// one registry. A key registered again replaces the earlier object (an actor
// still in the earlier one keeps it alive until it leaves).
//
// ChangeState(actor, key), in order:
//   1. an unregistered key is logged and changes nothing (false);
//   2. `accepted` runs (the typed fronts record the change on the actor);
//   3. the old state's OnDestroy, when the actor has one;
//   4. actor.state = the new state, then its OnStart.
// Nothing follows OnStart, so a state may change the actor again from its
// OnStart or OnUpdate: the inner change completes inside the outer one.
// With `logging` on, debug builds trace each OnDestroy and OnStart as
// "[uniqId] ClassName.func".

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "Client/Framework/Actors/Base3DActor.h"
#include "Client/Framework/Core/Singletons.h"

namespace Client::Game::Controllers::State {

class FSMManager : public Framework::Core::SceneSingleton<FSMManager> {
    ENGINE_COMPONENT(FSMManager, "Client.Game.Controllers.State.FSMManager")

public:
    using BaseFSM = Framework::Actors::BaseFSM;
    using Base3DActor = Framework::Actors::Base3DActor;
    using StateList = std::map<std::string, std::shared_ptr<BaseFSM>, std::less<>>;

    bool logging = false;   // scene data: the change trace

    // Registers fsm under key (replacing an earlier one) and sets its key;
    // answers it. A null state is logged and not registered.
    template <class T>
    T* AddState(const std::string& key, std::shared_ptr<T> fsm) {
        static_assert(std::is_base_of_v<BaseFSM, T>);
        T* added = fsm.get();
        Register(key, std::move(fsm));
        return added;
    }
    // False for "" and for a key never registered.
    bool IsState(std::string_view key) const;
    // The state under key; null, logged, for a key never registered.
    std::shared_ptr<BaseFSM> GetState(std::string_view key) const;
    bool ChangeState(Base3DActor* actor, std::string_view key, const std::function<void()>& accepted = {});
    void _debugPrintf(const Base3DActor* actor, std::string_view func) const;

    const StateList& fsmList() const { return fsmList_; }

private:
    void Register(const std::string& key, std::shared_ptr<BaseFSM> fsm);

    StateList fsmList_;
};

}  // namespace Client::Game::Controllers::State
