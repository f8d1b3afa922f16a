/*
 * Turns the ad service's events into states that a frame step acts on. The event handlers mostly
 * record what happened; Update requests the ads once the service has answered, retries rewarded
 * videos and hands out their results. Interstitial callbacks do not wait for Update: they run
 * straight from the event, the resume or the show call. Each kind of ad has one current object,
 * and a handler drops events whose id is not that object's. Initialize has to come first, since no
 * ad is requested before step reaches Initialized.
 */
#include "Client/Framework/Ads/AdMob.h"

#include <algorithm>

#include "Client/Framework/Vender/CoroutineCommon.h"
#include "engine/core/settings.h"

namespace Client::Framework::Ads {

using Engine::AdEvent;
using Engine::AdEventType;

namespace {
const char* TrueFalse(bool b) { return b ? "True" : "False"; }
// Seconds a close without a reward is held back before it is answered with false, leaving room for
// a reward event that arrives after the close.
constexpr float kFailedCloseWait = 0.1f;
// Upper bound applied before the float width is cast to int, since casting a float outside the
// range of int is undefined.
constexpr int kMaxBannerWidth = 100000;
}  // namespace

AdMob::AdMob()
    : AppID(Engine::Settings::Get("AdMob.AppID", "")),
      BannerID(Engine::Settings::Get("AdMob.BannerID", "")),
      InterstitialID(Engine::Settings::Get("AdMob.InterstitialID", "")),
      RewardID(Engine::Settings::Get("AdMob.RewardID", "")),
      BigBannerID(Engine::Settings::Get("AdMob.BigBannerID", "")) {}

// The listener holds a Ref and not the bare pointer, because the ad service may raise an event
// after this component has gone; the event is then dropped.
Engine::AdListener AdMob::Forward(void (AdMob::*handler)(const AdEvent&)) {
    Engine::Ref<AdMob> self(this);
    return [self, handler](const AdEvent& e) {
        if (AdMob* admob = self.Get()) (admob->*handler)(e);
    };
}

// ---- Start-up -----------------------------------------------------------------

void AdMob::Initialize() {
    Engine::Log::Info("AdMob.Initialize");
    if (initilaized) return;
    // Set before the service is called, so that an answer given inside the call is not
    // overwritten. The answer itself only moves step on; the ads are requested by the next Update.
    step = Step::Initializing;
    Engine::Ref<AdMob> self(this);
    Engine::Ads::Get().Initialize([self](const std::vector<Engine::AdapterStatus>& adapters) {
        for (const auto& adapter : adapters)
            Engine::Log::Info(adapter.ready ? "Adapter: " + adapter.name + " is initialized." : "Adapter: " + adapter.name + " not ready.");
        if (AdMob* admob = self.Get()) admob->step = Step::Initialized;
    });
    // Means that the service has been asked, not that it has answered: a second Initialize returns
    // early from here on, while step tells whether the answer has come.
    initilaized = true;
}

void AdMob::Update() {
    const float dt = Engine::Time::DeltaTime();
    switch (step) {
        case Step::Initialized:
            RequestBanner();
            RequestBigBanner();
            RequestInterstitial();
            // A video asked for before now still gets its answer first; a
            // new one is requested with it.
            if (rewardState != RewardState::SuccessClose && rewardState != RewardState::FailedClose) RequestRewardBasedVideo();
            step = Step::Ready;
            break;
        case Step::Ready:
            // Runs down only in Ready and may end slightly below zero, which is why
            // ShowInterstitial tests for greater than zero.
            if (interstitialTimer > 0) interstitialTimer -= dt;
            // With no video and none loading, a new request goes out every 10 seconds: at 0.5 s a
            // frame, on the 20th frame. In the other states the time does not count, and
            // StepRewardResult acts only if an answer is due.
            if (rewardState == RewardState::None || rewardState == RewardState::LoadFailed) {
                interval += dt;
                if (interval >= ReloadInterval) {
                    interval = 0;
                    RequestRewardBasedVideo();
                }
            } else {
                StepRewardResult();
            }
            break;
        // A ShowReward made before the service has answered still needs its false, so the result
        // step runs here too.
        case Step::Initializing: StepRewardResult(); break;
    }
}

void AdMob::OnApplicationPause(bool paused) {
    // Back from a pause while an interstitial showed: that counts as its close.
    if (!paused && interstitialState == InterstitialState::Showing) ReLoadAdMobInterstitial();
}

// ---- Banners ------------------------------------------------------------------

void AdMob::RequestBanner() {
    if (banner) banner.Destroy();
    auto& ads = Engine::Ads::Get();
    float scale = ads.ScaleFactor();
    // Written as a negated test so that NaN is caught as well as zero and negative values; the
    // division below then has a usable scale.
    if (!(scale > 0)) scale = 1;
    const Engine::Rect safeArea = ads.SafeArea();
    const float screenWidth = safeArea.width > 0 ? safeArea.width : static_cast<float>(Engine::Screen::Width());
    // From pixels to the density-independent width that the adaptive size takes: 1080 pixels at a
    // scale of 3 give 360.
    const int width = static_cast<int>(std::clamp(screenWidth / scale, 0.0f, static_cast<float>(kMaxBannerWidth)));
    banner = Engine::BannerView::Create(BannerID, Engine::AdSize::AnchoredAdaptive(width), Engine::BannerPosition::Bottom,
                                        Forward(&AdMob::OnBannerEvent));
    banner.Load();
}

void AdMob::OnBannerEvent(const AdEvent& e) {
    if (!banner || e.ad != banner.Id()) return;
    if (e.type == AdEventType::Loaded) ShowBanner(true);
}

void AdMob::RequestBigBanner() {
    Engine::Log::Info("RequestBigBanner");
    if (bigBanner) bigBanner.Destroy();
    bigBanner = Engine::BannerView::Create(BigBannerID, Engine::AdSize::MediumRectangle(), Engine::BannerPosition::Center,
                                           Forward(&AdMob::OnBigBannerEvent));
    bigBanner.Load();
}

void AdMob::OnBigBannerEvent(const AdEvent& e) {
    if (!bigBanner || e.ad != bigBanner.Id()) return;
    if (e.type == AdEventType::Loaded) {
        Engine::Log::Info("bigBanner.OnAdLoaded");
        bigBanner.Hide();   // hidden until ShowBigBanner(true)
    } else if (e.type == AdEventType::FailedToLoad) {
        Engine::Log::Info("bigBanner.OnAdFailedToLoad:" + e.message);
    }
}

void AdMob::ShowBanner(bool active) {
    if (!initilaized || !banner) return;
    active ? banner.Show() : banner.Hide();
}

void AdMob::ShowBigBanner(bool active) {
    if (!initilaized || !bigBanner) return;
    Engine::Log::Info(std::string("AdMob.ShowBigBanner:") + TrueFalse(active));
    if (active) {
        Engine::Log::Info("bigBanner.Show()");
        bigBanner.Show();
    } else {
        Engine::Log::Info("bigBanner.Hide()");
        bigBanner.Hide();
    }
}

// ---- Interstitial ---------------------------------------------------------------

void AdMob::RequestInterstitial() {
    Engine::Log::Info("AdMob.RequestInterstitial");
    interstitial = Engine::InterstitialAd::Create(InterstitialID, Forward(&AdMob::OnInterstitialEvent));
    // Set before Load, so that a result reported during the call is not overwritten by Loading.
    interstitialState = InterstitialState::Loading;
    interstitial.Load();
}

void AdMob::OnInterstitialEvent(const AdEvent& e) {
    if (!interstitial || e.ad != interstitial.Id()) return;
    switch (e.type) {
        case AdEventType::FailedToLoad:
            Engine::Log::Info("OnAdFailedToLoad:" + e.message);
            interstitialState = InterstitialState::LoadFailed;
            break;
        case AdEventType::Loaded:
            Engine::Log::Info("OnAdLoaded:");
            interstitialState = InterstitialState::Loaded;
            break;
        case AdEventType::Closed:
            Engine::Log::Info("AdMob Close Interstitial!!!!");
            ReLoadAdMobInterstitial();
            break;
        case AdEventType::FailedToShow:
            // No close will come: without this the wrapper would stay in
            // Showing, ignoring every later show, and the caller unanswered.
            Engine::Log::Info("AdMob Interstitial failed to show:" + e.message);
            if (interstitialState == InterstitialState::Showing) ReLoadAdMobInterstitial();
            break;
        default: break;
    }
}

// Ends the current show. The new request comes before the callback, so a caller that shows again
// from inside it meets Loading and not Showing, which would ignore the call. The callback is moved
// out and the member cleared first, so one stored during the call survives.
void AdMob::ReLoadAdMobInterstitial() {
    Engine::Log::Info("ReLoadAdMobInterstitial");
    interstitial.Destroy();
    RequestInterstitial();
    auto onClosed = std::move(onInterstitialClosed);
    onInterstitialClosed = nullptr;
    if (onClosed) onClosed();
}

void AdMob::ShowInterstitial(std::function<void()> onClosed, bool force) {
    if (interstitialState == InterstitialState::Showing) return;
    // A non-forced show sets the timer to 60: another one 20 s later finds 40 left and is called
    // back without an ad, while one after 61 s may show.
    if ((!force && interstitialTimer > 0) || !initilaized) {
        if (onClosed) onClosed();
        return;
    }
    if (interstitial && interstitial.IsLoaded()) {
        // The callback and the state are in place before Show, so an event raised during that call
        // finds both.
        onInterstitialClosed = std::move(onClosed);
        interstitialState = InterstitialState::Showing;
        if (!force) interstitialTimer = InterstitialInterval;
        interstitial.Show();
        return;
    }
    if (onClosed) onClosed();
}

// ---- Rewarded video -------------------------------------------------------------

bool AdMob::IsRewardReady() const { return _rewardedAd && _rewardedAd.IsLoaded(); }

bool AdMob::IsRewardShow() const {
    return rewardState == RewardState::Playing || rewardState == RewardState::PlaySuccess || rewardState == RewardState::PlayFailed;
}

void AdMob::RequestRewardBasedVideo() {
    if (_rewardedAd) _rewardedAd.Destroy();
    _rewardedAd = Engine::RewardedAd::Create(RewardID, Forward(&AdMob::OnRewardEvent));
    rewardState = RewardState::Loading;
    interval = 0;
    Engine::Log::Info("AdMob.RequestRewardBasedVideo");
    _rewardedAd.Load();
}

void AdMob::ShowReward(std::function<void(bool)> onFinished) {
    // The video is over but its caller has not been told yet. Accepting a new request now would
    // replace the stored callback, and the first caller would never hear.
    const bool answerDue = rewardState == RewardState::SuccessClose || rewardState == RewardState::FailedClose;
    if (IsRewardShow() || answerDue) {
        // The video under way keeps its caller; this one hears no.
        Engine::Log::Info("AdMob.ShowReward: a rewarded video is under way");
        // Put off by a frame, so the refused caller is not called back from within its own call.
        Vender::CoroutineCommon::CallWaitForOneFrame([onFinished = std::move(onFinished)] {
            if (onFinished) onFinished(false);
        });
        return;
    }
    failedInterval = 0;
    onRewardFinished = std::move(onFinished);
    // Nothing to play: the state cannot be PlaySuccess here, so RewardClosed makes it FailedClose
    // and the frame step answers false.
    if (!IsRewardReady()) {
        RewardClosed();   // false by the 0.1 s path
        return;
    }
    rewardState = RewardState::Playing;
    Engine::Log::Info("AdMob.ShowReward: show");
    _rewardedAd.Show();
}

// Only marks the answer as due; StepRewardResult gives it in a later Update. Any state other than
// PlaySuccess counts as closed without the reward.
void AdMob::RewardClosed() {
    rewardState = rewardState == RewardState::PlaySuccess ? RewardState::SuccessClose : RewardState::FailedClose;
}

void AdMob::StepRewardResult() {
    if (rewardState == RewardState::SuccessClose) {
        DeliverReward(true);
    } else if (rewardState == RewardState::FailedClose) {
        failedInterval += Engine::Time::DeltaTime();
        // At 0.04 s a frame the sum goes 0.04, 0.08, 0.12, so false is delivered on the third
        // frame. A reward event before that turns the state to SuccessClose, and the next step
        // delivers true.
        if (failedInterval > kFailedCloseWait) DeliverReward(false);
    }
}

// Frees the wrapper before it calls back. The callback is taken out first, because the caller may
// ask for another video inside it and store a new one. Before Ready no video is requested; the
// state returns to None and the Initialized step makes the first request.
void AdMob::DeliverReward(bool result) {
    auto onFinished = std::move(onRewardFinished);
    onRewardFinished = nullptr;
    // The next video first, so a caller that asks again at once finds the
    // wrapper free.
    if (step == Step::Ready)
        RequestRewardBasedVideo();
    else
        rewardState = RewardState::None;
    if (onFinished) onFinished(result);
}

void AdMob::OnRewardEvent(const AdEvent& e) {
    if (!_rewardedAd || e.ad != _rewardedAd.Id()) return;
    const bool answerDue = rewardState == RewardState::SuccessClose || rewardState == RewardState::FailedClose;
    switch (e.type) {
        case AdEventType::Loaded:
            Engine::Log::Info("HandleRewardBasedVideoLoaded event received");
            // A load that ends while an answer is due leaves it due.
            if (!answerDue) rewardState = RewardState::Loaded;
            break;
        case AdEventType::FailedToLoad:
            Engine::Log::Info("HandleRewardBasedVideoFailedToLoad event received with message: " + e.message);
            // The due answer outranks the failed load: overwriting FailedClose here would leave
            // the caller without a reply. DeliverReward requests a new video anyway.
            if (!answerDue) rewardState = RewardState::LoadFailed;
            break;
        case AdEventType::FailedToShow:
            Engine::Log::Info("HandleRewardedAdFailedToShow event received with message: " + e.message);
            // Starts the short wait afresh, so this failure is answered through the same path as a
            // close without the reward.
            failedInterval = 0;
            rewardState = RewardState::FailedClose;
            break;
        case AdEventType::Opened:
            Engine::Log::Info("HandleRewardBasedVideoOpened event received");
            rewardState = RewardState::Playing;
            break;
        case AdEventType::RewardEarned:
            Engine::Log::Info("HandleRewardBasedVideoRewarded event received");
            // Handles both orders of events. Reward then close goes PlaySuccess, then SuccessClose
            // through RewardClosed. Close then reward finds FailedClose still waiting and turns it
            // straight into SuccessClose, as no second close will come.
            rewardState = rewardState == RewardState::FailedClose ? RewardState::SuccessClose : RewardState::PlaySuccess;
            break;
        case AdEventType::Closed:
            Engine::Log::Info("HandleRewardBasedVideoClosed event received");
            RewardClosed();
            break;
    }
}

}  // namespace Client::Framework::Ads
