/*
 * Starts an object's particle systems together and polls them each frame until none is playing,
 * then reports completion once. With no particle systems at all, completion comes at the next
 * Update.
 */
#include "Client/Game/Containers/ExplosionContainer.h"

#include <algorithm>

#include "Client/Framework/Pools/ObjectPool.h"

namespace Client::Game::Containers {

void ExplosionContainer::Play() {
    Engine::Ref<Engine::GameObject> self = GetGameObject();
    Play([self] {
        if (self) Framework::Pools::ObjectPool::Instance()->DestroyPool(self.Get());
    });
}

void ExplosionContainer::Play(std::function<void()> callback) {
    onCompleted = std::move(callback);
    if (particleList.empty())
        for (Engine::ParticleSystem* p : GetGameObject()->GetComponentsInChildren<Engine::ParticleSystem>()) particleList.emplace_back(p);
    for (const auto& p : particleList)
        if (p) p->Play(false);
    step = 1;
}

void ExplosionContainer::Update() {
    if (step != 1) return;
    if (std::any_of(particleList.begin(), particleList.end(), [](const auto& p) { return p && p->IsPlaying(); })) return;
    // State is reset before the callback, and the callback is copied first, so it can call Play
    // again without that new run being cleared or its own function replaced while running.
    step = 0;
    particleList.clear();
    if (const std::function<void()> done = onCompleted) done();
}

}  // namespace Client::Game::Containers
