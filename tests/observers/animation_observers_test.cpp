// The animation observers over real animators and legacy animations: keys,
// triggers, the clips' events as callbacks, and sounds on the null backend.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Client/Framework/Observers/AnimationObserver.h"
#include "Client/Framework/Observers/LegacyAnimationObserver.h"
#include "engine/anim/animator.h"
#include "engine/anim/legacy_animation.h"
#include "engine/core/engine.h"
#include "engine/prefs/prefs.h"
#include "engine/testing/harness.h"
#include "tests/support/click_sound.h"

namespace ObserversTest {
namespace {

using Client::Framework::Observerss::AnimationObserver;
using Client::Framework::Observerss::LegacyAnimationObserver;
using Strings = std::vector<std::string>;

// A clip of `length` seconds (x moves, so it has a pose) with events.
std::shared_ptr<Engine::AnimationClip> Clip(const char* name, float length) {
    auto clip = std::make_shared<Engine::AnimationClip>(name);
    clip->AddCurve("", Engine::AnimatedProperty::LocalPositionX, Engine::AnimationCurve::Linear(0, 0, length, 1));
    return clip;
}

class AnimationObserverTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Prefs::UseMemory();
        // "Open" by trigger from any state (again from itself); its clip
        // plays "click" at its start, marks a key frame and ends with
        // AnimationEnd. "Pose" on the layer "Face".
        auto open = Clip("Open", 0.25f);
        open->AddEvent(0, "PlaySE", "click").AddEvent(0.1f, "KeyFrame", "hit").AddEvent(0.25f, "AnimationEnd");
        auto controller = std::make_shared<Engine::AnimatorController>();
        controller->AddTrigger("Open").AddTrigger("Close");
        Engine::AnimatorLayer& base = controller->AddLayer("Base Layer");
        base.AddState("Idle", Clip("Idle", 1));
        base.AddState("Open", open);
        base.AddAnyStateTransition("Open").If("Open");
        base.AddState("Close", Clip("Close", 1));
        base.AddAnyStateTransition("Close").If("Close");
        controller->AddLayer("Face", 0).AddState("Pose", Clip("Pose", 1));

        go = Engine::GameObject::Create("Actor");
        animator = go->AddComponent<Engine::Animator>();
        animator->SetController(controller);
        observer = go->AddComponent<AnimationObserver>();
    }
    void TearDown() override { Engine::World::Reset(); }

    Engine::Testing::Harness h;
    Engine::LogCapture log;
    Engine::GameObject* go = nullptr;
    Engine::Animator* animator = nullptr;
    AnimationObserver* observer = nullptr;
};

TEST_F(AnimationObserverTest, SameKeyWaitsUnlessForcedWhichResetsAndFiresAgainAndTheClipsSoundPlays) {
    Testing::ClickSound click(h);
    observer->PlayTransition("Open", false);
    h.Step();
    EXPECT_TRUE(animator->IsInState("Open"));
    EXPECT_EQ(click.Plays(), 1);

    observer->PlayTransition("Open", false);   // the current key: nothing
    EXPECT_FALSE(animator->GetTrigger("Open"));
    h.Step(5);
    EXPECT_EQ(click.Plays(), 1);

    observer->PlayTransition("Open", true);    // forced: the state starts again
    h.Step();
    EXPECT_EQ(click.Plays(), 2);
    EXPECT_LT(animator->GetCurrentStateInfo().normalizedTime, 0.1f);
}

TEST_F(AnimationObserverTest, ANewKeyResetsTheTriggerOfTheOneNotConsumedYet) {
    observer->PlayTransition("Close", false);
    observer->PlayTransition("Open", false);   // before any step: Close must not fire later
    EXPECT_FALSE(animator->GetTrigger("Close"));
    h.Step(3);
    EXPECT_TRUE(animator->IsInState("Open"));
    EXPECT_EQ(observer->currentAnimationKey, "Open");
}

TEST_F(AnimationObserverTest, StoredCallbacksRunAtEveryEventAndNoneStoredIsSkipped) {
    Strings heard;
    observer->PlayTransition("Open", [&](const std::string& k) { heard.push_back("key " + k); },
                             [&] { heard.push_back("end"); }, false);
    h.Step(20);
    EXPECT_EQ(heard, (Strings{"key hit", "end"}));
    // The callbacks stay: a second end event (here sent by hand) calls the same one again.
    go->SendMessage("AnimationEnd");
    EXPECT_EQ(heard, (Strings{"key hit", "end", "end"}));

    // The three-argument form stores none: the clip's events find nothing to call.
    observer->PlayTransition("Close", nullptr, false);
    observer->PlayTransition("Open", nullptr, nullptr, false);
    h.Step(20);
    EXPECT_TRUE(animator->IsInState("Open"));
    EXPECT_EQ(heard.size(), 3u);
}

TEST_F(AnimationObserverTest, PlayStartsAStateAndSetsTheKeyALayerStateLeavesTheKey) {
    int ends = 0;
    observer->Play("Open", [&] { ++ends; });
    EXPECT_EQ(observer->currentAnimationKey, "Open");
    h.Step(20);
    EXPECT_EQ(ends, 1);

    observer->SetLayerWeight(0.5f, "Face");
    observer->PlayLayerAnimation("Pose", "Face");
    h.Step();
    EXPECT_TRUE(animator->IsInState("Pose", 1));
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 0.5f);
    EXPECT_EQ(observer->currentAnimationKey, "Open");

    observer->PlayLayerAnimation("Pose", "Nope");
    observer->SetLayerWeight(1, "Nope");
    EXPECT_EQ(log.Count("no layer [Nope]"), 2);
}

TEST_F(AnimationObserverTest, ActiveEventsSwitchTheObject) {
    go->SendMessage("ActiveFalse");
    EXPECT_FALSE(go->ActiveSelf());
    observer->ActiveTrue();
    EXPECT_TRUE(go->ActiveSelf());
}

TEST(LegacyAnimationObserverTest, AnEndEventClipCallsTwiceThenTheKeyClears) {
    Engine::Testing::Harness h;
    Engine::LogCapture log;
    auto clip = Clip("Attack", 0.2f);
    clip->AddEvent(0.2f, "AnimationEnd");
    Engine::GameObject* go = Engine::GameObject::Create("Actor");
    auto* animation = go->AddComponent<Engine::Animation>();
    animation->playAutomatically = false;
    animation->AddClip(clip);
    animation->AddClip(Clip("Walk", 1));
    auto* observer = go->AddComponent<LegacyAnimationObserver>();
    h.Step();

    int ends = 0;
    observer->PlayTransition("Attack", [&] { ++ends; }, false);
    EXPECT_EQ(observer->currentAnimationKey, "Attack");
    for (int i = 0; i < 30 && ends == 0; ++i) h.Step();
    EXPECT_EQ(ends, 1);   // the clip's event at its end
    h.Step();
    EXPECT_EQ(ends, 2);   // the poll, a frame later
    EXPECT_EQ(observer->currentAnimationKey, "");
    EXPECT_FALSE(observer->onCompleted);
    EXPECT_EQ(log.Count("AnimationEnd"), 2);
    h.Step(10);
    EXPECT_EQ(ends, 2);

    // The same key again stores the callback without restarting; a new key
    // drops the stored one before it plays.
    observer->PlayTransition("Walk", [&] { ++ends; }, false);
    h.Step(5);
    const float walked = animation->Time("Walk");
    observer->PlayTransition("Walk", [&] { ends += 10; }, false);
    h.Step();
    EXPECT_GT(animation->Time("Walk"), walked);
    observer->PlayTransition("Attack", false);
    EXPECT_FALSE(observer->onCompleted);
    EXPECT_EQ(ends, 2);
}

TEST(LegacyAnimationObserverTest, ACallbackThatPlaysTheNextClipKeepsIt) {
    Engine::Testing::Harness h;
    Engine::GameObject* go = Engine::GameObject::Create("Actor");
    auto* animation = go->AddComponent<Engine::Animation>();
    animation->playAutomatically = false;
    animation->AddClip(Clip("A", 0.1f));
    animation->AddClip(Clip("B", 0.1f));
    auto* observer = go->AddComponent<LegacyAnimationObserver>();
    Strings done;
    observer->PlayTransition("A", [&] {
        done.push_back("A");
        observer->PlayTransition("B", [&] { done.push_back("B"); }, false);
    }, false);
    h.Step(30);
    EXPECT_EQ(done, (Strings{"A", "B"}));
    EXPECT_EQ(observer->currentAnimationKey, "");
}

}  // namespace
}  // namespace ObserversTest
