/*
 * Slows the engine clock and, in Update, adds up unscaled frame time until slowTime is reached,
 * then restores the scale and runs the stored callback.
 */
#include "Client/Game/Controllers/HitStopUtility.h"

namespace Client::Game::Controllers {

void HitStopUtility::SlowDown(float time, float speed, std::function<void()> callback) {
    timeScale = speed;
    slowTime = time;
    elapsedTime = 0;
    Engine::Time::SetTimeScale(speed);
    isSlowDown = true;
    onCompleted = std::move(callback);
}

void HitStopUtility::SetNormalTime() {
    timeScale = 1;
    slowTime = 0;
    Engine::Time::SetTimeScale(1);
    isSlowDown = false;
}

void HitStopUtility::Update() {
    if (!isSlowDown) return;
    // Scaled time would stretch the wait: at speed 0.1, a 0.5 second stop would last 5 real
    // seconds.
    elapsedTime += Engine::Time::UnscaledDeltaTime();
    if (elapsedTime < slowTime) return;
    // This must come before the callback, or it would cancel a slow-down the callback starts.
    SetNormalTime();
    // A copy: the callback may start the next slow-down.
    if (const std::function<void()> done = onCompleted) done();
}

void HitStopUtility::OnDestroy() {
    if (isSlowDown) SetNormalTime();
}

}  // namespace Client::Game::Controllers
