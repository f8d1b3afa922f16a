#pragma once
// A particle-system stand-in: the play state of an effect, without particles.
//
// Play and Stop act on the child systems too unless asked not to. A system
// that does not loop stops by itself once `duration` seconds of scaled time
// have passed since Play; a looping one plays until stopped. With
// playOnAwake it starts each time its object becomes active.
//
// Stopping ends the emission; the particles already out live on for
// `startLifetime` seconds of scaled time. IsAlive tells whether a system
// plays, is paused, or still has such particles, on an active object.

#include "engine/core/component.h"

namespace Engine {

class ParticleSystem : public Component {
    ENGINE_COMPONENT(ParticleSystem, "Engine.ParticleSystem")

public:
    float duration = 5;
    bool loop = true;
    bool playOnAwake = true;
    float startLifetime = 5;   // seconds a particle lives

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true);
    void Pause(bool withChildren = true);
    bool IsPlaying() const { return state_ == State::Playing; }
    bool IsPaused() const { return state_ == State::Paused; }
    bool IsStopped() const { return state_ == State::Stopped; }
    float Time() const { return time_; }   // seconds into the current cycle
    bool IsAlive(bool withChildren = true) const;

protected:
    void OnEnable() override;
    void Update() override;

private:
    enum class State { Stopped, Playing, Paused };
    template <class F>
    void ForEach(bool withChildren, F f);

    bool AliveHere() const;
    void EndEmission();

    State state_ = State::Stopped;
    float time_ = 0;
    float afterglow_ = 0;   // seconds the last particles still live after a stop
};

}  // namespace Engine
