#pragma once
// A particle system: the play state of an effect and a burst emitter.
//
// Play and Stop act on the child systems too unless asked not to. A system
// that does not loop stops by itself once `duration` seconds of scaled time
// have passed since Play; a looping one plays until stopped. With
// playOnAwake it starts each time its object becomes active.
//
// Stopping ends the emission; the particles already out live on for
// `startLifetime` seconds of scaled time. IsAlive tells whether a system
// plays, is paused, or still has such particles, on an active object.
//
// The emitter: each time the system starts from stopped, and at each new
// loop of a looping one, `burstCount` particles leave the object's world
// position in random directions (a seeded stream of the system's own, so a
// run repeats) at `startSpeed`. Each lives `startLifetime` seconds of scaled
// time, falls with `gravity`, and fades from `startColor` to `endColor`. The
// particles move in world space, on the CPU, at the frame's update step, and
// only while the object is active; deactivating the object drops them.
// Cameras draw them after their meshes as camera-facing squares `startSize`
// world units wide, farther ones first, textured with `sprite` (a plain
// colour without one).

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/random.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/resources/sprite.h"

namespace Engine {

class ParticleSystem : public Component {
    ENGINE_COMPONENT(ParticleSystem, "Engine.ParticleSystem")

public:
    float duration = 5;
    bool loop = true;
    bool playOnAwake = true;
    float startLifetime = 5;   // seconds a particle lives

    // ---- Emitter ------------------------------------------------------------
    int burstCount = 0;              // particles per burst (0: none)
    float startSpeed = 5;            // world units per second
    float startSize = 1;             // world units
    Color startColor = Color::White;
    Color endColor{1, 1, 1, 0};      // the colour a particle has when it dies
    Vector3 gravity;                 // world units per second squared
    std::uint32_t randomSeed = 1;    // read at the first burst
    std::shared_ptr<const Sprite> sprite;

    struct Particle {
        Vector3 position;   // world
        Vector3 velocity;
        float age = 0;      // seconds
    };

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true);
    void Pause(bool withChildren = true);
    bool IsPlaying() const { return state_ == State::Playing; }
    bool IsPaused() const { return state_ == State::Paused; }
    bool IsStopped() const { return state_ == State::Stopped; }
    float Time() const { return time_; }   // seconds into the current cycle
    bool IsAlive(bool withChildren = true) const;

    const std::vector<Particle>& Particles() const { return particles_; }
    // A particle's colour at its age (startColor to endColor over the lifetime).
    Color ColorAt(const Particle& particle) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    enum class State { Stopped, Playing, Paused };
    template <class F>
    void ForEach(bool withChildren, F f);

    bool AliveHere() const;
    void EndEmission();
    void Burst();
    void MoveParticles(float dt);

    State state_ = State::Stopped;
    float time_ = 0;
    float afterglow_ = 0;   // seconds the last particles still live after a stop
    std::vector<Particle> particles_;
    RandomStream random_;
    bool seeded_ = false;
};

}  // namespace Engine
