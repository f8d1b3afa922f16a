#pragma once
// A hit stop: the game clock slowed for a moment of real time.
//
// SlowDown(time, speed, onCompleted) sets the engine's time scale to speed
// for `time` seconds of unscaled time, counted once a frame whatever the
// slowed clock does; then the scale goes back to 1 and the stored callback
// runs (when there is one). A second SlowDown restarts it with the new
// values; SetNormalTime ends it at once without the callback. When the
// component goes (its scene ends) during a slow-down, the scale goes back
// to 1, without the callback.

#include <functional>

#include "Client/Framework/Core/Singletons.h"

namespace Client::Game::Controllers {

class HitStopUtility : public Framework::Core::SceneSingleton<HitStopUtility> {
    ENGINE_COMPONENT(HitStopUtility, "Client.Game.Controllers.HitStopUtility")

public:
    static constexpr float DefaultTime = 0.5f;    // seconds
    static constexpr float DefaultSpeed = 0.1f;   // time scale

    std::function<void()> onCompleted = [] {};
    float timeScale = 1;
    float slowTime = 0;
    float elapsedTime = 0;
    bool isSlowDown = false;

    // Stores exactly the callback given (none included).
    void SlowDown(float time, float speed, std::function<void()> onCompleted);
    void SetNormalTime();

protected:
    void Update() override;
    void OnDestroy() override;
};

}  // namespace Client::Game::Controllers
