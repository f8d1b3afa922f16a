// The stage progress bar: the fill follows only while movable, a reset
// tweens it back, and the labels fade with their texts.
#include <gtest/gtest.h>

#include "Client/Game/UI/StageProgressGauge.h"
#include "engine/core/engine.h"
#include "engine/testing/harness.h"
#include "engine/ui/ui.h"

namespace {

using Client::Game::UI::StageProgressGauge;

// Builds the gauge by hand, without scene data, and wires its bar and both labels itself. The bar
// starts empty and the labels transparent, so a later fill or alpha can only come from the gauge's
// own calls.
class Gauge : public ::testing::Test {
protected:
    void SetUp() override {
        auto* canvas = Engine::GameObject::Create<Engine::RectTransform>("Canvas");
        canvas->AddComponent<Engine::Canvas>();
        auto* go = Engine::GameObject::Create<Engine::RectTransform>("Gauge", canvas->GetTransform());
        gauge = go->AddComponent<StageProgressGauge>();
        fill = go->AddComponent<Engine::Image>();
        fill->SetType(Engine::Image::Type::Filled);
        fill->SetFillAmount(0);
        gauge->gauge = fill;
        gauge->startText = Label("Start");
        gauge->GoalText = Label("Goal");
    }
    static Engine::Text* Label(const char* name) {
        auto* text = Engine::GameObject::Create<Engine::RectTransform>(name)->AddComponent<Engine::Text>();
        text->SetColor({0, 0, 0, 0});
        return text;
    }
    float StartAlpha() const { return gauge->startText->GetColor().a; }
    float GoalAlpha() const { return gauge->GoalText->GetColor().a; }

    Engine::Testing::Harness h;
    StageProgressGauge* gauge = nullptr;
    Engine::Image* fill = nullptr;
};

TEST_F(Gauge, TheFillMovesOnlyWhileMovable) {
    // SetGaugeMovable has not been called yet, so this checks the starting state: 0.4 is dropped
    // and the fill stays at the 0 from SetUp.
    gauge->SetProgress(0.4f);
    EXPECT_EQ(fill->FillAmount(), 0);
    gauge->SetGaugeMovable(true);
    gauge->SetProgress(0.4f);
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.4f);
    gauge->SetGaugeMovable(false);
    gauge->SetProgress(0.9f);
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.4f);
}

TEST_F(Gauge, SetTextFadesTheLabelsInAndAResetFadesThemOutAndEmptiesTheBar) {
    gauge->SetText("3", "Max");
    EXPECT_EQ(gauge->startText->GetText(), "3");
    EXPECT_EQ(gauge->GoalText->GetText(), "Max");
    // 15 frames land in the middle of the fade. 16 more, 31 in all, are past its end, where the
    // alpha is exactly 1.
    h.Step(15);
    EXPECT_GT(StartAlpha(), 0.1f);
    EXPECT_LT(StartAlpha(), 1);
    h.Step(16);
    EXPECT_EQ(StartAlpha(), 1);
    EXPECT_EQ(GoalAlpha(), 1);

    // Movable is on just long enough to put 0.8 into the bar. The reset must then empty it with
    // movable off.
    gauge->movable = true;
    gauge->SetProgress(0.8f);
    gauge->movable = false;
    gauge->ResetProgress(1);
    // The labels finish first: after 31 frames they are gone while the bar is still on its way
    // down, and 30 more frames empty it.
    h.Step(31);
    EXPECT_EQ(StartAlpha(), 0);
    EXPECT_EQ(GoalAlpha(), 0);
    EXPECT_GT(fill->FillAmount(), 0);
    h.Step(30);
    EXPECT_EQ(fill->FillAmount(), 0);
}

// The newest call shows: a fill set while the reset still runs stays, and
// labels set while they fade out fade in.
TEST_F(Gauge, TheLatestCallWinsOverATweenStillRunning) {
    fill->SetFillAmount(1);
    gauge->SetText("1", "2");
    h.Step(31);
    gauge->ResetProgress(1);
    // Ten frames in, both the bar and the labels are still moving. A tween left alive would pull
    // the fill away from 0.25 and the labels back to 0 during the 40 frames below.
    h.Step(10);
    gauge->movable = true;
    gauge->SetProgress(0.25f);
    gauge->SetText("1", "2");
    h.Step(40);
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.25f);
    EXPECT_EQ(StartAlpha(), 1);
    EXPECT_EQ(GoalAlpha(), 1);
}

}  // namespace
