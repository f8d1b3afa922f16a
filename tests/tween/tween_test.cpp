/*
 * Checks single tweens from start to end: easing, delay, loops, unscaled time, number and rotation
 * tweens, killing, lost targets and callbacks that throw. The pattern is to build a tween, step
 * the harness by whole frames of 1/60 s and compare the value and the callback counts, so 0.5 s
 * always reads as 30 frames. Tweens advance only while the harness steps; creating one changes
 * nothing by itself. The last test leaves the public handles aside and steps the internal tween
 * object directly.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/testing/harness.h"
#include "engine/tween/internal/tween_core.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween.h"

using namespace Engine;

namespace {

class Tweening : public ::testing::Test {
protected:
    // Runs after the members are constructed, so the harness already exists when the object is
    // created.
    void SetUp() override { t = GameObject::Create("t")->GetTransform(); }
    float X() const { return t->LocalPosition().x; }

    Testing::Harness h;  // 1/60 s frames
    Transform* t = nullptr;
};

TEST_F(Tweening, MoveFollowsItsEaseFrameByFrameAndEndsExactly) {
    int starts = 0, updates = 0, completes = 0;
    Tween tw = Tweens::LocalMove(t, {60, 0, 0}, 0.5f)
                   .OnStart([&] { ++starts; })
                   .OnUpdate([&] { ++updates; })
                   .OnComplete([&] { ++completes; });
    EXPECT_EQ(X(), 0.0f);  // nothing moves before the first frame
    for (int frame = 1; frame < 30; ++frame) {
        h.Step();
        const float p = frame / 30.0f;
        // No ease is set, so this is the default OutQuad written as p * (2 - p). At frame 15, p is
        // 0.5 and x is 60 * 0.5 * 1.5 = 45, past the half-way value of 30.
        EXPECT_NEAR(X(), 60.0f * p * (2.0f - p), 1e-3f) << "frame " << frame;
    }
    EXPECT_TRUE(tw.IsActive());
    EXPECT_EQ(completes, 0);
    h.Step();
    EXPECT_EQ(X(), 60.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(tw.IsActive());
    // Extra frames after the end show that no callback repeats: updates stays at 30, one for each
    // frame including the last.
    h.Step(5);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(updates, 30);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(Tweening, StartValueIsReadWhenTheDelayEnds) {
    bool started = false;
    Tweens::LocalMove(t, {10, 0, 0}, 0.25f).SetEase(Ease::Linear).SetDelay(0.25f).OnStart([&] { started = true; });
    // The delay is 15 frames, so it has one frame left here. Frame 15 starts the tween at -20, and
    // frame 16 moves it by 1/15 of the 30 units to 10, giving -18.
    h.Step(14);
    EXPECT_FALSE(started);
    t->SetLocalPosition({-20, 0, 0});  // moved during the delay: the tween starts from here
    h.Step();
    EXPECT_TRUE(started);
    h.Step();
    EXPECT_NEAR(X(), -20.0f + 30.0f / 15.0f, 1e-4f);
    h.Step(14);
    EXPECT_EQ(X(), 10.0f);
}

struct LoopCase {
    const char* name;
    LoopType type;
    int loops;
    // Value after 45 frames, one and a half loops. Yoyo and Restart both give 5 here, so it is the
    // end value that tells them apart.
    float atHalfOfSecondLoop;
    float end;
};

TEST_F(Tweening, LoopsRestartYoyoAndIncrement) {
    const LoopCase cases[] = {
        {"restart", LoopType::Restart, 2, 5, 10},
        {"yoyo", LoopType::Yoyo, 2, 5, 0},
        {"yoyo three", LoopType::Yoyo, 3, 5, 10},
        {"incremental", LoopType::Incremental, 2, 15, 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one transform, and each tween reads its start value from it, so the
        // previous case's end must be cleared.
        t->SetLocalPosition({});
        Tween tw = Tweens::LocalMove(t, {10, 0, 0}, 0.5f).SetEase(Ease::Linear).SetLoops(c.loops, c.type);
        h.Step(45);
        EXPECT_NEAR(X(), c.atHalfOfSecondLoop, 1e-3f);
        // Plays the rest: 15 frames end loop two, and each further loop adds 30, so three loops
        // need 45.
        h.Step(15 + 30 * (c.loops - 2));
        EXPECT_EQ(X(), c.end);
        EXPECT_FALSE(tw.IsActive());
    }
}

TEST_F(Tweening, EndlessLoopsRunUntilKilledAndKillCompletingEndsTheCurrentLoop) {
    int completes = 0;
    Tween tw = Tweens::LocalMove(t, {10, 0, 0}, 0.5f).SetEase(Ease::Linear).SetLoops(-1).OnComplete([&] {
        ++completes;
    });
    // Seven full loops and a half, so the kill below falls in the middle of loop eight and must
    // finish that loop alone.
    h.Step(30 * 7 + 15);
    EXPECT_TRUE(tw.IsActive());
    EXPECT_NEAR(X(), 5.0f, 1e-3f);
    tw.Kill(true);
    EXPECT_EQ(X(), 10.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(tw.IsActive());
}

TEST_F(Tweening, ZeroDurationCompletesAtItsFirstStepEvenWithEndlessLoops) {
    int completes = 0;
    // A loop of no length uses up no time, so endless repeats of it could never get past the first
    // frame. The tween therefore completes once and ignores the loop count.
    Tweens::LocalMove(t, {7, 0, 0}, 0.0f).SetLoops(-1).OnComplete([&] { ++completes; });
    Tweens::Scale(t, 3.0f, -1.0f);  // a negative duration counts as zero
    h.Step();
    EXPECT_EQ(X(), 7.0f);
    EXPECT_EQ(t->LocalScale(), (Vector3{3, 3, 3}));
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(Tweening, UnscaledTweensIgnoreTheTimeScale) {
    Transform* other = GameObject::Create("o")->GetTransform();
    Tweens::LocalMove(t, {10, 0, 0}, 0.5f);
    Tweens::LocalMove(other, {10, 0, 0}, 0.5f).SetUnscaledTime();
    Time::SetTimeScale(0);
    h.Step(30);
    EXPECT_EQ(X(), 0.0f);
    EXPECT_EQ(other->LocalPosition().x, 10.0f);
}

TEST_F(Tweening, NumberTweensThroughGetterAndSetter) {
    std::vector<int> shown;
    int score = 0;
    Tweens::To<int>([&] { return score; }, [&](int v) { score = v; shown.push_back(v); }, 7, 0.5f)
        .SetEase(Ease::Linear)
        .SetDelay(0.5f);
    float f = 1;
    // Being relative, the 3 is added to the start value of 1 instead of being the target.
    Tweens::To([&] { return f; }, [&](float v) { f = v; }, 3.0f, 0.25f).SetRelative();  // 1 -> 4
    h.Step(60);
    EXPECT_EQ(score, 7);
    EXPECT_EQ(f, 4.0f);
    // One write at the start in frame 30, then one for each of the 30 frames of the tween.
    ASSERT_EQ(shown.size(), 31u);  // the start is shown in the frame the delay ends
    EXPECT_EQ(shown[1], 0);        // 7/30 rounds to 0
    for (std::size_t i = 1; i < shown.size(); ++i) EXPECT_LE(shown[i - 1], shown[i]);
}

TEST_F(Tweening, RotationTakesTheShortWayOrTurnsInFull) {
    Transform* fast = t;
    Transform* full = GameObject::Create("full")->GetTransform();
    Transform* rel = GameObject::Create("rel")->GetTransform();
    fast->SetLocalEulerAngles({0, 0, 350});
    Tweens::LocalRotate(fast, {0, 0, 10}, 0.5f).SetEase(Ease::Linear);  // +20 through 0
    // 360 degrees is the same orientation as 0, so only this mode makes a full turn; half-way it
    // stands at 180.
    Tweens::LocalRotate(full, {0, 0, 360}, 0.5f, RotateMode::FastBeyond360).SetEase(Ease::Linear);
    rel->SetLocalEulerAngles({0, 0, 30});
    Tweens::LocalRotate(rel, {0, 0, -60}, 0.5f).SetEase(Ease::Linear).SetRelative();
    h.Step(15);
    // DeltaAngle is used because an angle that is nearly 0 may be reported as just under 360.
    EXPECT_NEAR(Mathf::DeltaAngle(0, fast->LocalEulerAngles().z), 0.0f, 1e-2f);
    EXPECT_NEAR(full->LocalEulerAngles().z, 180.0f, 1e-2f);
    EXPECT_NEAR(rel->LocalEulerAngles().z, 0.0f, 1e-2f);
    h.Step(15);
    EXPECT_NEAR(fast->LocalEulerAngles().z, 10.0f, 1e-3f);
    EXPECT_NEAR(Mathf::DeltaAngle(0, full->LocalEulerAngles().z), 0.0f, 1e-3f);
    // 30 - 60 = -30, which is read back as 330.
    EXPECT_NEAR(rel->LocalEulerAngles().z, 330.0f, 1e-3f);
}

TEST_F(Tweening, TwoTweensOnOnePropertyBothRunAndTheNewerWritesLast) {
    int done = 0;
    Tweens::LocalMove(t, {100, 0, 0}, 0.5f).OnComplete([&] { ++done; });
    h.Step(10);
    Tweens::LocalMove(t, {-100, 0, 0}, 0.25f).SetEase(Ease::Linear).OnComplete([&] { ++done; });
    // Frame 25 in total: the newer tween finishes its 15 frames while the older one has 5 left.
    h.Step(15);
    EXPECT_EQ(X(), -100.0f);  // the older one wrote first in that frame
    EXPECT_EQ(done, 1);
    h.Step(5);
    EXPECT_EQ(X(), 100.0f);  // the older one still ran to its end
    EXPECT_EQ(done, 2);
}

TEST_F(Tweening, KillLeavesTheValueAndKillCompletingJumpsToTheEnd) {
    int completes = 0;
    Tween a = Tweens::LocalMove(t, {10, 0, 0}, 0.5f).OnComplete([&] { ++completes; });
    Transform* other = GameObject::Create("o")->GetTransform();
    Tween b = Tweens::Scale(other, 2.0f, 0.5f).SetDelay(1).OnComplete([&] { ++completes; });
    h.Step(10);
    const float x = X();
    a.Kill();
    // The tween is still in its delay, so completing it has to take the start as well as the end
    // in one go. The plain kill of the other tween runs no OnComplete, hence a single completion.
    b.Kill(true);  // not even started yet
    h.Step(10);
    EXPECT_EQ(X(), x);
    EXPECT_EQ(other->LocalScale(), (Vector3{2, 2, 2}));
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(a.IsActive());
    EXPECT_FALSE(b.IsActive());
    a.Kill(true);  // harmless on an ended tween
    EXPECT_EQ(completes, 1);
}

TEST_F(Tweening, DestroyedTargetEndsTheTweenQuietly) {
    int calls = 0;
    GameObject* go = GameObject::Create("doomed");
    Tween tw = Tweens::LocalMove(go->GetTransform(), {10, 0, 0}, 0.5f)
                   .OnUpdate([&] { ++calls; })
                   .OnComplete([&] { ++calls; });
    float value = 0;
    // The getter and setter touch only a local number, so SetTarget is the only link between this
    // tween and the object's life.
    Tween bound = Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.5f).SetTarget(go);
    h.Step(5);
    const int before = calls;
    Destroy(go);
    h.Step();  // still there in this frame's animate step; gone at its end
    const float last = value;
    h.Step(40);
    EXPECT_EQ(calls, before + 1);  // no update and no completion after that
    EXPECT_EQ(value, last);
    EXPECT_LT(value, 1.0f);
    EXPECT_FALSE(tw.IsActive());
    EXPECT_FALSE(bound.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(Tweening, ACallbackThatThrowsKillsOnlyItsTween) {
    LogCapture cap;
    Tweens::LocalMove(t, {10, 0, 0}, 0.5f).OnUpdate([] { throw std::runtime_error("boom"); });
    Transform* other = GameObject::Create("o")->GetTransform();
    Tweens::LocalMove(other, {10, 0, 0}, 0.5f);
    // The throwing tween stops early and leaves x short of 10, while the other tween in the same
    // frames must still reach its end.
    h.Step(30);
    EXPECT_TRUE(cap.Contains("boom"));
    EXPECT_LT(X(), 10.0f);
    EXPECT_EQ(other->LocalPosition().x, 10.0f);
}

TEST_F(Tweening, TweenMadeInACallbackFirstAdvancesNextFrame) {
    Transform* other = GameObject::Create("o")->GetTransform();
    // Having no duration, this tween completes in the first step, so the new tween is created
    // while tweens are being advanced. It must wait for the next frame, whose 1/30 share of 30
    // units gives 1.
    Tweens::LocalMove(t, {1, 0, 0}, 0.0f).OnComplete([&] {
        Tweens::LocalMove(other, {30, 0, 0}, 0.5f).SetEase(Ease::Linear);
    });
    h.Step();
    EXPECT_EQ(other->LocalPosition().x, 0.0f);
    h.Step();
    EXPECT_NEAR(other->LocalPosition().x, 1.0f, 1e-4f);
}

TEST(TweenCore, AStepHandsBackTheTimeItDidNotUse) {
    Testing::Harness h;
    float v = 0;
    auto core = std::make_shared<Detail::ValueTween<float>>([&] { return v; }, [&](float x) { v = x; }, 1.0f, 0.5);
    // The delay and the 0.5 s duration need 0.75 s in total. The first step spends 0.25 s on the
    // delay and 0.25 s on the value, returning 0. The second needs only the remaining 0.25 s and
    // returns the other 0.25 s.
    core->delay = 0.25;
    EXPECT_DOUBLE_EQ(core->Step(0.5), 0.0);
    EXPECT_NEAR(core->Step(0.5), 0.25, 1e-9);
    EXPECT_TRUE(core->complete);
    EXPECT_EQ(v, 1.0f);
}

}  // namespace
