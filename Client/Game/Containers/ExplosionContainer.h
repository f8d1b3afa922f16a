#pragma once
// A pooled one-shot effect: an object whose particle systems play once.
//
// Play(onCompleted) collects, when its list is empty, every particle system
// of the object and its active children, starts each, and watches them once
// a frame: in the first frame in which none plays any more the list is
// cleared (the next Play collects again) and onCompleted runs. Play() hands
// the object back to the scene's object pool when it is done.

#include <functional>
#include <vector>

#include "Client/Framework/Core/SystemBehaviour.h"
#include "engine/render/particle_system.h"

namespace Client::Game::Containers {

class ExplosionContainer : public Framework::Core::SystemBehaviour {
    ENGINE_COMPONENT(ExplosionContainer, "Client.Game.Containers.ExplosionContainer")

public:
    std::vector<Engine::Ref<Engine::ParticleSystem>> particleList;
    std::function<void()> onCompleted = [] {};
    int step = 0;   // 0 idle, 1 playing

    void Play();
    void Play(std::function<void()> onCompleted);

protected:
    void Update() override;
};

}  // namespace Client::Game::Containers
