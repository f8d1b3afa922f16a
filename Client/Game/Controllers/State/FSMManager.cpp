/*
 * Keeps the shared states by key and swaps an actor from one to another. The lookup comes before
 * any change, so a failed request leaves the actor and its old state untouched. The actor holds
 * its own reference to its state, independent of the registry.
 */
#include "Client/Game/Controllers/State/FSMManager.h"

#include <fmt/format.h>

namespace Client::Game::Controllers::State {

void FSMManager::Register(const std::string& key, std::shared_ptr<BaseFSM> fsm) {
    if (!fsm) {
        Engine::Log::Warning("FSMManager.AddState: no state given for [" + key + "]");
        return;
    }
    // The object carries a single key, so registering it under a second one overwrites the first
    // here while both map entries remain.
    fsm->key = key;
    fsmList_[key] = std::move(fsm);
}

bool FSMManager::IsState(std::string_view key) const { return !key.empty() && fsmList_.find(key) != fsmList_.end(); }

std::shared_ptr<FSMManager::BaseFSM> FSMManager::GetState(std::string_view key) const {
    if (auto it = fsmList_.find(key); !key.empty() && it != fsmList_.end()) return it->second;
    Engine::Log::Warning("FSMManager: no state registered as [" + std::string(key) + "]");
    return nullptr;
}

bool FSMManager::ChangeState(Base3DActor* actor, std::string_view key, const std::function<void()>& accepted) {
    if (!actor) {
        Engine::Log::Warning("FSMManager.ChangeState: no actor given for [" + std::string(key) + "]");
        return false;
    }
    std::shared_ptr<BaseFSM> next = GetState(key);
    if (!next) {
        Engine::Log::Warning(fmt::format("FSMManager.ChangeState: actor {} stays as it is", actor->uniqId));
        return false;
    }
    // Runs before the old state's OnDestroy, which therefore already sees whatever the caller
    // recorded. Asking for the current key again is no special case: OnDestroy and OnStart both
    // run.
    if (accepted) accepted();
    // Copies keep both objects alive even if a state re-registers its key.
    if (std::shared_ptr<BaseFSM> old = actor->state) {
        _debugPrintf(actor, "OnDestroy");
        old->OnDestroy(actor);
    }
    actor->state = next;
    _debugPrintf(actor, "OnStart");
    next->OnStart(actor);
    // True means the change took place, not that the actor is still in next, since OnStart may
    // have moved it on.
    return true;
}

void FSMManager::_debugPrintf([[maybe_unused]] const Base3DActor* actor, [[maybe_unused]] std::string_view func) const {
#ifdef KANAGRID_DEBUG
    if (!logging || !actor) return;
    // The name is read from the actor, so the OnDestroy trace has to precede the assignment of the
    // new state and the OnStart trace has to follow it.
    const std::string_view className = actor->state ? actor->state->ClassName() : std::string_view{};
    Engine::Log::Info(fmt::format("[{}] {}.{}", actor->uniqId, className, func));
#endif
}

}  // namespace Client::Game::Controllers::State
