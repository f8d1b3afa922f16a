#pragma once
// A light that turns behind a button: Play shows the circle and turns it
// evenly by -360 degrees every rotateTime seconds, without end; with a time
// > 0 it stops after that long, hiding the circle and resetting its
// rotation. A new Play replaces the running turn and its stop.

#include "Client/Framework/Core/SystemBehaviour.h"

namespace Client::Game::Containers {

class EffectLight : public Framework::Core::SystemBehaviour {
    ENGINE_COMPONENT(EffectLight, "Client.Game.Containers.EffectLight")

public:
    Engine::Ref<Engine::GameObject> circle;
    float rotateTime = 6;

    void RotateSpeed(float time) { rotateTime = time; }
    void Play(float time);
    bool IsPlaying() const { return _playing; }

protected:
    void Update() override;

private:
    void Stop();

    bool _playing = false;
    float _angle = 0;
    float _left = 0;   // seconds until the stop; <= 0 with _timed off: none
    bool _timed = false;
};

}  // namespace Client::Game::Containers
