#pragma once
// Makes the HP gauges that follow the characters on screen (pool copies of
// the gauge template, a GaugeContainer with a HUDOverlay).

#include <memory>
#include <vector>

#include "Client/Framework/Core/SystemBehaviour.h"
#include "Client/Game/Containers/GaugeContainer.h"

namespace Client::Game::Containers {

class GaugeRootContainer : public Framework::Core::SystemBehaviour {
    ENGINE_COMPONENT(GaugeRootContainer, "Client.Game.Containers.GaugeRootContainer")

public:
    std::shared_ptr<const Engine::ObjectTemplate> gaugePrefab;
    std::vector<Engine::Ref<GaugeContainer>> gaugeList;   // held for callers

    // Null, logged, when the template makes no GaugeContainer.
    GaugeContainer* CreateGauge(Engine::Transform* target);
};

}  // namespace Client::Game::Containers
