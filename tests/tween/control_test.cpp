/*
 * Checks the calls that act on many tweens at once, and the restart of a single tween. Each test
 * builds tweens on fresh objects, steps the harness by a number of 0.1 s frames, then compares
 * transform values and the counters raised by callbacks. The expected values follow from the
 * frames counted since the last pause, restart or kill, so changing one Step call shifts the
 * results after it.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/testing/harness.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween.h"

using namespace Engine;

namespace {

class AllTweens : public ::testing::Test {
protected:
    Testing::Harness h{0.1f};
};

TEST_F(AllTweens, PauseAllFreezesAndRestartAllPlaysEverythingFromItsBeginningDelaysIncluded) {
    Transform* a = GameObject::Create("a")->GetTransform();
    Transform* b = GameObject::Create("b")->GetTransform();
    int calls = 0, completes = 0;
    Tween delayed = Tweens::LocalMove(a, {10, 0, 0}, 0.4f).SetEase(Ease::Linear).SetDelay(0.2f).OnComplete([&] {
        ++completes;
    });
    Sequence seq = Tweens::NewSequence();
    seq.AppendCallback([&] { ++calls; }).Append(Tweens::Scale(b, 3.0f, 0.6f).SetEase(Ease::Linear));
    Tween finished = Tweens::Scale(a, 2.0f, 0.1f);
    Tween waiting = Tweens::LocalMove(b, {0, 5, 0}, 0.1f).SetDelay(5);
    // Four frames are 0.4 s: the move has spent 0.2 s on its delay and 0.2 s of its own 0.4 s, so
    // x is 5. The scale has done 4/6 of its way, and the 0.1 s tween has already ended.
    h.Step(4);
    EXPECT_NEAR(a->LocalPosition().x, 5.0f, 1e-4f);
    EXPECT_FALSE(finished.IsActive());

    Tweens::PauseAll();
    h.Step(10);
    EXPECT_NEAR(a->LocalPosition().x, 5.0f, 1e-4f);
    EXPECT_NEAR(b->LocalScale().x, 1.0f + 2.0f * 4.0f / 6.0f, 1e-4f);
    EXPECT_FALSE(delayed.IsPlaying());

    Tweens::RestartAll();
    EXPECT_EQ(a->LocalPosition().x, 0.0f);  // back to the start value read at the first start
    EXPECT_EQ(b->LocalScale().x, 1.0f);
    EXPECT_EQ(a->LocalScale().x, 2.0f);  // a finished tween is not brought back
    h.Step(2);
    EXPECT_EQ(a->LocalPosition().x, 0.0f);  // the delay is waited again
    EXPECT_EQ(calls, 2);
    h.Step(4);
    EXPECT_EQ(a->LocalPosition().x, 10.0f);
    EXPECT_EQ(b->LocalScale().x, 3.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(waiting.IsActive());  // restarted inside its delay: waits it from the start
    // With the 2 and 4 frames above this makes 50 since the restart, exactly the 5 s delay, so y
    // has not moved yet. Had the 4 frames before the pause still counted, the move would be over
    // by now.
    h.Step(44);
    EXPECT_EQ(b->LocalPosition().y, 0.0f);
    h.Step(2);
    EXPECT_EQ(b->LocalPosition().y, 5.0f);
}

TEST_F(AllTweens, KillAllWithOrWithoutCompleting) {
    Transform* a = GameObject::Create("a")->GetTransform();
    int completes = 0;
    Tweens::LocalMove(a, {10, 0, 0}, 1.0f).OnComplete([&] { ++completes; });
    Sequence seq = Tweens::NewSequence();
    seq.AppendInterval(1).AppendCallback([&] { ++completes; });
    h.Step(2);
    // Completing also runs what still lay ahead: the move's OnComplete and the callback behind the
    // sequence's 1 s interval, hence 2.
    Tweens::KillAll(true);
    EXPECT_EQ(a->LocalPosition().x, 10.0f);
    EXPECT_EQ(completes, 2);
    EXPECT_EQ(Tweens::ActiveCount(), 0);

    Tweens::LocalMove(a, {0, 0, 0}, 1.0f).OnComplete([&] { ++completes; });
    h.Step(2);
    const float x = a->LocalPosition().x;
    Tweens::KillAll();
    h.Step(20);
    EXPECT_EQ(a->LocalPosition().x, x);
    EXPECT_EQ(completes, 2);
}

// Finishing runs OnUpdate once more; an OnUpdate that asks for the finish
// again (its condition still holds at the end) must not start it anew.
TEST_F(AllTweens, CompletingKillsCalledFromTheTweensOwnUpdateFinishOnce) {
    const struct {
        const char* name;
        bool all;
    } cases[] = {{"Kill(true)", false}, {"KillAll(true)", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Transform* a = GameObject::Create("a")->GetTransform();
        int updates = 0, completes = 0;
        Tween tw;
        tw = Tweens::LocalMove(a, {10, 0, 0}, 1.0f).SetEase(Ease::Linear);
        tw.OnUpdate([&] {
            if (++updates > 100) return;  // without the fix: endless recursion
            if (a->LocalPosition().x >= 2.0f) {
                if (c.all) Tweens::KillAll(true);
                else tw.Kill(true);
            }
        });
        tw.OnComplete([&] { ++completes; });
        // x grows by 1 per frame, so the condition first holds at frame 2, or at 3 if rounding
        // leaves x just short. Those frames plus the extra update of the finish make at most 4.
        h.Step(3);
        EXPECT_EQ(a->LocalPosition().x, 10.0f);
        EXPECT_EQ(completes, 1);
        EXPECT_LE(updates, 4);
        EXPECT_FALSE(tw.IsActive());
    }
}

TEST_F(AllTweens, RestartOfOneTweenWithoutItsDelay) {
    Transform* a = GameObject::Create("a")->GetTransform();
    Tween tw = Tweens::LocalMove(a, {10, 0, 0}, 0.2f).SetEase(Ease::Linear).SetDelay(1);
    h.Step(11);
    EXPECT_NEAR(a->LocalPosition().x, 5.0f, 1e-4f);
    tw.Pause();
    tw.Restart(false);
    EXPECT_TRUE(tw.IsPlaying());
    // One frame is half of the 0.2 s move, so x is 5 again. If the 1 s delay were waited anew, x
    // would still be 0.
    h.Step();
    EXPECT_NEAR(a->LocalPosition().x, 5.0f, 1e-4f);
}

}  // namespace
