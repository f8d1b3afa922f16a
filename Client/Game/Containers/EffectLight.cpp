/*
 * Turns the circle a little each frame while playing, with an optional countdown that ends the
 * turn. Play may be called at any time and restarts from angle 0.
 */
#include "Client/Game/Containers/EffectLight.h"

#include <cmath>

namespace Client::Game::Containers {

void EffectLight::Play(float time) {
    _playing = true;
    _angle = 0;
    _timed = time > 0;
    _left = time;
    if (Engine::GameObject* c = circle.Get()) {
        c->SetActive(true);
        c->GetTransform()->SetLocalRotation(Engine::Quaternion::Identity());
    }
}

void EffectLight::Update() {
    if (!_playing) return;
    const float dt = Engine::Time::DeltaTime();
    if (_timed) {
        _left -= dt;
        // The stop comes before the rotation, so the last frame does not turn the circle that Stop
        // has just reset.
        if (_left <= 0) {
            Stop();
            return;
        }
    }
    // At rotateTime 6 a frame of 0.1 s adds -6 degrees; fmod keeps the angle from growing without
    // end. A zero, negative or non-finite rotateTime holds the current angle.
    if (rotateTime > 0 && std::isfinite(rotateTime)) _angle = std::fmod(_angle - 360.0f * dt / rotateTime, 360.0f);
    if (Engine::GameObject* c = circle.Get()) c->GetTransform()->SetLocalEulerAngles({0, 0, _angle});
}

void EffectLight::Stop() {
    _playing = false;
    _timed = false;
    _angle = 0;
    if (Engine::GameObject* c = circle.Get()) {
        c->GetTransform()->SetLocalRotation(Engine::Quaternion::Identity());
        c->SetActive(false);
    }
}

}  // namespace Client::Game::Containers
