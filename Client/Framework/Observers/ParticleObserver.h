#pragma once
// Reports once when every particle system of an effect has died: the
// systems on its object and below it, collected when it starts and again at
// each Completed. While active, each frame: with no systems nothing happens
// (the end is never reported); once none is alive (playing, paused or with
// particles left, children included; a destroyed one counts as dead) active
// turns false and onCompleted runs.

#include <functional>
#include <vector>

#include "Client/Framework/Core/SystemBehaviour.h"
#include "engine/render/particle_system.h"

namespace Client::Framework::Observerss {

class ParticleObserver : public Core::SystemBehaviour {
    ENGINE_COMPONENT(ParticleObserver, "Client.Framework.Observerss.ParticleObserver")

public:
    bool active = false;
    std::function<void()> onCompleted = [] {};
    std::vector<Engine::Ref<Engine::ParticleSystem>> particles;

    void Completed(std::function<void()> onCompleted);

protected:
    void Start() override;
    void Update() override;

private:
    void Collect();
};

}  // namespace Client::Framework::Observerss
