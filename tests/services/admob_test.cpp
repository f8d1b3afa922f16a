// The ad wrapper against the scriptable ad form: start-up requests, banners,
// interstitial pacing and rewarded-video answers.
#include <optional>

#include "Client/Framework/Ads/AdMob.h"
#include "tests/services/services_fixture.h"

namespace ServicesTest {
namespace {

using Client::Framework::Ads::AdMob;
using Engine::AdEventType;
using Engine::AdId;
using Kind = FakeAds::Kind;

// Ready() leaves the wrapper with its four ads requested and none loaded; the tests then raise
// events on the fake service and look at the operations it recorded. Interstitial() and Rewarded()
// look up the newest ad at each call, so their result changes once an ad is replaced. A test that
// needs the old ad must keep its id beforehand.
class AdMobTest : public ServicesFixture {
protected:
    // Initialize, the service's answer, and the frame step that requests the ads.
    AdMob* Ready() {
        AdMob* admob = AdMob::Instance();
        admob->Initialize();
        ads->CompleteInitialize();
        h.Step(2);
        EXPECT_EQ(admob->step, AdMob::Step::Ready);
        return admob;
    }
    // The loop does not stop at the first match, so the newest banner at that position wins; 0
    // means there is none.
    AdId Banner(Engine::BannerPosition position) const {
        AdId found = 0;
        for (const auto& call : ads->calls)
            if (const auto* ad = ads->Find(call.ad); ad && ad->kind == Kind::Banner && ad->position == position) found = call.ad;
        return found;
    }
    AdId Interstitial() const { return ads->Latest(Kind::Interstitial); }
    AdId Rewarded() const { return ads->Latest(Kind::Rewarded); }
    // Raises the event and delivers it.
    void Raise(AdId ad, AdEventType type) {
        // Delivery happens in the step, so a test that wants several events before the next frame
        // calls ads->Raise directly.
        ads->Raise(ad, type, "message");
        h.Step();
    }
    // Reads the recorded operations, not the present state, so it stays true after the ad is
    // closed and destroyed.
    bool Showed(AdId ad) const {
        const auto ops = ads->Ops(ad);
        return std::find(ops.begin(), ops.end(), "Show") != ops.end();
    }
};

TEST_F(AdMobTest, TheFirstStepAfterTheAnswerRequestsEveryAdAndTheBannerFitsTheSafeAreaInUnits) {
    struct Case {
        float scale;
        float safeWidth;
        int width;
    };
    // The width is the safe width divided by the scale: 640 / 2 = 320 and 600 / 1.5 = 400. A safe
    // width of 0 gives the same 320 as the full 640, and a scale of 0 or -3 counts as 1, giving
    // 640.
    for (const Case& c : {Case{2, 640, 320}, Case{2, 0, 320}, Case{0, 640, 640}, Case{-3, 640, 640}, Case{1.5f, 600, 400}}) {
        SCOPED_TRACE(c.scale);
        // Each case needs a new wrapper, and the instance goes with the world, so it is fetched
        // again after the reset.
        Engine::World::Reset();
        ads = FakeAds::Install();
        ads->scaleFactor = c.scale;
        ads->safeArea = {0, 0, c.safeWidth, 1136};
        AdMob* admob = AdMob::Instance();
        admob->Initialize();
        h.Step(3);
        EXPECT_TRUE(ads->calls.empty());   // nothing before the service has answered
        ads->CompleteInitialize();
        h.Step(2);
        const AdId bar = Banner(Engine::BannerPosition::Bottom);
        ASSERT_NE(bar, 0u);
        EXPECT_EQ(ads->Find(bar)->size.width, c.width);
        EXPECT_EQ(ads->Find(Banner(Engine::BannerPosition::Center))->size, Engine::AdSize::MediumRectangle());
        // Made in this order, each loaded at once.
        std::vector<Kind> kinds;
        for (const auto& call : ads->calls)
            if (call.op == "Create") kinds.push_back(ads->Find(call.ad)->kind);
        EXPECT_EQ(kinds, (std::vector<Kind>{Kind::Banner, Kind::Banner, Kind::Interstitial, Kind::Rewarded}));
        for (const auto& call : ads->calls)
            if (call.op == "Create") {
                EXPECT_EQ(ads->Ops(call.ad), (std::vector<std::string>{"Create", "Load"}));
            }
        EXPECT_EQ(admob->interstitialState, AdMob::InterstitialState::Loading);
        EXPECT_EQ(admob->rewardState, AdMob::RewardState::Loading);
    }
}

TEST_F(AdMobTest, TheBottomBannerShowsItselfOnLoadAndTheBigBannerHidesItselfOnEveryLoad) {
    AdMob* before = AdMob::Instance();
    before->ShowBanner(true);   // before Initialize: nothing
    before->ShowBigBanner(true);
    EXPECT_TRUE(ads->calls.empty());

    AdMob* admob = Ready();
    const AdId bar = Banner(Engine::BannerPosition::Bottom);
    const AdId big = Banner(Engine::BannerPosition::Center);
    // The request to hide does not outlast the load: the bar is shown all the same.
    admob->ShowBanner(false);   // the scene hid it before it loaded
    Raise(bar, AdEventType::Loaded);
    EXPECT_TRUE(ads->Find(bar)->shown);

    // Asking before the load has no lasting effect either, as the load hides the banner. It stays
    // up only when asked for after a load, and then until the next refresh.
    admob->ShowBigBanner(true);
    Raise(big, AdEventType::Loaded);
    EXPECT_FALSE(ads->Find(big)->shown);
    admob->ShowBigBanner(true);
    EXPECT_TRUE(ads->Find(big)->shown);
    Raise(big, AdEventType::Loaded);   // a refresh
    EXPECT_FALSE(ads->Find(big)->shown);
    EXPECT_TRUE(log.Contains("bigBanner.OnAdLoaded"));
    admob->ShowBigBanner(false);
    EXPECT_TRUE(log.Contains("AdMob.ShowBigBanner:False"));
}

TEST_F(AdMobTest, InterstitialsArePacedAtOnePerMinuteAndAForcedShowKeepsTheTimer) {
    AdMob* admob = Ready();
    int closed = 0;
    auto onClosed = [&closed] { ++closed; };
    Raise(Interstitial(), AdEventType::Loaded);
    ASSERT_TRUE(admob->IsInterstitialReady());

    const AdId first = Interstitial();
    // The first show does not have to wait out a minute.
    admob->ShowInterstitial(onClosed, false);   // 0 s: shows
    EXPECT_TRUE(Showed(first));
    EXPECT_TRUE(admob->IsInterstitialShow());
    EXPECT_EQ(closed, 0);
    // This callback is dropped, not kept for later: the close below raises the count to 1, not 2.
    admob->ShowInterstitial(onClosed, true);    // while one shows: nothing at all
    EXPECT_EQ(closed, 0);
    Raise(first, AdEventType::Closed);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(ads->Ops(first).back(), "Destroy");
    EXPECT_NE(Interstitial(), first);           // requested anew
    // With no ad loaded the callback runs inside the call, so the game can go on without waiting
    // for one.
    admob->ShowInterstitial(onClosed, false);   // still loading: at once
    EXPECT_EQ(closed, 2);
    Raise(Interstitial(), AdEventType::Loaded);

    h.StepSeconds(30);
    // An ad is loaded but the minute is not over, so the callback runs and the ad is kept for the
    // next show.
    admob->ShowInterstitial(onClosed, false);   // 30 s: the pause runs, at once
    EXPECT_EQ(closed, 3);
    EXPECT_FALSE(Showed(Interstitial()));
    const float timer = admob->interstitialTimer;
    // No frame passes between the two readings of the timer, so they can be compared exactly.
    admob->ShowInterstitial(onClosed, true);    // forced: shows, the timer stays
    EXPECT_TRUE(Showed(Interstitial()));
    EXPECT_EQ(admob->interstitialTimer, timer);
    Raise(Interstitial(), AdEventType::Closed);
    EXPECT_EQ(closed, 4);
    Raise(Interstitial(), AdEventType::Loaded);

    h.StepSeconds(30);
    // The minute counts from the first show. Had the forced one restarted it, only about 30 s
    // would have passed, and this call would run the callback instead of showing.
    admob->ShowInterstitial(onClosed, false);   // 60 s: shows again
    EXPECT_TRUE(Showed(Interstitial()));
    EXPECT_EQ(closed, 4);
}

TEST_F(AdMobTest, AResumeWhileShowingCountsAsTheCloseAndTheLateCloseIsIgnored) {
    AdMob* admob = Ready();
    int closed = 0;
    Raise(Interstitial(), AdEventType::Loaded);
    const AdId shown = Interstitial();
    admob->ShowInterstitial([&closed] { ++closed; }, false);
    Engine::World::Get().SetPaused(true);
    EXPECT_EQ(closed, 0);
    // The callback runs inside the resume itself, with no frame step.
    Engine::World::Get().SetPaused(false);
    EXPECT_EQ(closed, 1);
    const AdId fresh = Interstitial();
    EXPECT_NE(fresh, shown);
    // The event names an ad that has been replaced. Taken as the new ad's close, it would call
    // back a second time and throw away the request under way.
    Raise(shown, AdEventType::Closed);   // the old ad's close arrives late
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(Interstitial(), fresh);
    EXPECT_EQ(admob->interstitialState, AdMob::InterstitialState::Loading);
}

TEST_F(AdMobTest, AnInterstitialThatFailsToShowCallsBackAndFreesTheWrapper) {
    AdMob* admob = Ready();
    int closed = 0;
    Raise(Interstitial(), AdEventType::Loaded);
    admob->ShowInterstitial([&closed] { ++closed; }, true);
    Raise(Interstitial(), AdEventType::FailedToShow);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(admob->IsInterstitialShow());
    // The failure has led to a new request, so this raises the event on the replacement, not on
    // the ad that failed.
    Raise(Interstitial(), AdEventType::Loaded);
    admob->ShowInterstitial([&closed] { ++closed; }, true);
    EXPECT_TRUE(admob->IsInterstitialShow());
}

TEST_F(AdMobTest, RewardAnswers) {
    struct Case {
        const char* name;
        bool ready;                                  // Ready() first
        bool load;                                   // the video loads
        std::vector<std::pair<int, AdEventType>> after;   // events raised after ShowReward, each that many frames after the last
        bool result;
        float minSeconds;                            // the answer comes no sooner
    };
    using E = AdEventType;
    // A close without a reward is answered false only after 0.1 s, because the reward may come
    // after the close. In the first row it comes 3 frames, 0.05 s, later and still turns the
    // answer to true. The rows that cannot show a video wait the same 0.1 s.
    const Case cases[] = {
        {"close, then the reward 0.05 s later", true, true, {{0, E::Opened}, {1, E::Closed}, {3, E::RewardEarned}}, true, 0.05f},
        {"reward then close", true, true, {{0, E::Opened}, {1, E::RewardEarned}, {1, E::Closed}}, true, 0.03f},
        {"close alone", true, true, {{0, E::Opened}, {1, E::Closed}}, false, 0.1f},
        {"nothing loaded", true, false, {}, false, 0.1f},
        {"before Ready", false, false, {}, false, 0.1f},
        {"fails to show", true, true, {{0, E::FailedToShow}}, false, 0.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows must not share a wrapper: a video or a timer left from one would disturb the
        // next.
        Engine::World::Reset();
        ads = FakeAds::Install();
        AdMob* admob = c.ready ? Ready() : AdMob::Instance();
        if (c.load) Raise(Rewarded(), E::Loaded);
        const AdId video = Rewarded();
        std::optional<bool> result;
        int answers = 0;
        admob->ShowReward([&](bool r) {
            result = r;
            ++answers;
        });
        // The video is shown exactly when it was loaded.
        EXPECT_EQ(c.load, Showed(video));
        const float start = Engine::Time::TimeSinceStart();
        for (const auto& [frames, e] : c.after) {
            h.Step(frames);
            // Checked before each event, so an answer that came too early is caught at the step
            // that caused it.
            ASSERT_FALSE(result.has_value());
            ads->Raise(video, e);
        }
        float took = Engine::Time::TimeSinceStart() - start;
        // Waits at most 60 frames, one second, so a missing answer fails the test instead of
        // hanging it.
        for (int i = 0; i < 60 && !result; ++i) {
            h.Step();
            took = Engine::Time::TimeSinceStart() - start;
        }
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(*result, c.result);
        // The small addition absorbs float rounding. The upper bound allows a tenth of a second
        // beyond the minimum.
        EXPECT_GT(took + 1e-4f, c.minSeconds);
        EXPECT_LT(took, c.minSeconds + 0.1f);
        // Another half second gives a leftover timer the chance to answer twice.
        h.Step(30);
        EXPECT_EQ(answers, 1);
        if (c.ready) {
            EXPECT_NE(Rewarded(), video);   // requested anew after the answer
            EXPECT_EQ(admob->rewardState, AdMob::RewardState::Loading);
        }
    }
}

TEST_F(AdMobTest, AShowRewardWhileAVideoPlaysHearsNoAndLeavesThePlayingOneAlone) {
    AdMob* admob = Ready();
    Raise(Rewarded(), AdEventType::Loaded);
    std::vector<std::pair<int, bool>> answers;
    admob->ShowReward([&](bool r) { answers.emplace_back(1, r); });
    Raise(Rewarded(), AdEventType::Opened);
    const AdId playing = Rewarded();
    // The second caller must not take the place of the first, whose callback still has to hear
    // about the playing video.
    admob->ShowReward([&](bool r) { answers.emplace_back(2, r); });
    h.Step();
    EXPECT_EQ(answers, (std::vector<std::pair<int, bool>>{{2, false}}));
    EXPECT_EQ(Rewarded(), playing);
    EXPECT_EQ(ads->Ops(playing), (std::vector<std::string>{"Create", "Load", "Show"}));
    // Both events are raised before a frame runs, and the answer goes to the first caller.
    ads->Raise(playing, AdEventType::RewardEarned);
    ads->Raise(playing, AdEventType::Closed);
    h.Step(2);
    EXPECT_EQ(answers, (std::vector<std::pair<int, bool>>{{2, false}, {1, true}}));
}

TEST_F(AdMobTest, AFailingVideoIsTriedAgainEveryTenSeconds) {
    AdMob* admob = Ready();
    const AdId first = Rewarded();
    Raise(first, AdEventType::FailedToLoad);
    EXPECT_EQ(admob->rewardState, AdMob::RewardState::LoadFailed);
    // 9.9 s is still inside the wait; the further 0.15 s carries it past ten.
    h.StepSeconds(9.9f);
    EXPECT_EQ(Rewarded(), first);
    h.StepSeconds(0.15f);
    const AdId second = Rewarded();
    EXPECT_NE(second, first);
    // A second failure starts a full new wait, so the attempts keep their distance.
    Raise(second, AdEventType::FailedToLoad);
    h.StepSeconds(9.9f);
    EXPECT_EQ(Rewarded(), second);
    h.StepSeconds(0.15f);
    EXPECT_NE(Rewarded(), second);
    // The request at start-up and two retries.
    EXPECT_EQ(ads->Made(Kind::Rewarded), 3);
}

TEST_F(AdMobTest, EventsOfAReplacedOrDestroyedAdAreIgnored) {
    AdMob* admob = Ready();
    const AdId oldVideo = Rewarded();
    Raise(oldVideo, AdEventType::FailedToLoad);
    h.StepSeconds(10.1f);   // replaced by a new request
    ASSERT_NE(Rewarded(), oldVideo);
    // Without a check of the ad's id these would mark the new video as ready, or rewarded, while
    // it is still loading.
    Raise(oldVideo, AdEventType::Loaded);
    Raise(oldVideo, AdEventType::RewardEarned);
    EXPECT_EQ(admob->rewardState, AdMob::RewardState::Loading);
    EXPECT_TRUE(ads->Find(oldVideo)->destroyed);

    const AdId oldInterstitial = Interstitial();
    Raise(oldInterstitial, AdEventType::Loaded);
    // An empty callback is allowed: the close below has nothing to call and still requests the
    // next ad.
    admob->ShowInterstitial({}, true);
    Raise(oldInterstitial, AdEventType::Closed);
    ASSERT_NE(Interstitial(), oldInterstitial);
    Raise(oldInterstitial, AdEventType::Loaded);
    EXPECT_EQ(admob->interstitialState, AdMob::InterstitialState::Loading);
}

}  // namespace
}  // namespace ServicesTest
