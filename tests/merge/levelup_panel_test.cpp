// The level-up panel in MergeBattleDemo, pressed by taps: coin purchases
// (the spend and the level in one commit), the cap, vibration by remote
// configuration, video purchases through the desktop rewarded cover, and
// the turning light.
#ifdef KANAGRID_DEBUG

#include "Client/Framework/Analytics/FirebaseRemoteConfigManager.h"
#include "Client/Game/Containers/EffectLight.h"
#include "tests/merge/merge_fixture.h"

namespace MergeTest {
namespace {

using Client::Game::Containers::EffectLight;
using Client::Game::Containers::LevelUpButton;
using Key = LevelupContainer::SaveKey;

// Starts from a launched demo and drives its panel by screen taps. A stored level counts
// purchases, so the level shown is one higher, and up to Lv19 the price is 200 times the level
// shown: stored 0 gives Lv1 at 200, stored 18 gives Lv19 at 3800.
class LevelupPanel : public MergeDemo {
protected:
    void SetUp() override {
        MergeDemo::SetUp();
        Launch();
        h.StepSeconds(1);   // the wrapper's first video loads
        vibration->calls.clear();
    }
    LevelUpButton* Power() const { return panel->powerButton.Get(); }
    static std::string TextOf(const Engine::Ref<Engine::Text>& t) { return t ? t->GetText() : "?"; }
    static bool Movie(LevelUpButton* b) { return b->mode && b->movieImage->ActiveSelf() && !b->coinImage->ActiveSelf(); }
    // The default of -1 tells a level that was never saved from a saved 0.
    static int Stored(const char* key) { return PlayerPrefsEx::GetInt(key, -1); }
    // Changing the wallet is also how the tests get a redraw: the buttons return to coin mode and
    // show the stored levels again.
    void SetCoins(int coins) {
        CoinManager::Instance()->Set(coins);
        h.Step();
    }
    void SetVibrationConfig(const std::string& value) {
        auto* config = Client::Framework::Analitics::FirebaseRemoteConfigManager::Instance();
        config->initailized = true;
        auto& model = config->modelDict["button_vibration"];
        model.key = "button_vibration";
        model.value = value;
        model.value_type = "Int";
    }
    // Long waits in frames of 0.1 s: the field's frames are slow under the
    // sanitizers.
    void Wait(float seconds) {
        h.SetFrameTime(0.1f);
        h.StepSeconds(seconds);
        // Back to 60 frames a second for later taps and short waits. At 0.1 s a frame, 10.2 s
        // takes about 102 frames instead of 612.
        h.SetFrameTime(1.0f / 60.0f);
    }
    void TapCross() {
        // Taps the first button under the ad object, so a video cover must be up. A failed ASSERT
        // leaves this helper and not the calling test.
        Engine::GameObject* ads = Engine::GameObject::Find("DesktopAds");
        ASSERT_NE(ads, nullptr);
        auto buttons = ads->GetComponentsInChildren<Engine::Button>();
        ASSERT_FALSE(buttons.empty());
        h.Tap(buttons.front()->GetGameObject()->GetTransformAs<Engine::RectTransform>()->ScreenRect().center());
    }
};

TEST_F(LevelupPanel, ACoinPurchasePaysTheLevelAndOffersTheNextForAVideo) {
    for (LevelUpButton* b : {panel->speedButton.Get(), Power(), panel->growthButton.Get()}) {
        EXPECT_EQ(TextOf(b->levelText), "Lv1");
        EXPECT_EQ(TextOf(b->coinText), "200");
        EXPECT_FALSE(b->mode);
    }
    // One coin short: the tap must change neither the wallet nor the store, so the key is still
    // absent and Stored gives -1.
    SetCoins(199);
    TapPart("PowerButton");
    EXPECT_EQ(CoinManager::Instance()->Coins(), 199);
    EXPECT_EQ(Stored("PowerLevel"), -1);
    EXPECT_EQ(TextOf(Power()->levelText), "Lv1");
    EXPECT_FALSE(panel->powerLight->IsPlaying());

    SetCoins(200);
    EXPECT_EQ(TextOf(panel->totalCoins), "200");
    TapPart("PowerButton");
    EXPECT_EQ(CoinManager::Instance()->Coins(), 0);
    EXPECT_EQ(Stored("PowerLevel"), 1);
    EXPECT_EQ(LevelupContainer::GetLevel(Key::PowerLevel), 2);
    EXPECT_EQ(TextOf(panel->totalCoins), "0");
    EXPECT_EQ(TextOf(Power()->levelText), "Lv2");
    EXPECT_EQ(TextOf(Power()->coinText), "400");
    // The offer of a video goes to the button just bought; the speed button stays in coin mode.
    EXPECT_TRUE(Movie(Power()));
    EXPECT_FALSE(panel->speedButton->mode);
    EXPECT_TRUE(panel->powerLight->IsPlaying());
    EXPECT_FALSE(panel->speedLight->IsPlaying());
    // A later refresh puts every button back to coins.
    SetCoins(50);
    EXPECT_FALSE(Power()->mode);
}

TEST_F(LevelupPanel, TheTwentiethLevelShowsMaxAndNothingBuysBeyondIt) {
    PlayerPrefsEx::SetInt("PowerLevel", 18, true);
    SetCoins(5000);
    EXPECT_EQ(TextOf(Power()->levelText), "Lv19");
    EXPECT_EQ(TextOf(Power()->coinText), "3800");
    TapPart("PowerButton");
    EXPECT_EQ(Stored("PowerLevel"), 19);
    EXPECT_EQ(CoinManager::Instance()->Coins(), 1200);
    EXPECT_EQ(TextOf(Power()->levelText), "Lv20");
    EXPECT_EQ(TextOf(Power()->coinText), "MAX");
    for (bool movie : {true, false}) {
        Power()->MovieMode(movie);
        TapPart("PowerButton");
        Wait(11);
        EXPECT_EQ(Stored("PowerLevel"), 19);
        EXPECT_EQ(CoinManager::Instance()->Coins(), 1200);
        // No button means that no video cover came up, so the cap stops the tap before an ad is
        // shown.
        EXPECT_EQ(Engine::GameObject::Find("DesktopAds")->GetComponentsInChildren<Engine::Button>().size(), 0u);
    }
}

TEST_F(LevelupPanel, StoredLevelsAreReadWithinTheirRange) {
    struct Case {
        int stored;
        int shown;
        const char* price;
    };
    for (const Case& c : {Case{-3, 1, "200"}, Case{0, 1, "200"}, Case{19, 20, "MAX"}, Case{250, 20, "MAX"}}) {
        PlayerPrefsEx::SetInt("GrowthLevel", c.stored, true);
        // The totals 997, 1000, 1019 and 1250 differ, so the wallet changes in each case and the
        // panel is redrawn from the stored level.
        SetCoins(c.stored + 1000);
        EXPECT_EQ(LevelupContainer::GetLevel(Key::GrowthLevel), c.shown) << c.stored;
        EXPECT_EQ(TextOf(panel->growthButton->coinText), c.price) << c.stored;
    }
}

TEST_F(LevelupPanel, PressesVibrateWhileTheConfigurationSaysZero) {
    struct Case {
        const char* value;
        std::vector<int> calls;
    };
    // The value works in reverse: "0" lets the press vibrate and "1" stops it.
    for (const Case& c : {Case{"1", {}}, Case{"0", {100}}}) {
        SCOPED_TRACE(c.value);
        SetVibrationConfig(c.value);
        vibration->calls.clear();
        TapPart("SpeedButton");   // too few coins: the vibration comes all the same
        EXPECT_EQ(vibration->calls, c.calls);
    }
}

TEST_F(LevelupPanel, AVideoWatchedToTheEndBuysTheLevelAndOneClosedEarlyNothing) {
    struct Case {
        float closeAt;
        bool bought;
    };
    for (const Case& c : {Case{4, false}, Case{10.1f, true}}) {
        SCOPED_TRACE(c.closeAt);
        // Both cases begin at stored 3 with 800 coins, the price at Lv4, so the coin purchase
        // leaves an empty wallet and stored 4. In the second case SetCoins also takes the button
        // out of the video mode left by the video that was closed early.
        PlayerPrefsEx::SetInt("PowerLevel", 3, true);
        SetCoins(800);
        TapPart("PowerButton");   // coins: stored 4, the next for a video
        ASSERT_TRUE(Power()->mode);
        h.StepSeconds(1.5f);   // the light stops; the next video is loaded
        EXPECT_FALSE(panel->powerLight->IsPlaying());
        TapPart("PowerButton");
        Wait(c.closeAt);
        EXPECT_EQ(Stored("PowerLevel"), 4);   // nothing before the close
        // The close decides the reward: 4 s in it grants nothing, after 10.1 s it takes stored 4
        // to 5 with no coins spent.
        TapCross();
        h.StepSeconds(0.2f);
        EXPECT_EQ(Stored("PowerLevel"), c.bought ? 5 : 4);
        EXPECT_EQ(CoinManager::Instance()->Coins(), 0);
        EXPECT_EQ(panel->powerLight->IsPlaying(), c.bought);
        if (c.bought) {
            EXPECT_FALSE(Power()->mode);
            EXPECT_EQ(TextOf(Power()->levelText), "Lv6");
            h.StepSeconds(1.1f);
            EXPECT_FALSE(panel->powerLight->IsPlaying());
            EXPECT_FALSE(panel->powerLight->circle->ActiveSelf());
        }
    }
}

TEST_F(LevelupPanel, AVideoCompletionIsIgnoredAtTheCapAndOnceThePanelIsGone) {
    SetCoins(200);
    TapPart("SpeedButton");
    h.StepSeconds(1);
    // The cap reached while the video plays.
    TapPart("SpeedButton");
    // Written with the cover still up, so the completion has to go by the current level and not by
    // the one at the tap: stored must stay 19, neither rising to 20 nor falling back to 2.
    PlayerPrefsEx::SetInt("SpeedLevel", 19, true);
    Wait(10.2f);
    TapCross();
    h.StepSeconds(0.2f);
    EXPECT_EQ(Stored("SpeedLevel"), 19);
    // No completion at all: nothing.
    PlayerPrefsEx::SetInt("SpeedLevel", 2, true);
    SetCoins(0);
    // Comes after SetCoins, which would put the button back to coins.
    panel->speedButton->MovieMode(true);
    Wait(1);   // the next video loads
    TapPart("SpeedButton");
    Wait(20);
    EXPECT_EQ(Stored("SpeedLevel"), 2);
    // The panel gone before the close.
    Engine::Destroy(panel->GetGameObject());
    h.Step();
    TapCross();
    h.StepSeconds(0.2f);
    EXPECT_EQ(Stored("SpeedLevel"), 2);
    CoinManager::Instance()->Add(5);   // the wallet's listener went with the panel
    h.Step();
}

TEST(EffectLightTurn, TurnsEvenlyBackwardsAndANewPlayReplacesTheRunningOne) {
    Engine::Testing::Harness h;
    Engine::GameObject* go = Engine::GameObject::Create("Light");
    auto* light = go->AddComponent<EffectLight>();
    Engine::GameObject* circleObject = Engine::GameObject::Create("Circle", go->GetTransform());
    circleObject->SetActive(false);
    light->circle = circleObject;
    Engine::Transform* circle = circleObject->GetTransform();
    // Two seconds a turn, so 0.5 s is 90 degrees; backwards from 0 that reads 270.
    light->RotateSpeed(2);
    light->Play(0);   // no end
    EXPECT_TRUE(circleObject->ActiveSelf());
    h.StepSeconds(0.5f);   // a quarter turn, backwards
    EXPECT_NEAR(circle->LocalRotation().EulerAngles().z, 270, 1);
    h.StepSeconds(0.5f);
    EXPECT_NEAR(circle->LocalRotation().EulerAngles().z, 180, 1);
    h.StepSeconds(30);
    EXPECT_TRUE(light->IsPlaying());
    // By now 31 s have passed, 15.5 turns, which would read 180; the 0 shows that a new Play
    // starts the turn afresh.
    light->Play(1);
    EXPECT_NEAR(circle->LocalRotation().EulerAngles().z, 0, 0.01);
    h.StepSeconds(0.6f);
    // The first Play(1) would stop at 1 s, and the check below comes at 1.2 s. This one runs to
    // 0.6 + 1 = 1.6 s, so it has ended by the last checks at 1.7 s.
    light->Play(1);   // the first one's stop goes with it
    h.StepSeconds(0.6f);
    EXPECT_TRUE(light->IsPlaying());
    EXPECT_TRUE(circleObject->ActiveSelf());
    h.StepSeconds(0.5f);
    EXPECT_FALSE(light->IsPlaying());
    EXPECT_FALSE(circleObject->ActiveSelf());
    EXPECT_NEAR(circle->LocalRotation().EulerAngles().z, 0, 0.01);
}

}  // namespace
}  // namespace MergeTest

#endif  // KANAGRID_DEBUG
