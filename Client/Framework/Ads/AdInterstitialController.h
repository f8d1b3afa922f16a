#pragma once
// The saved time of the last interstitial ("InterstitialShowedTime", Unix
// seconds as a 64-bit entry), set whenever the application comes back from
// a pause. Nothing in the crossword uses it.

#include <cstdint>
#include <functional>

#include "engine/core/component.h"

namespace Client::Framework::Ads {

class AdInterstitialController : public Engine::Component {
    ENGINE_COMPONENT(AdInterstitialController, "Client.Framework.Ads.AdInterstitialController")

public:
    enum class SaveKey { InterstitialShowedTime = 0 };

    std::function<void()> onCompleted = [] {};
    int countDown = 0;
    std::int64_t adCheckTime = 0;
    std::int64_t adShowedTime = 0;
    int adShowedCount = 0;
    int interstisialInterval = 0;

    // Keeps the interval and reads the saved time.
    void Initialize(int interstisialInterval);

protected:
    void OnApplicationPause(bool paused) override;
};

}  // namespace Client::Framework::Ads
