// The desktop ads form as the player sees it: drawn offscreen with the real
// font on its own canvas above the game's, taps through the event system.
#include <optional>

#include "engine/platform/ads.h"
#include "tests/platform/overlay_fixture.h"

namespace PlatformTest {
namespace {

using Engine::AdEvent;
using Engine::AdEventType;

class DesktopAdsTest : public OverlayFixture {
protected:
    void SetUp() override {
        OverlayFixture::SetUp();
        Engine::Ads::Use(Engine::MakeDesktopAds());
    }

    // Records the ad's events.
    Engine::AdListener Record() {
        return [this](const AdEvent& e) { events.push_back(e.type); };
    }
    static Engine::AdsService& Ads() { return Engine::Ads::Get(); }
    static Engine::GameObject* AdPart(const std::string& name) { return Part("DesktopAds", name); }
    static std::string CountdownText() {
        Engine::GameObject* go = AdPart("Countdown");
        return go ? go->GetComponent<Engine::Text>()->GetText() : "<none>";
    }
    // Loads an ad and steps until its load has ended.
    void LoadNow(Engine::AdId ad) {
        Ads().Load(ad);
        h.StepSeconds(0.6f);
    }

    std::vector<AdEventType> events;
};

TEST_F(DesktopAdsTest, LoadsEndAfterHalfASecondOfRealTimeAndFailWithoutFill) {
    EXPECT_EQ(Ads().ScaleFactor(), 2.0f);   // 640 pixels wide
    const Engine::AdId ad = Ads().CreateInterstitial("unit", Record());
    Ads().Load(ad);
    Engine::Time::SetTimeScale(0);   // real time: a paused game still loads ads
    h.StepSeconds(0.45f);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(Ads().IsLoaded(ad));
    h.StepSeconds(0.1f);
    EXPECT_EQ(events, std::vector<AdEventType>{AdEventType::Loaded});
    EXPECT_TRUE(Ads().IsLoaded(ad));

    ScopedSetting noFill("KANAGRID_DESKTOPADFILL", "0");
    events.clear();
    const Engine::AdId other = Ads().CreateRewarded("unit", Record());
    LoadNow(other);
    EXPECT_EQ(events, std::vector<AdEventType>{AdEventType::FailedToLoad});
    EXPECT_FALSE(Ads().IsLoaded(other));
}

TEST_F(DesktopAdsTest, BannersShowOnceLoadedAndShownAndDrawAsBarAndPanel) {
    ASSERT_TRUE(Engine::Fonts::Available());
    const Engine::AdId bar = Ads().CreateBanner("b", Engine::AdSize::AnchoredAdaptive(320), Engine::BannerPosition::Bottom, Record());
    const Engine::AdId panel = Ads().CreateBanner("c", Engine::AdSize::MediumRectangle(), Engine::BannerPosition::Center, Record());
    Ads().Show(bar);
    LoadNow(bar);
    LoadNow(panel);   // loaded but never shown
    EXPECT_NE(AdPart("Banner"), nullptr);
    EXPECT_EQ(AdPart("BigBanner"), nullptr);
    Ads().Show(panel);
    h.Step();
    Save("ads_banners.png");

    // The bar: 640 x 100 at the bottom, light, with its label in the middle.
    const Engine::Rect barRect = AdPart("Banner")->GetTransformAs<Engine::RectTransform>()->ScreenRect();
    EXPECT_EQ(barRect, (Engine::Rect{0, 0, 640, 100}));
    EXPECT_GT(InkIn({200, 30, 240, 40}, 120), 80);
    EXPECT_GT(At(20, 50).b, 220);                 // light fill, bluish grey
    EXPECT_LT(At(20, 50).r, At(20, 50).b);
    // The panel: 600 x 500 in the centre.
    const Engine::Rect panelRect = AdPart("BigBanner")->GetTransformAs<Engine::RectTransform>()->ScreenRect();
    EXPECT_EQ(panelRect, (Engine::Rect{20, 318, 600, 500}));
    EXPECT_GT(InkIn({170, 570, 300, 50}, 120), 150);
    EXPECT_GT(At(40, 400).b, 220);
    EXPECT_EQ(At(10, 400), Engine::Color32(kPaper));   // the paper beside it

    Ads().Hide(panel);
    Ads().Destroy(bar);
    h.Step();
    EXPECT_EQ(AdPart("BigBanner"), nullptr);
    EXPECT_EQ(AdPart("Banner"), nullptr);
}

TEST_F(DesktopAdsTest, InterstitialCoverTakesEveryTapCountsDownAndClosesOnTheCross) {
    ASSERT_TRUE(Engine::Fonts::Available());
    const Engine::AdId ad = Ads().CreateInterstitial("i", Record());
    Ads().Show(ad);   // not loaded yet
    h.Step();
    EXPECT_EQ(events, std::vector<AdEventType>{AdEventType::FailedToShow});
    LoadNow(ad);
    events.clear();

    Ads().Show(ad);
    EXPECT_FALSE(Ads().IsLoaded(ad));   // the show used it up
    h.Step();
    EXPECT_EQ(events, std::vector<AdEventType>{AdEventType::Opened});
    EXPECT_EQ(CountdownText(), "5");
    Save("ads_interstitial.png");
    EXPECT_LT(At(100, 100).r, 40);                           // dark over the game
    EXPECT_GT(LightIn({250, 520, 140, 100}), 300);           // the big "5"
    Engine::GameObject* close = AdPart("Close");
    ASSERT_NE(close, nullptr);
    EXPECT_FALSE(close->ActiveInHierarchy());

    h.Tap({320, 300});
    h.Tap(Centre(close));   // where the cross will be
    EXPECT_EQ(gameTaps, 0);
    h.StepSeconds(3.0f);
    EXPECT_EQ(CountdownText(), "2");
    EXPECT_FALSE(close->ActiveInHierarchy());
    h.StepSeconds(1.95f);
    EXPECT_TRUE(close->ActiveInHierarchy());
    EXPECT_EQ(CountdownText(), "");
    Save("ads_interstitial_close.png");

    h.Tap(Centre(close));
    h.Step();
    EXPECT_EQ(events, (std::vector<AdEventType>{AdEventType::Opened, AdEventType::Closed}));
    EXPECT_EQ(AdPart("Interstitial"), nullptr);
    EXPECT_EQ(gameTaps, 0);
    h.Tap({320, 300});   // the game is reachable again
    EXPECT_EQ(gameTaps, 1);
}

TEST_F(DesktopAdsTest, RewardedCoverCountsToTheRewardWithTheCrossFromTheStart) {
    ASSERT_TRUE(Engine::Fonts::Available());
    const Engine::AdId ad = Ads().CreateRewarded("r", Record());
    LoadNow(ad);
    events.clear();
    Ads().Show(ad);
    h.Step();
    EXPECT_EQ(CountdownText(), "報酬まで 10 秒");
    EXPECT_TRUE(AdPart("Close")->ActiveInHierarchy());
    Save("ads_rewarded.png");
    EXPECT_GT(LightIn({200, 540, 240, 50}), 200);   // the countdown's text
    h.StepSeconds(6.5f);
    EXPECT_EQ(CountdownText(), "報酬まで 4 秒");
    h.StepSeconds(3.6f);
    EXPECT_EQ(CountdownText(), "報酬を獲得しました");
    EXPECT_EQ(events, (std::vector<AdEventType>{AdEventType::Opened, AdEventType::RewardEarned}));
    h.Tap(Centre(AdPart("Close")));
    h.Step();
    EXPECT_EQ(events, (std::vector<AdEventType>{AdEventType::Opened, AdEventType::RewardEarned, AdEventType::Closed}));
    EXPECT_EQ(gameTaps, 0);
}

TEST_F(DesktopAdsTest, DestroyRemovesTheCoverAndSilencesTheAdAndTheCanvasOutlivesSceneLoads) {
    Engine::SceneRegistry::Register("Other", [](Engine::Scene&) {});
    const Engine::AdId ad = Ads().CreateRewarded("r", Record());
    LoadNow(ad);
    Ads().Show(ad);
    ASSERT_TRUE(h.LoadScene("Other"));
    h.Step();
    EXPECT_NE(AdPart("Rewarded"), nullptr);   // the cover stays over the new scene
    events.clear();
    Ads().Destroy(ad);
    h.StepSeconds(11);
    EXPECT_EQ(AdPart("Rewarded"), nullptr);
    EXPECT_TRUE(events.empty());             // no reward, no close
    EXPECT_FALSE(Ads().IsLoaded(ad));
}

}  // namespace
}  // namespace PlatformTest
