#pragma once
// The ad wrapper: a bottom banner, a big banner (300 x 250, centre),
// interstitials paced at one per 60 seconds and rewarded videos. Callers ask
// whether an ad is ready, ask for one and get a callback; the wrapper
// advances its own state once a frame, on the scaled frame time.
//
// The ad unit ids are the settings "AdMob.AppID", "AdMob.BannerID",
// "AdMob.InterstitialID", "AdMob.RewardID" and "AdMob.BigBannerID" (empty
// unless set). Events of an ad object that has been replaced or destroyed
// are ignored.
//
// Rewarded videos: ShowReward answers once, through the frame step: true a
// frame after the video closed with the reward earned (also when the reward
// event follows the close within 0.1 s), false a little over 0.1 s after it
// closed without one, was not loaded, failed to show, or was asked for
// before the wrapper was ready; a new video is requested after each answer.
// A ShowReward while a video plays or an answer is due gets false on the
// next frame and changes nothing else.
//
// Interstitials: ShowInterstitial(onClosed, force) shows a loaded one and
// calls onClosed once it has closed (or failed to show, or the application
// came back from a pause while it showed); when none can be shown it calls
// back at once; while one is showing it is ignored. A show that is not
// forced starts the 60 s pause during which other non-forced shows call
// back at once; a forced show neither waits for it nor restarts it.

#include <functional>
#include <string>

#include "Client/Framework/Core/Singletons.h"
#include "engine/platform/ads.h"

namespace Client::Framework::Ads {

class AdMob : public Core::GameSingleton<AdMob> {
    ENGINE_COMPONENT(AdMob, "Client.Framework.Ads.AdMob")

public:
    enum class Step { Initializing = 0, Initialized = 1, Ready = 2 };
    enum class InterstitialState { None = 0, Loading = 1, Loaded = 2, Showing = 3, LoadFailed = 4 };
    enum class RewardState {
        None = 0, Initalised = 1, Loading = 2, LoadFailed = 3, Loaded = 4, Playing = 5, PlaySuccess = 6,
        PlayFailed = 7, SuccessClose = 8, FailedClose = 9, Finished = 10,
    };

    AdMob();

    std::string AppID;
    std::string BannerID;
    std::string InterstitialID;
    std::string RewardID;
    std::string BigBannerID;

    std::function<void()> onInterstitialClosed;
    bool initilaized = false;
    InterstitialState interstitialState = InterstitialState::None;
    static constexpr float InterstitialInterval = 60.0f;
    float interstitialTimer = 0;
    RewardState rewardState = RewardState::None;
    Engine::RewardedAd _rewardedAd;
    static constexpr int RewardInterval = 180;   // not used
    static constexpr float ReloadInterval = 10.0f;
    float interval = 0;          // seconds without a rewarded video
    float failedInterval = 0;    // seconds since a close without the reward
    std::function<void(bool)> onRewardFinished;
    Step step = Step::Initializing;
    Engine::BannerView banner;
    Engine::BannerView bigBanner;
    Engine::InterstitialAd interstitial;

    // Starts the ad service once; the first frame step after it has
    // answered requests every ad.
    void Initialize() override;

    void ShowBanner(bool active);
    void ShowBigBanner(bool active);
    bool IsInterstitialReady() const { return interstitialState == InterstitialState::Loaded; }
    bool IsInterstitialShow() const { return interstitialState == InterstitialState::Showing; }
    void ShowInterstitial(std::function<void()> onClosed, bool force);
    bool IsRewardReady() const;
    bool IsRewardShow() const;
    void ShowReward(std::function<void(bool)> onFinished);
    void MediationTest() {}

protected:
    void Update() override;
    void OnApplicationPause(bool paused) override;

private:
    void RequestBanner();
    void RequestBigBanner();
    void RequestInterstitial();
    void ReLoadAdMobInterstitial();
    void RequestRewardBasedVideo();
    void StepRewardResult();
    void DeliverReward(bool result);
    void RewardClosed();

    void OnBannerEvent(const Engine::AdEvent& e);
    void OnBigBannerEvent(const Engine::AdEvent& e);
    void OnInterstitialEvent(const Engine::AdEvent& e);
    void OnRewardEvent(const Engine::AdEvent& e);
    // The ad's events, forwarded while this wrapper exists.
    Engine::AdListener Forward(void (AdMob::*handler)(const Engine::AdEvent&));
};

}  // namespace Client::Framework::Ads
