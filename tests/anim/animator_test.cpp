/*
 * Drives an animator with clips and controllers built in code, then checks the transform it moves
 * and the events it sends. Each test sets a controller on the fixture's animator, changes
 * parameters or calls Play, and advances the harness frame by frame. A receiver on the same object
 * logs each event as name, argument and frame number, so the expected strings fix both order and
 * timing. Most numbers follow from the fixture's 0.1 s frame; tests that need another length set
 * it themselves.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/testing/harness.h"
#include "tests/anim/receiver.h"

using namespace Engine;
using AnimTest::Receiver;
using Strings = std::vector<std::string>;

namespace {

// A clip that moves x from 0 to `to` over `length` seconds.
std::shared_ptr<AnimationClip> MoveClip(const char* name, float length, float to, bool loop = false) {
    // x at time t is to * t / length: a clip of 0.5 s towards 10 stands at 2 after one frame of
    // 0.1 s. Expected positions below are worked out this way.
    auto clip = std::make_shared<AnimationClip>(name, loop);
    clip->AddCurve("", AnimatedProperty::LocalPositionX, AnimationCurve::Linear(0, 0, length, to));
    return clip;
}

class Animators : public ::testing::Test {
protected:
    void SetUp() override {
        go = GameObject::Create("dialog");
        receiver = go->AddComponent<Receiver>();
        // Names the events the tests put on their clips.
        receiver->Listen({"KeyFrame", "AnimationEnd", "ActiveFalse", "PlaySE"});
        animator = go->AddComponent<Animator>();
    }
    float X() const { return go->GetTransform()->LocalPosition().x; }

    Testing::Harness h{0.1f};
    GameObject* go = nullptr;
    Receiver* receiver = nullptr;
    Animator* animator = nullptr;
};

// Triggers are latched: one stays set until a transition that uses it is taken, however many steps
// that needs. At most one transition is taken in each of these steps, so Open and the waiting
// Close need two.
TEST_F(Animators, TriggerIsConsumedWhenItsTransitionIsTakenAndNotBefore) {
    auto c = std::make_shared<AnimatorController>();
    c->AddTrigger("Open").AddTrigger("Close");
    AnimatorLayer& base = c->AddLayer("Base Layer");
    base.AddState("Idle", MoveClip("idle", 1, 0));
    base.AddState("Open", MoveClip("open", 0.5f, 10));
    base.AddState("Close", MoveClip("close", 0.5f, -10));
    base.AddAnyStateTransition("Open").If("Open").ToSelf(false);
    base.AddTransition("Open", "Close").If("Close");
    animator->SetController(c);

    animator->SetTrigger("Close");  // no transition from Idle uses it: it waits
    h.Step();
    EXPECT_TRUE(animator->IsInState("Idle"));
    EXPECT_TRUE(animator->GetTrigger("Close"));

    animator->SetTrigger("Open");
    h.Step();
    // Open is taken and consumed; from Open, the waiting Close is taken in the next step.
    EXPECT_FALSE(animator->GetTrigger("Open"));
    EXPECT_TRUE(animator->IsInState("Open"));
    // The transition is taken at the start of the step and the new clip then gets the full 0.1 s:
    // 10 * 0.1 / 0.5 = 2.
    EXPECT_NEAR(X(), 2.0f, 1e-4f);
    h.Step();
    EXPECT_TRUE(animator->IsInState("Close"));
    EXPECT_FALSE(animator->GetTrigger("Close"));

    // An any-state transition that may not go to itself leaves its trigger waiting.
    animator->Play("Open");
    h.Step();
    animator->SetTrigger("Open");
    h.Step();
    EXPECT_TRUE(animator->GetTrigger("Open"));
    animator->ResetTrigger("Open");
    EXPECT_FALSE(animator->GetTrigger("Open"));
}

TEST_F(Animators, EventsFireOnceEachAsTheHeadCrossesThemIncludingTwoInOneFrameAndOneAtTheEnd) {
    auto clip = MoveClip("open", 0.5f, 10);
    clip->AddEvent(0.0f, "PlaySE", "click")
        .AddEvent(0.12f, "KeyFrame", "a")
        .AddEvent(0.18f, "KeyFrame", "b")
        .AddEvent(0.5f, "AnimationEnd");
    auto c = std::make_shared<AnimatorController>();
    c->AddLayer("Base Layer").AddState("Open", clip);
    animator->SetController(c);
    h.Step(10);
    EXPECT_EQ(receiver->heard, (Strings{"PlaySE(click)@1", "KeyFrame(a)@2", "KeyFrame(b)@2", "AnimationEnd@5"}));
    EXPECT_EQ(X(), 10.0f);
    // Ten frames are 1.0 s, twice the clip's 0.5 s. The normalized time runs on past 1, while the
    // position holds at the last key and no event repeats.
    EXPECT_FLOAT_EQ(animator->GetCurrentStateInfo().normalizedTime, 2.0f);

    // Played again from the start: every event once more.
    receiver->heard.clear();
    animator->Play("Open", 0, 0);
    h.Step(5);
    EXPECT_EQ(receiver->heard, (Strings{"PlaySE(click)@11", "KeyFrame(a)@12", "KeyFrame(b)@12", "AnimationEnd@15"}));
}

TEST_F(Animators, LoopingClipFiresItsEventsEveryLoop) {
    auto clip = MoveClip("spin", 0.2f, 1, true);
    // The second event sits exactly at the loop point. It must fire once per turn, neither lost in
    // the wrap nor repeated at the start of the next.
    clip->AddEvent(0.1f, "KeyFrame", "half").AddEvent(0.2f, "KeyFrame", "end");
    auto c = std::make_shared<AnimatorController>();
    c->AddLayer("Base Layer").AddState("Spin", clip);
    animator->SetController(c);
    h.SetFrameTime(0.3f);
    h.Step(2);  // 0.3 then 0.6: crossings at 0.1, 0.2, 0.3 | 0.4, 0.5, 0.6
    EXPECT_EQ(receiver->heard, (Strings{"KeyFrame(half)@1", "KeyFrame(end)@1", "KeyFrame(half)@1",
                                        "KeyFrame(end)@2", "KeyFrame(half)@2", "KeyFrame(end)@2"}));
}

// Both events at 0.3 fall in the same step and fire in the order they were added. Once the first
// handler has switched the object off, the animator must stop sending, so the second is never
// heard.
TEST_F(Animators, AHandlerThatDeactivatesItsObjectEndsTheStepAndReactivationStartsOver) {
    auto close = MoveClip("close", 0.3f, 10);
    close->AddEvent(0.1f, "KeyFrame", "before").AddEvent(0.3f, "ActiveFalse").AddEvent(0.3f, "AnimationEnd");
    auto c = std::make_shared<AnimatorController>();
    c->AddBool("Shown", true).AddTrigger("Go");
    AnimatorLayer& base = c->AddLayer("Base Layer");
    base.AddState("Idle", nullptr);
    base.AddState("Close", close);
    base.AddTransition("Idle", "Close").If("Go");
    animator->SetController(c);
    receiver->react = [&](const std::string& name, const std::string&) {
        if (name == "ActiveFalse") go->SetActive(false);
    };
    // Moved away from its default of true, so that the check after reactivation can show a reset.
    animator->SetBool("Shown", false);
    animator->SetTrigger("Go");
    // One frame of 1 s covers the whole 0.3 s clip, so every event is due in a single step.
    h.SetFrameTime(1.0f);
    h.Step();
    EXPECT_EQ(receiver->heard, (Strings{"KeyFrame(before)@1", "ActiveFalse@1"}));  // AnimationEnd never came
    EXPECT_FALSE(go->ActiveSelf());
    h.Step(3);  // inactive: nothing advances
    EXPECT_EQ(receiver->heard.size(), 2u);

    go->SetActive(true);
    // Reactivation returns to the layer's first state and restores the parameters, so the earlier
    // Close and its trigger are forgotten.
    EXPECT_TRUE(animator->IsInState("Idle"));
    EXPECT_TRUE(animator->GetBool("Shown"));  // back to its default
    EXPECT_FALSE(animator->GetTrigger("Go"));
    receiver->react = nullptr;
    h.Step();
    EXPECT_TRUE(animator->IsInState("Idle"));
}

// Play inside a handler changes the state at once but ends event sending for the old clip, so the
// event at 0.15 is dropped although the frame reaches 0.2. The new clip starts from 0 in the next
// step, and its event at 0 comes in frame 2.
TEST_F(Animators, AHandlerThatPlaysAnotherStateTakesEffectAtTheNextStep) {
    auto open = MoveClip("open", 0.2f, 10);
    open->AddEvent(0.1f, "AnimationEnd").AddEvent(0.15f, "KeyFrame", "skipped");
    auto other = MoveClip("other", 1.0f, -10);
    other->AddEvent(0.0f, "KeyFrame", "other");
    auto c = std::make_shared<AnimatorController>();
    AnimatorLayer& base = c->AddLayer("Base Layer");
    base.AddState("Open", open);
    base.AddState("Other", other);
    animator->SetController(c);
    receiver->react = [&](const std::string& name, const std::string&) {
        if (name == "AnimationEnd") animator->Play("Other");
    };
    h.SetFrameTime(0.2f);
    h.Step();
    EXPECT_EQ(receiver->heard, (Strings{"AnimationEnd@1"}));
    EXPECT_TRUE(animator->IsInState("Other"));
    h.Step();
    EXPECT_EQ(receiver->heard, (Strings{"AnimationEnd@1", "KeyFrame(other)@2"}));
    // One frame of 0.2 s into the new clip: -10 * 0.2 / 1 = -2.
    EXPECT_NEAR(X(), -2.0f, 1e-4f);
}

// If the unused time were dropped at the transition, B would start only at the frame boundary and
// chained clips would drift with the frame rate.
TEST_F(Animators, ExitTimeTransitionsCarryTheRestOfTheStepIntoTheNextState) {
    auto c = std::make_shared<AnimatorController>();
    AnimatorLayer& base = c->AddLayer("Base Layer");
    base.AddState("A", MoveClip("a", 0.25f, 1));
    auto b = MoveClip("b", 1.0f, 10);
    b->AddEvent(0.0f, "KeyFrame", "b starts");
    base.AddState("B", b, 2.0f);  // double speed
    // Exit time is counted in clip lengths, so 1.0 means the end of A at 0.25 s. With no condition
    // attached, reaching it is enough.
    base.AddTransition("A", "B").ExitTime(1.0f);
    animator->SetController(c);
    h.Step(3);  // A ends at 0.25: 0.05 s left over, at double speed 0.1 into B
    EXPECT_TRUE(animator->IsInState("B"));
    EXPECT_NEAR(animator->GetCurrentStateInfo().normalizedTime, 0.1f, 1e-4f);
    EXPECT_NEAR(X(), 1.0f, 1e-3f);
    EXPECT_EQ(receiver->heard, (Strings{"KeyFrame(b starts)@3"}));
}

TEST_F(Animators, LayersOverrideByWeightAndBoolAndFloatConditions) {
    auto c = std::make_shared<AnimatorController>();
    c->AddBool("Run").AddFloat("Speed", 0);
    AnimatorLayer& base = c->AddLayer("Base Layer");
    base.AddState("Idle", MoveClip("idle", 1, 0));
    base.AddState("Run", MoveClip("run", 1, 10));
    // Conditions on one transition must all hold. Run alone is not enough while Speed is at 0.
    base.AddTransition("Idle", "Run").If("Run").Greater("Speed", 0.5f);
    base.AddTransition("Run", "Idle").IfNot("Run");
    auto upper = std::make_shared<AnimationClip>("lift");
    upper->AddCurve("", AnimatedProperty::LocalPositionY, AnimationCurve::Constant(0, 1, 4));
    upper->AddCurve("", AnimatedProperty::LocalPositionX, AnimationCurve::Constant(0, 1, 100));
    // At weight 0.25 a layer moves each value it animates a quarter of the way from the layers
    // below: x goes from 0 towards 100 and reaches 25. Properties it does not animate are left to
    // the layers below.
    c->AddLayer("Upper", 0.25f).AddState("Lift", upper);
    animator->SetController(c);

    animator->SetBool("Run", true);
    h.Step();
    EXPECT_TRUE(animator->IsInState("Idle"));  // Speed not above 0.5 yet
    EXPECT_NEAR(go->GetTransform()->LocalPosition().y, 1.0f, 1e-4f);  // 4 at a quarter
    EXPECT_NEAR(X(), 25.0f, 1e-4f);                                    // 0 overridden by 100 at a quarter
    animator->SetFloat("Speed", 1);
    h.Step();
    EXPECT_TRUE(animator->IsInState("Run"));
    // At weight 0 the upper layer no longer contributes, so x comes from Idle alone and returns to
    // 0.
    animator->SetLayerWeight(animator->GetLayerIndex("Upper"), 0);
    animator->SetBool("Run", false);
    h.Step();
    EXPECT_TRUE(animator->IsInState("Idle"));
    EXPECT_NEAR(X(), 0.0f, 1e-4f);
}

// Curves are bound by child path. A path that matches no child is passed over, and the clip's
// other curves still play.
TEST_F(Animators, ClipsDriveScaleRotationAndChildrenByPath) {
    GameObject* child = GameObject::Create("Label", go->GetTransform());
    auto clip = std::make_shared<AnimationClip>("pop");
    clip->AddCurve("", AnimatedProperty::LocalScaleX, AnimationCurve::Lines({{0, 0}, {0.2f, 1.5f}, {0.4f, 1}}))
        .AddCurve("", AnimatedProperty::LocalScaleY, AnimationCurve::Lines({{0, 0}, {0.2f, 1.5f}, {0.4f, 1}}))
        .AddCurve("Label", AnimatedProperty::LocalEulerZ, AnimationCurve::Linear(0, 0, 0.4f, 90))
        .AddCurve("Missing", AnimatedProperty::LocalPositionX, AnimationCurve::Constant(0, 1, 5));
    auto c = std::make_shared<AnimatorController>();
    c->AddLayer("Base Layer").AddState("Pop", clip);
    animator->SetController(c);
    h.Step(2);
    EXPECT_NEAR(go->GetTransform()->LocalScale().x, 1.5f, 1e-4f);
    EXPECT_EQ(go->GetTransform()->LocalScale().z, 1.0f);  // not animated: kept
    // After 0.2 of 0.4 s the linear turn is halfway: 45 of 90 degrees. The scale is at its middle
    // key of 1.5 at the same moment.
    EXPECT_NEAR(child->GetTransform()->LocalEulerAngles().z, 45.0f, 1e-3f);
    // 0.7 s in all is past the last key at 0.4, so each curve holds its final value.
    h.Step(5);
    EXPECT_NEAR(go->GetTransform()->LocalScale().y, 1.0f, 1e-5f);
    EXPECT_NEAR(child->GetTransform()->LocalEulerAngles().z, 90.0f, 1e-3f);
}

TEST_F(Animators, MistakesAreLoggedAndIgnored) {
    // Capturing has to begin before the controller is built, since the bad transition counts as
    // well.
    LogCapture cap;
    auto c = std::make_shared<AnimatorController>();
    c->AddTrigger("Go").AddFloat("Speed");
    AnimatorLayer& base = c->AddLayer("Base Layer");
    base.AddState("Idle", nullptr);
    base.AddTransition("Idle", "Nowhere");
    animator->SetController(c);
    animator->SetTrigger("Missing");
    animator->SetBool("Speed", true);
    animator->Play("Nowhere");
    EXPECT_FALSE(animator->GetBool("Go"));
    // One each for the transition to an unknown state, the unknown trigger, SetBool on a float,
    // Play of an unknown state, and GetBool on a trigger. GetBool must therefore run before this
    // count.
    EXPECT_EQ(cap.Count("Animator"), 5);
    h.Step();
    EXPECT_TRUE(animator->IsInState("Idle"));
}

}  // namespace

namespace {

// The clip moves one unit per second, so a 0.1 s step gains 0.1 * speed: 0.25 at speed 2.5. A
// negative speed does not play backwards, and NaN must not reach the clip time, or every later
// position would be NaN too.
TEST_F(Animators, SpeedScalesEveryStepAndANegativeOrNanSpeedPauses) {
    auto c = std::make_shared<AnimatorController>();
    c->AddLayer("Base Layer").AddState("Move", MoveClip("move", 10, 10));
    animator->SetController(c);
    struct Case {
        float speed;
        float advance;   // x gained in one 0.1 s step
    } cases[] = {{1, 0.1f}, {2.5f, 0.25f}, {0, 0}, {-1, 0}, {std::nanf(""), 0}};
    for (const Case& k : cases) {
        animator->speed = k.speed;
        // Cases share one running animator, so the gain is measured from where the last case
        // stopped. Together they cover 0.35 s, far from the end at 10 s.
        const float before = X();
        h.Step();
        EXPECT_NEAR(X() - before, k.advance, 1e-4f) << "speed " << k.speed;
    }
}

}  // namespace
