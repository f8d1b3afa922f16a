// The result screen's widgets from the scene data's templates: the gauge
// and the achievement bar, the score label, the achievement coin counter and
// the text echo, on fixed frames.
#include <cmath>
#include <limits>
#include <vector>

#include "Client/Game/Containers/AchievementBar.h"
#include "Client/Game/Containers/AchievementCoinContainer.h"
#include "Client/Game/Containers/GaugeContainer.h"
#include "Client/Game/Containers/ScoreContainer.h"
#include "Client/Game/Containers/TextBlur.h"
#include "Client/Scenes/ResultWidgets.h"
#include "tests/widgets/widgets_fixture.h"

namespace WidgetsTest {
namespace {

using namespace Client::Game::Containers;
using Client::Scenes::InstantiateTemplate;

using ResultWidgets = WidgetsFixture;

// The gauge's progress is read back as the x scale of barImage, with y and z staying at 1.
TEST_F(ResultWidgets, TheGaugeClampsItsProgress) {
    auto* gauge = InstantiateTemplate<GaugeContainer>(Client::Scenes::kGaugeTemplate, canvas);
    ASSERT_NE(gauge, nullptr);
    struct Case {
        float per, x;
    };
    // Values beyond the range land on the nearer end, so 1.3 gives 1 and -0.2 gives 0. NaN needs
    // its own case because it compares false with both bounds; it must come out as an empty bar,
    // never as a NaN scale.
    for (const Case c : {Case{1.3f, 1}, Case{-0.2f, 0}, Case{0.25f, 0.25f},
                         Case{std::numeric_limits<float>::quiet_NaN(), 0}, Case{INFINITY, 1}}) {
        gauge->SetProgress(c.per, false);
        EXPECT_TRUE(Near(gauge->barImage->LocalScale(), {c.x, 1, 1})) << c.per;
    }

    // Animated over half a second; a later call replaces the tween.
    gauge->SetProgress(0, false);
    gauge->SetProgress(1, true);
    // Halfway through the tween in time. The bounds ask only that the bar is under way and not yet
    // full, so the easing curve is not pinned down.
    h.StepSeconds(0.25f);
    const float halfway = gauge->barImage->LocalScale().x;
    EXPECT_GT(halfway, 0.2f);
    EXPECT_LT(halfway, 1);
    // 0.55 s in all, a few frames past the end of the tween.
    h.StepSeconds(0.3f);
    EXPECT_TRUE(Near(gauge->barImage->LocalScale(), {1, 1, 1}));
    gauge->SetProgress(0, true);
    h.Step(5);
    // The direct set has to stop the run towards 0 that began five frames earlier. The wait that
    // follows outlasts a whole tween, so one still alive would have pulled the scale away from
    // 0.6.
    gauge->SetProgress(0.6f, false);
    h.StepSeconds(0.6f);
    EXPECT_TRUE(Near(gauge->barImage->LocalScale(), {0.6f, 1, 1}));

    gauge->SetStartText("0");
    gauge->SetGoalText("4");
    EXPECT_EQ(gauge->startText->GetText(), "0");
    EXPECT_EQ(gauge->goalText->GetText(), "4");
    gauge->SetActive(false);
    EXPECT_FALSE(gauge->GetGameObject()->ActiveSelf());
}

TEST_F(ResultWidgets, TheAchievementBarCountsAndFills) {
    auto* bar = InstantiateTemplate<AchievementBar>(Client::Scenes::kAchievementBarTemplate, canvas);
    ASSERT_NE(bar, nullptr);
    // Hidden first, so that the ActiveSelf check below proves Initialize turns the gauge back on.
    bar->gauge->SetActive(false);
    bar->Initialize("達成率", 3, 4);
    EXPECT_EQ(bar->titleText->GetText(), "達成率");
    EXPECT_EQ(bar->progressText->GetText(), "3/4");
    EXPECT_TRUE(bar->gauge->GetGameObject()->ActiveSelf());
    Engine::Transform* fill = bar->gauge->barImage.Get();
    EXPECT_TRUE(Near(fill->LocalScale(), {0.75f, 1, 1}));   // at once

    bar->SetProgress(4, 4);
    EXPECT_EQ(bar->progressText->GetText(), "4/4");
    // The label changes within the call, but the fill has not moved from 3/4 yet: SetProgress
    // animates, and no frame has run since.
    EXPECT_TRUE(Near(fill->LocalScale(), {0.75f, 1, 1}));
    h.StepSeconds(0.25f);
    EXPECT_GT(fill->LocalScale().x, 0.75f);
    EXPECT_LT(fill->LocalScale().x, 1);
    h.StepSeconds(0.3f);
    EXPECT_TRUE(Near(fill->LocalScale(), {1, 1, 1}));

    // 0 of 0 has no ratio, yet the fill must be a plain 0. No frame is stepped, so this also shows
    // Initialize dropping a full bar at once.
    bar->Initialize("達成率", 0, 0);
    EXPECT_EQ(bar->progressText->GetText(), "0/0");
    EXPECT_TRUE(Near(fill->LocalScale(), {0, 1, 1}));
}

TEST_F(ResultWidgets, TheScoreShowsItsNumberOrSaysItHasNoLabel) {
    auto* score = InstantiateTemplate<ScoreContainer>(Client::Scenes::kScoreTemplate, canvas);
    ASSERT_NE(score, nullptr);
    score->SetScore(12);
    EXPECT_EQ(score->scoreText->GetText(), "12");
    // Without a label SetScore must log its message and return instead of writing through the null
    // reference.
    score->scoreText = nullptr;
    score->SetScore(13);
    EXPECT_TRUE(log.Contains("score text is nothing!!"));
}

TEST_F(ResultWidgets, AchievementCoinsCountUpAtEachArrivalThenComplete) {
    Engine::RectTransform* root = Client::Scenes::Stretched("Achievement", canvas);
    auto* coins = root->GetGameObject()->AddComponent<AchievementCoinContainer>();
    coins->countText =
        Client::Scenes::Box("Count", root, {200, 600, 200, 60})->GetGameObject()->AddComponent<Engine::Text>();
    coins->startPivot = Client::Scenes::Box("Start", root, {300, 300, 10, 10});
    coins->goalPivot = Client::Scenes::Box("Goal", root, {300, 900, 10, 10});
    coins->coinPrefab = Engine::Templates::Find(Client::Scenes::kCoinTemplate);
    std::vector<std::string> calls;
    coins->Play(12, [&] { calls.push_back("update"); }, [&] { calls.push_back("done"); });
    // The label holds the full 12 as soon as Play returns, before any frame.
    EXPECT_EQ(coins->countText->GetText(), "12");
    // 2.05 s in total, by which time all the callbacks must have come.
    h.StepSeconds(0.5f + 0.05f * 5 + 1.2f + 0.1f);
    // Twelve updates and one done make 13. Together with the check on the last entry this proves
    // that done comes once, after every update.
    ASSERT_EQ(calls.size(), 13u);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "update"), 12);
    EXPECT_EQ(calls.back(), "done");

    calls.clear();
    coins->Play(0, [&] { calls.push_back("update"); }, [&] { calls.push_back("done"); });
    // With no coins the root is hidden and neither callback runs, so a caller cannot wait for done
    // in this case.
    EXPECT_FALSE(root->GetGameObject()->ActiveSelf());
    h.StepSeconds(2);
    EXPECT_TRUE(calls.empty());
}

TEST_F(ResultWidgets, TheEchoSendsFourCopiesATenthApartAndEndsAfterAboutEightTenths) {
    Engine::RectTransform* rect = Client::Scenes::Box("Title", canvas, {120, 500, 400, 100});
    auto* base = rect->GetGameObject()->AddComponent<Engine::Text>();
    base->SetFontSize(40);
    base->SetColor({0.9f, 0.3f, 0.1f, 1});
    auto* blur = rect->GetGameObject()->AddComponent<Client::TextBlur>();
    h.Step();
    // Fatal on a mismatch, because the loops below index the list from 0 to 3.
    ASSERT_EQ(blur->blurTextList.size(), 4u);
    blur->SetText("COMBO");
    // The copies take the base's text, font size and rect size while still hidden; only Play shows
    // them.
    for (const auto& copy : blur->blurTextList) {
        EXPECT_FALSE(copy->GetGameObject()->ActiveSelf());
        EXPECT_EQ(copy->GetText(), "COMBO");
        EXPECT_EQ(copy->FontSize(), 40);
        EXPECT_EQ(copy->GetRectTransform()->Size(), (Engine::Vector2{400, 100}));
    }

    const float start = Engine::Time::TimeSinceStart();
    blur->Play();
    EXPECT_TRUE(blur->IsPlaying());
    // -1 means not seen yet, so each time is recorded once, at the first frame that shows the
    // copy.
    std::vector<float> shownAt(4, -1);
    float idleAt = -1;
    while (Engine::Time::TimeSinceStart() - start < 1.2f) {
        h.Step();
        const float now = Engine::Time::TimeSinceStart() - start;
        // These repeated calls must not restart the echo; a restart would push back the later
        // copies and the idle time checked below.
        if (now < 0.15f) blur->Play();   // during an echo: nothing
        for (std::size_t i = 0; i < 4; ++i)
            if (shownAt[i] < 0 && blur->blurTextList[i]->GetGameObject()->ActiveSelf()) shownAt[i] = now;
        if (idleAt < 0 && !blur->IsPlaying()) idleAt = now;
    }
    // The first in the first frame, then one each time 0.1 s have run down:
    // at 60 frames a second that is the seventh frame (0.1 - 6 / 60 is a
    // hair above 0 in floats).
    EXPECT_NEAR(shownAt[0], 1.0f / 60, 1e-4f);
    // The gap may overrun 0.1 s by up to one frame, since a copy can only appear on a frame; the
    // extra 1e-4 absorbs float error.
    for (std::size_t i = 1; i < 4; ++i) {
        EXPECT_GE(shownAt[i] - shownAt[i - 1], 0.1f - 1e-4f) << i;
        EXPECT_LE(shownAt[i] - shownAt[i - 1], 0.1f + 1.0f / 60 + 1e-4f) << i;
    }
    // Idle once the last copy (shown at about 0.3 s) has faded for 0.5 s.
    EXPECT_NEAR(idleAt, shownAt[3] + 0.5f, 1.0f / 60 + 1e-4f);
    // The frame rounding adds up: the first copy at frame 1 and three gaps of seven frames put the
    // fourth at frame 22, about 0.367 s. With the fade that makes 0.867 s, just inside the 0.87
    // allowed.
    EXPECT_NEAR(idleAt, 0.8f, 0.07f);
    for (const auto& copy : blur->blurTextList) EXPECT_FALSE(copy->GetGameObject()->ActiveSelf());
    // The index is back at the first copy, ready for another Play.
    EXPECT_EQ(blur->currentIndex, 0);
}

TEST_F(ResultWidgets, AnEchoCopyGrowsFadesAndFollowsTheBase) {
    Engine::RectTransform* rect = Client::Scenes::Box("Title", canvas, {120, 500, 400, 100});
    rect->GetGameObject()->AddComponent<Engine::Text>()->SetText("A");
    auto* blur = rect->GetGameObject()->AddComponent<Client::TextBlur>();
    h.Step();
    blur->Play();
    h.Step();   // the first copy shows and loses a frame of alpha
    Engine::Text* first = blur->blurTextList[0].Get();
    // Alpha falls by 2 a second, which empties it in the 0.5 s fade timed above. One frame leaves
    // about 0.967, while the scale grows faster in y (2 a second) than in x (1.5).
    EXPECT_NEAR(first->GetColor().a, 1 - 2.0f / 60, 1e-4f);
    EXPECT_TRUE(Near(first->GetTransform()->LocalScale(), {1 + 1.5f / 60, 1 + 2.0f / 60, 1}));
    // Changed after Play, with the copy already on screen: the copy must pick up the base's text
    // on the next frame, not keep what it started with.
    blur->text()->SetText("B");
    h.Step();
    EXPECT_EQ(first->GetText(), "B");
}

}  // namespace
}  // namespace WidgetsTest
