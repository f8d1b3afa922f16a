/*
 * Polls the collected particle systems while active and runs onCompleted when the last one has
 * died. Completed arms the watch and replaces both the callback and the list, so one observer can
 * serve several effects in turn.
 */
#include "Client/Framework/Observers/ParticleObserver.h"

#include <algorithm>

namespace Client::Framework::Observerss {

void ParticleObserver::Collect() {
    particles.clear();
    if (Engine::GameObject* go = GetGameObject())
        for (Engine::ParticleSystem* system : go->GetComponentsInChildren<Engine::ParticleSystem>()) particles.emplace_back(system);
}

void ParticleObserver::Completed(std::function<void()> completed) {
    active = true;
    onCompleted = std::move(completed);
    Collect();
}

void ParticleObserver::Start() { Collect(); }

void ParticleObserver::Update() {
    if (!active || particles.empty()) return;
    const bool alive = std::any_of(particles.begin(), particles.end(), [](const Engine::Ref<Engine::ParticleSystem>& p) {
        return p && p->IsAlive(true);
    });
    if (alive) return;
    // Turned off before the call, so a callback that calls Completed again keeps its new watch.
    active = false;
    if (auto completed = onCompleted) completed();
}

}  // namespace Client::Framework::Observerss
