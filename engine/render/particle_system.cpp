#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace Engine {

template <class F>
void ParticleSystem::ForEach(bool withChildren, F f) {
    if (!withChildren) {
        f(*this);
        return;
    }
    for (ParticleSystem* p : GetGameObject()->GetComponentsInChildren<ParticleSystem>(true)) f(*p);
}

void ParticleSystem::Play(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& p) {
        if (p.state_ == State::Stopped) p.time_ = 0;
        p.state_ = State::Playing;
    });
}

void ParticleSystem::EndEmission() {
    if (state_ != State::Stopped) afterglow_ = std::max(0.0f, startLifetime);
    state_ = State::Stopped;
    time_ = 0;
}

void ParticleSystem::Stop(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& p) { p.EndEmission(); });
}

bool ParticleSystem::AliveHere() const {
    if (!GetGameObject()->ActiveInHierarchy()) return false;
    return state_ != State::Stopped || afterglow_ > 0;
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    if (!withChildren) return AliveHere();
    for (const ParticleSystem* p : GetGameObject()->GetComponentsInChildren<ParticleSystem>(true))
        if (p->AliveHere()) return true;
    return false;
}

void ParticleSystem::Pause(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& p) {
        if (p.state_ == State::Playing) p.state_ = State::Paused;
    });
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play(false);
}

void ParticleSystem::Update() {
    if (state_ == State::Stopped) {
        afterglow_ = std::max(0.0f, afterglow_ - Engine::Time::DeltaTime());
        return;
    }
    if (state_ != State::Playing) return;
    time_ += Engine::Time::DeltaTime();
    if (time_ < duration) return;
    if (loop && duration > 0) {
        time_ = std::fmod(time_, duration);
    } else {
        EndEmission();
    }
}

}  // namespace Engine
