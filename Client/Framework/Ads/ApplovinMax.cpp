/*
 * Answers ad calls without a provider and holds the event handlers that one would drive. Sound and
 * callbacks are tied to the events: a displayed event mutes, and the event that ends the ad calls
 * the stored callback, clears it and unmutes. Rewarded endings all pass through FinishReward, so
 * the first one decides the result. Failed loads schedule another load through the coroutine
 * helper.
 */
#include "Client/Framework/Ads/ApplovinMax.h"

#include <fmt/format.h>

#include "Client/Framework/Sounds/SoundManager.h"
#include "Client/Framework/Vender/CoroutineCommon.h"
#include "engine/core/settings.h"

namespace Client::Framework::Ads {

namespace {
constexpr float kReloadSeconds = 3.0f;
}

// An Amount of 5 with the Label "coins" gives "Reward: 5 coins".
std::string ApplovinMax::MaxSdkBase::Reward::ToString() const { return fmt::format("Reward: {} {}", Amount, Label); }

ApplovinMax::ApplovinMax()
    : SdkKey(Engine::Settings::Get("ApplovinMax.SdkKey", "")),
      bannerID(Engine::Settings::Get("ApplovinMax.bannerID", "")),
      rewordID(Engine::Settings::Get("ApplovinMax.rewordID", "")),
      interstitialID(Engine::Settings::Get("ApplovinMax.interstitialID", "")) {}

void ApplovinMax::ShowInterstitial(const std::function<void()>& onCompleted) {
    if (onCompleted) onCompleted();
}

void ApplovinMax::ShowReward(const std::function<void(bool)>& /*onCompleted*/) { Engine::Log::Info("IsRewardReady:True"); }

// Steps 2 and 5 last one frame, going to 3 and 0. Step 4 adds up frame time until it exceeds one
// second, then goes to 5. Any other value stays as it is.
void ApplovinMax::Update() {
    switch (step) {
        case 2: step = 3; break;
        case 4:
            interval += Engine::Time::DeltaTime();
            if (interval > 1.0f) step = 5;
            break;
        case 5: step = 0; break;
        default: break;
    }
}

void ApplovinMax::SetTempMute(bool active) { Sounds::SoundManager::Instance()->volume.SetTempMute(active); }

// The callback is moved out and cleared before it runs, so one that stores a new callback does not
// lose it. The sound comes back only after the callback has returned.
void ApplovinMax::FinishReward(bool result) {
    auto onFinished = std::move(onRewardFinished);
    onRewardFinished = nullptr;
    if (onFinished) onFinished(result);
    SetTempMute(false);
}

// ---- Interstitial events ----------------------------------------------------------

void ApplovinMax::OnInterstitialLoadedEvent(const std::string& /*adUnitId*/) {}

void ApplovinMax::OnInterstitialFailedEvent(const std::string& /*adUnitId*/, int /*errorCode*/) {
    Engine::Log::Info("OnInterstitialFailedEvent");
    // Owner-bound: skipped once this wrapper is gone.
    Vender::CoroutineCommon::CallWaitForSeconds(this, kReloadSeconds, [this] { LoadInterstitial(); });
}

void ApplovinMax::InterstitialFailedToDisplayEvent(const std::string& /*adUnitId*/, int /*errorCode*/) {
    Engine::Log::Info("InterstitialFailedToDisplayEvent");
}

void ApplovinMax::OnInterstitialDisplayedEvent(const std::string& /*adUnitId*/) {
    Engine::Log::Info("OnInterstitialDisplayedEvent");
    SetTempMute(true);
}

// The same order as in FinishReward: clear, call, then unmute.
void ApplovinMax::OnInterstitialDismissedEvent(const std::string& /*adUnitId*/) {
    Engine::Log::Info("OnInterstitialDismissedEvent");
    auto onFinished = std::move(onInterstitialFinished);
    onInterstitialFinished = nullptr;
    if (onFinished) onFinished();
    SetTempMute(false);
}

// ---- Rewarded events --------------------------------------------------------------

void ApplovinMax::OnRewardedAdLoadedEvent(const std::string& /*adUnitId*/) { Engine::Log::Info("OnRewardedAdLoadedEvent"); }

// Each failure schedules one more load, with no limit on the number of tries.
void ApplovinMax::OnRewardedAdFailedEvent(const std::string& /*adUnitId*/, int errorCode) {
    Engine::Log::Info(fmt::format("OnRewardedAdFailedEvent:{}", errorCode));
    Vender::CoroutineCommon::CallWaitForSeconds(this, kReloadSeconds, [this] { LoadRewardedAd(); });
}

void ApplovinMax::OnRewardedAdFailedToDisplayEvent(const std::string& /*adUnitId*/, int errorCode) {
    Engine::Log::Info(fmt::format("RewardedAdFailedToDisplayEvent:{}", errorCode));
    FinishReward(false);
}

void ApplovinMax::OnRewardedAdDisplayedEvent(const std::string& /*adUnitId*/) {
    Engine::Log::Info("OnRewardedAdDisplayedEvent");
    SetTempMute(true);
}

void ApplovinMax::OnRewardedAdClickedEvent(const std::string& /*adUnitId*/) { Engine::Log::Info("OnRewardedAdClickedEvent"); }

void ApplovinMax::OnRewardedAdReceivedRewardEvent(const std::string& /*adUnitId*/, const MaxSdkBase::Reward& reward) {
    Engine::Log::Info("OnRewardedAdReceivedRewardEvent:" + reward.ToString());
    // Usually followed by the dismissed event: that one finds the callback already cleared, so its
    // false reaches nobody and it merely unmutes again.
    FinishReward(true);
}

void ApplovinMax::OnRewardedAdDismissedEvent(const std::string& /*adUnitId*/) {
    Engine::Log::Info("OnRewardedAdDismissedEvent");
    FinishReward(false);
}

}  // namespace Client::Framework::Ads
