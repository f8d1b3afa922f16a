// The result's timeline frame by frame, and what a restart finds saved.
#include "tests/mainscene/mainscene_fixture.h"

namespace MainSceneTest {
namespace {

float ScaleOf(const Engine::Ref<Engine::GameObject>& go) { return go->GetTransform()->LocalScale().x; }

TEST_F(MainSceneFixture, ResultTimeline) {
    ASSERT_TRUE(Start());
    MainScene* scene = Scene();
    const int words = Controller()->GetWordQuestionNum();
    ASSERT_EQ(words, 3);
    SolveBoard();
    ASSERT_TRUE(StepUntil([] { return InState("Result"); }));
    EXPECT_EQ(Coins(), 103) << "credited when Result starts";
    EXPECT_EQ(Saved(Key::GuageNum), 1);

    // Nothing of the result while the caption plays.
    log.Clear();
    int frames = 0;
    while (!Shown("Score") && frames < 300) {
        EXPECT_FALSE(Shown("ResultBg"));
        EXPECT_FALSE(Shown("AchievementBar"));
        EXPECT_FALSE(log.Contains("AdMob.ShowBigBanner:True"));
        EXPECT_EQ(CoinLabel(), "100");
        h.Step();
        ++frames;
    }
    ASSERT_TRUE(Shown("Score")) << "the caption never ended";
    EXPECT_GT(frames, 30) << "the caption plays first";

    // t = 0: the caption has ended.
    EXPECT_TRUE(Shown("ResultBg"));
    EXPECT_TRUE(Shown("AchievementBar"));
    EXPECT_EQ(scene->achievementBar->titleText->GetText(), "達成率");
    EXPECT_EQ(scene->achievementBar->progressText->GetText(), "0/4");
    EXPECT_TRUE(log.Contains("AdMob.ShowBigBanner:True"));
    EXPECT_FALSE(scene->nextButton->ActiveSelf());

    // Frame by frame to 3.2 s (frame n is t = n / 60).
    const auto at = [](int frame) { return frame / 60.0f; };
    for (int frame = 1; frame <= 192; ++frame) {
        h.Step();
        const float t = at(frame);
        const std::string score = scene->scoreContainer->scoreText->GetText();
        if (t < 1.1f) {
            EXPECT_EQ(score, "0") << "t = " << t;
        }
        if (t >= 1.61f) {
            EXPECT_EQ(score, std::to_string(words)) << "t = " << t;
        }
        if (t < 2.29f) {
            EXPECT_EQ(CoinLabel(), "100") << "no coin has landed at t = " << t;
        }
        if (t >= 2.95f) {
            EXPECT_EQ(CoinLabel(), "103") << "every coin has landed and counted at t = " << t;
        }
        if (t < 1.59f) {
            EXPECT_FALSE(scene->nextButton->ActiveSelf()) << "t = " << t;
        }
        if (frame == 97) {   // 1.6 s and a frame
            EXPECT_TRUE(scene->nextButton->ActiveSelf());
            EXPECT_EQ(ScaleOf(scene->nextButton), 0);
            EXPECT_EQ(scene->achievementBar->progressText->GetText(), "1/4");
        }
        if (frame == 168) {
            EXPECT_NEAR(ScaleOf(scene->nextButton), 1.5f, 0.02f) << "t = 2.8 s";
        }
        if (frame == 186) {
            EXPECT_NEAR(ScaleOf(scene->nextButton), 1.0f, 0.01f) << "t = 3.1 s";
        }
    }
    EXPECT_EQ(Coins(), 103) << "the display credits nothing a second time";

    // Next acts once: a second tap during the fade loads nothing more.
    log.Clear();
    Tap("NextButton");
    Tap("NextButton");
    ASSERT_TRUE(WaitIdle());
    h.Step(60);
    EXPECT_EQ(Text("StageText"), "ステージ2");
    EXPECT_EQ(log.Count("BattleScene.Initalize"), 1) << "one load of the scene";
}

TEST_F(MainSceneFixture, RestartKeepsProgress) {
    // Leaving in Idle brings back the same stage and puzzle.
    ASSERT_TRUE(Start());
    const std::string first = PlayedQuestion();
    NewProcess();
    log.Clear();
    ASSERT_TRUE(Start());
    EXPECT_EQ(Text("StageText"), "ステージ1");
    EXPECT_EQ(PlayedQuestion(), first);
    EXPECT_EQ(Coins(), 100);

    // Closed at t = 0.5 s of the result: the clear's coins and gauge are kept.
    SolveBoard();
    ASSERT_TRUE(StepUntil([] { return Shown("Score"); }));
    h.Step(30);
    NewProcess();
    log.Clear();
    ASSERT_TRUE(Start());
    EXPECT_EQ(Text("StageText"), "ステージ2");
    EXPECT_EQ(PlayedQuestion(), "question3_1 at 35 %");
    EXPECT_EQ(Coins(), 103);
    EXPECT_EQ(CoinLabel(), "103");
    EXPECT_EQ(Saved(Key::GuageNum), 1);
    EXPECT_EQ(Saved("StringCount3"), 1);
}

}  // namespace
}  // namespace MainSceneTest
