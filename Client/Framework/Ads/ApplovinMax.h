#pragma once
// The wrapper of a second ad provider whose SDK is not part of this game:
// its operations answer at once or do nothing, and its event handlers (kept
// for when an SDK is connected) log, reload after 3 seconds and mute the
// sound while an ad plays.
//
// The SDK key and the ad unit ids are the settings "ApplovinMax.SdkKey",
// "ApplovinMax.bannerID", "ApplovinMax.rewordID" and
// "ApplovinMax.interstitialID" (empty unless set). The key is never logged.
//
// The callbacks onInterstitialFinished and onRewardFinished are called
// "once": a handler calls the stored one and clears it, so a later event
// finds none.

#include <functional>
#include <string>

#include "Client/Framework/Core/Singletons.h"

namespace Client::Framework::Ads {

class ApplovinMax : public Core::GameSingleton<ApplovinMax> {
    ENGINE_COMPONENT(ApplovinMax, "Client.Framework.Ads.ApplovinMax")

public:
    // Stand-ins for the provider's SDK base type and its reward record.
    class MaxSdkBase {
    public:
        class Reward {
        public:
            std::string Label;
            int Amount = 0;
            std::string ToString() const;
        };
    };

    ApplovinMax();

    std::function<void()> onInterstitialFinished;
    std::function<void(bool)> onRewardFinished;
    std::string SdkKey;
    std::string bannerID;
    std::string rewordID;
    std::string interstitialID;
    bool initialized = false;
    int step = 0;
    float interval = 0;
    bool isLoadBanner = false;   // not used

    void Initialize() override { initialized = true; }
    // No SDK: the loads and the banner's show/hide only write a debug line.
    void LoadBanner() {}
    void LoadInterstitial() { Engine::Log::Info("ApplovinMax.LoadInterstitial"); }
    void LoadRewardedAd() { Engine::Log::Info("ApplovinMax.LoadRewardedAd"); }
    void ShowBanner(bool active) { Engine::Log::Info(active ? "ApplovinMax.ShowBanner:true" : "ApplovinMax.ShowBanner:false"); }
    bool IsInterstitialReady() const { return false; }
    bool IsRewardReady() const { return true; }
    // Calls onCompleted at once.
    void ShowInterstitial(const std::function<void()>& onCompleted);
    // Only logs: the callback is never called.
    void ShowReward(const std::function<void(bool)>& onCompleted);

    // ---- SDK event handlers ---------------------------------------------------
    void OnInterstitialLoadedEvent(const std::string& adUnitId);
    void OnInterstitialFailedEvent(const std::string& adUnitId, int errorCode);
    void InterstitialFailedToDisplayEvent(const std::string& adUnitId, int errorCode);
    void OnInterstitialDisplayedEvent(const std::string& adUnitId);
    void OnInterstitialDismissedEvent(const std::string& adUnitId);
    void OnRewardedAdLoadedEvent(const std::string& adUnitId);
    void OnRewardedAdFailedEvent(const std::string& adUnitId, int errorCode);
    void OnRewardedAdFailedToDisplayEvent(const std::string& adUnitId, int errorCode);
    void OnRewardedAdDisplayedEvent(const std::string& adUnitId);
    void OnRewardedAdClickedEvent(const std::string& adUnitId);
    void OnRewardedAdReceivedRewardEvent(const std::string& adUnitId, const MaxSdkBase::Reward& reward);
    void OnRewardedAdDismissedEvent(const std::string& adUnitId);

protected:
    void Update() override;

private:
    void FinishReward(bool result);
    static void SetTempMute(bool active);
};

}  // namespace Client::Framework::Ads
