/*
 * Runs an effect's play state and moves its particles on the CPU. Play starts a cycle with a
 * burst; Update then ages the particles, advances the cycle and, at its end, either bursts again
 * or ends the emission. After a stop Update goes on moving what is left, while a pause freezes
 * particles and clock alike. State, cycle time and afterglow change together, so a stop should go
 * through EndEmission.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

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
        // Taken before the state changes: resuming from a pause keeps the cycle time and fires no
        // new burst.
        const bool starting = p.state_ == State::Stopped;
        if (starting) p.time_ = 0;
        p.state_ = State::Playing;
        if (starting) p.Burst();
    });
}

void ParticleSystem::EndEmission() {
    // Only the first stop sets the afterglow; stopping again does not prolong it.
    if (state_ != State::Stopped) afterglow_ = std::max(0.0f, startLifetime);
    state_ = State::Stopped;
    time_ = 0;
}

void ParticleSystem::Stop(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& p) { p.EndEmission(); });
}

bool ParticleSystem::AliveHere() const {
    if (!GetGameObject()->ActiveInHierarchy()) return false;
    return state_ != State::Stopped || afterglow_ > 0 || !particles_.empty();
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

Color ParticleSystem::ColorAt(const Particle& particle) const {
    // A lifetime of zero or less gives the end colour and avoids the division. At age 1 of 4
    // seconds t is 0.25.
    const float t = startLifetime > 0 ? particle.age / startLifetime : 1.0f;
    return Color::Lerp(startColor, endColor, t);
}

void ParticleSystem::Burst() {
    if (burstCount <= 0 || !GetGameObject()->ActiveInHierarchy()) return;
    // Seeds once per system, so later bursts continue the stream and differ from the first.
    if (!seeded_) {
        random_.Seed(randomSeed);
        seeded_ = true;
    }
    const Vector3 origin = GetTransform()->Position();
    particles_.reserve(particles_.size() + static_cast<std::size_t>(burstCount));
    for (int i = 0; i < burstCount; ++i) {
        // A direction evenly spread over the sphere: z uniform in [-1, 1], the angle around z uniform.
        const float z = random_.Range(-1.0f, 1.0f);
        const float angle = random_.Range(0.0f, 2.0f * Mathf::PI);
        // The circle's radius at height z, which makes the direction unit length: z = 0.6 gives r
        // = 0.8. The max guards the root against a negative value from rounding.
        const float r = std::sqrt(std::max(0.0f, 1 - z * z));
        particles_.push_back({origin, Vector3{r * std::cos(angle), r * std::sin(angle), z} * startSpeed, 0});
    }
}

void ParticleSystem::MoveParticles(float dt) {
    if (particles_.empty()) return;
    for (Particle& p : particles_) {
        p.age += dt;
        // Velocity changes before position, so the step already moves with the new velocity.
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    const float lifetime = startLifetime;
    std::erase_if(particles_, [lifetime](const Particle& p) { return p.age >= lifetime; });
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() { particles_.clear(); }

void ParticleSystem::Update() {
    const float dt = Engine::Time::DeltaTime();
    if (state_ == State::Stopped) {
        afterglow_ = std::max(0.0f, afterglow_ - dt);
        MoveParticles(dt);
        return;
    }
    if (state_ != State::Playing) return;
    // Moves the old particles before any burst, so new ones stay at the origin with age 0 until
    // the next update.
    MoveParticles(dt);
    time_ += dt;
    if (time_ < duration) return;
    if (loop && duration > 0) {
        // Carries the overshoot into the next cycle: with a duration of 2, a time of 5.3 becomes
        // 1.3, with a single burst.
        time_ = std::fmod(time_, duration);
        Burst();
    } else {
        EndEmission();
    }
}

}  // namespace Engine
