// The ad wrapper on the desktop ad form, driven by taps on its covers.
#include <optional>

#include "Client/Framework/Ads/AdMob.h"
#include "engine/ui/ui.h"
#include "tests/services/services_fixture.h"

namespace ServicesTest {
namespace {

using Client::Framework::Ads::AdMob;

class AdMobDesktopTest : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        Engine::Ads::Use(Engine::MakeDesktopAds());
        ads = nullptr;
        Engine::GameObject::Create("EventSystem")->AddComponent<Engine::EventSystem>();
        admob = AdMob::Instance();
        admob->Initialize();
        h.StepSeconds(1);   // the answer, the requests, the loads
        ASSERT_TRUE(admob->IsInterstitialReady());
        ASSERT_TRUE(admob->IsRewardReady());
    }
    // The cover's close button, when it is up.
    static Engine::GameObject* Cross() {
        for (auto* button : Engine::GameObject::Find("DesktopAds")->GetComponentsInChildren<Engine::Button>())
            return button->GetGameObject();
        return nullptr;
    }
    void TapCross() {
        Engine::GameObject* cross = Cross();
        ASSERT_NE(cross, nullptr);
        h.Tap(cross->GetTransformAs<Engine::RectTransform>()->ScreenRect().center());
    }
    AdMob* admob = nullptr;
};

TEST_F(AdMobDesktopTest, TheInterstitialsCrossComesAtFiveSecondsAndOneTapCallsBackOnce) {
    int closed = 0;
    admob->ShowInterstitial([&closed] { ++closed; }, false);
    h.StepSeconds(4.9f);
    EXPECT_EQ(Cross(), nullptr);
    h.StepSeconds(0.15f);
    TapCross();
    h.Step();   // the close arrives a frame later
    EXPECT_EQ(closed, 1);
    h.Tap({600, 1090});   // where the cross was
    h.StepSeconds(1);
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(admob->IsInterstitialReady());   // the next one has loaded
}

TEST_F(AdMobDesktopTest, ARewardedVideoClosedEarlyAnswersFalseAndOneWatchedToTheEndTrue) {
    struct Case {
        float closeAt;
        bool result;
    };
    for (const Case& c : {Case{4, false}, Case{10.1f, true}}) {
        SCOPED_TRACE(c.closeAt);
        h.StepSeconds(1);   // the next video loads
        ASSERT_TRUE(admob->IsRewardReady());
        std::optional<bool> result;
        admob->ShowReward([&result](bool r) { result = r; });
        h.StepSeconds(c.closeAt);
        EXPECT_FALSE(result.has_value());
        TapCross();
        h.StepSeconds(0.2f);
        EXPECT_EQ(result, c.result);
    }
}

}  // namespace
}  // namespace ServicesTest
