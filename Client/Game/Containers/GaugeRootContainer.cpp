/*
 * Takes a pool copy of the gauge template, places it under this container and points its overlay
 * at the target.
 */
#include "Client/Game/Containers/GaugeRootContainer.h"

#include "Client/Framework/Observers/HUDOverlay.h"
#include "Client/Framework/Pools/ObjectPool.h"

namespace Client::Game::Containers {

GaugeContainer* GaugeRootContainer::CreateGauge(Engine::Transform* target) {
    auto* pool = Framework::Pools::ObjectPool::Instance();
    Engine::GameObject* go = pool->CreateGameObject(gaugePrefab);
    auto* gauge = go ? go->GetComponent<GaugeContainer>() : nullptr;
    if (!gauge) {
        Engine::Log::Error("GaugeRootContainer: the gauge template makes no GaugeContainer");
        // A copy without the component goes back to the pool, so it isn't left behind.
        if (go) pool->DestroyPool(go);
        return nullptr;
    }
    go->GetTransform()->SetParent(cachedTransform(), false);
    gauge->InitializeTransform();
    // The overlay is optional; a gauge without one is still returned.
    if (auto* hud = go->GetComponent<Framework::Observers::HUDOverlay>()) hud->SetTarget(target);
    // Not added to gaugeList here.
    return gauge;
}

}  // namespace Client::Game::Containers
