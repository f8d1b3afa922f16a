// A first launch played through four stages with taps: the boot scene, the
// first-launch defaults, each clear's saves and coins, and Next with and
// without an interstitial.
#include "Client/Game/Model/StageInfo.h"
#include "tests/mainscene/mainscene_fixture.h"

namespace MainSceneTest {
namespace {

using Client::Game::Model::StageInfo;

bool Reported(const FakeAnalytics& analytics, const std::string& value) {
    for (const auto& e : analytics.events)
        for (const auto& p : e.parameters)
            if (const auto* text = std::get_if<std::string>(&p.value); text && *text == value) return true;
    return false;
}

TEST_F(MainSceneFixture, NewcomerPlaysFourStages) {
    MainScene* scene = Start();
    ASSERT_TRUE(scene);
    EXPECT_EQ(Engine::SceneLoader::ActiveScene().Name(), "MainScene");
    EXPECT_EQ(Saved("StartUp"), 2) << "one count per scene start: the boot scene and the puzzle scene";
    EXPECT_EQ(Coins(), 100);
    EXPECT_EQ(CoinLabel(), "100");
    EXPECT_EQ(Text("StageText"), "ステージ1");
    EXPECT_EQ(PlayedQuestion(), "question3_0 at 30 %");
    EXPECT_EQ(StageInfo::Instance()->GetCurrentStage(), 1);
    EXPECT_EQ(StageInfo::Instance()->GetForwordStage(), 1);

    // Stage 1; Next with an interstitial ready shows it and loads when it closes.
    ClearStage();
    EXPECT_EQ(Saved(Key::StageIndex), 1);
    EXPECT_EQ(Saved("StringCount3"), 1);
    EXPECT_EQ(Coins(), 103);
    EXPECT_EQ(CoinLabel(), "103");
    EXPECT_EQ(Saved(Key::GuageNum), 1);
    EXPECT_TRUE(Reported(*analytics, "Clear_0"));
    InterstitialLoaded();
    Tap("NextButton");
    h.Step(30);
    EXPECT_TRUE(InState("Result")) << "the scene waits for the interstitial";
    CloseInterstitial();
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(Text("StageText"), "ステージ2");
    EXPECT_EQ(PlayedQuestion(), "question3_1 at 35 %");
    EXPECT_EQ(Saved("StartUp"), 3);
    EXPECT_EQ(Coins(), 103) << "the first-launch coins are paid once";

    // Stages 2 and 3; Next without an interstitial loads at once.
    for (int stage = 2; stage <= 3; ++stage) {
        ClearStage();
        EXPECT_EQ(Saved(Key::GuageNum), stage);
        ASSERT_TRUE(Next());
        EXPECT_EQ(Text("StageText"), "ステージ" + std::to_string(stage + 1));
    }
    EXPECT_EQ(Coins(), 109);
    EXPECT_TRUE(Reported(*analytics, "Clear_2"));

    // The fourth clear fills the gauge: W and W + 10 coins, the gauge back to 0.
    ClearStage();
    EXPECT_EQ(Coins(), 125);
    EXPECT_TRUE(StepUntil([] { return CoinLabel() == "125"; }, 120)) << "the bonus coins land last";
    EXPECT_EQ(Saved(Key::GuageNum), 0);
    EXPECT_EQ(Saved(Key::StageIndex), 4);
    EXPECT_EQ(Saved("StringCount3"), 4);
    EXPECT_EQ(Scene()->achievementBar->progressText->GetText(), "4/4");
}

}  // namespace
}  // namespace MainSceneTest
