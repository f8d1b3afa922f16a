/*
 * Keeps the moment of the last return from a pause, both in memory and in the saved preferences,
 * so that the value outlives the process.
 */
#include "Client/Framework/Ads/AdInterstitialController.h"

#include "Client/Framework/Core/DateTimeEx.h"
#include "Client/Framework/Core/PlayerPrefsEx.h"

namespace Client::Framework::Ads {

namespace {
constexpr const char* kShowedTimeKey = "InterstitialShowedTime";
}

void AdInterstitialController::Initialize(int interval) {
    interstisialInterval = interval;
    adShowedTime = Core::PlayerPrefsEx::GetLong(kShowedTimeKey);
}

void AdInterstitialController::OnApplicationPause(bool paused) {
    // Going into the pause changes nothing: only the return stamps the time.
    if (paused) return;
    adShowedTime = Core::DateTimeEx::ToUnixTime(Core::DateTimeEx::Now());
    Core::PlayerPrefsEx::SetLong(kShowedTimeKey, adShowedTime, true);
}

}  // namespace Client::Framework::Ads
