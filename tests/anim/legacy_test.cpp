/*
 * Checks the Animation component on one object: clips played by name, their end and events,
 * cross-fades, and the start on activation. The fixture builds the object, a listening receiver
 * and the animation; a test then adds clips that hold X at a constant, steps frames of 0.1 s and
 * reads X to see how much each clip contributes.
 */
#include <gtest/gtest.h>

#include "engine/anim/legacy_animation.h"
#include "engine/core/engine.h"
#include "engine/testing/harness.h"
#include "tests/anim/receiver.h"

using namespace Engine;
using AnimTest::Receiver;
using Strings = std::vector<std::string>;

namespace {

std::shared_ptr<AnimationClip> Hold(const char* name, float length, float x, bool loop = false) {
    auto clip = std::make_shared<AnimationClip>(name, loop);
    clip->AddCurve("", AnimatedProperty::LocalPositionX, AnimationCurve::Constant(0, length, x));
    return clip;
}

class Legacy : public ::testing::Test {
protected:
    void SetUp() override {
        go = GameObject::Create("actor");
        receiver = go->AddComponent<Receiver>();
        receiver->Listen({"KeyFrame", "AnimationEnd"});
        anim = go->AddComponent<Animation>();
    }
    float X() const { return go->GetTransform()->LocalPosition().x; }

    Testing::Harness h{0.1f};
    GameObject* go = nullptr;
    Receiver* receiver = nullptr;
    Animation* anim = nullptr;
};

TEST_F(Legacy, NamedClipsPlayStopAtTheirEndAndFireTheirEvents) {
    auto attack = Hold("attack", 0.3f, 5);
    // At 0.1 s a frame these fall due in frames 1 and 3, the numbers after the @ in the strings
    // expected below.
    attack->AddEvent(0.1f, "KeyFrame", "attack_start").AddEvent(0.3f, "AnimationEnd");
    anim->AddClip(Hold("idle", 1, 0, true));
    anim->AddClip(attack);
    EXPECT_EQ(anim->DefaultClip(), "idle");
    EXPECT_TRUE(anim->Play("attack"));
    EXPECT_FALSE(anim->IsPlaying("idle"));
    // Two frames reach 0.2 s, short of the 0.3 s end; the next one reaches it.
    h.Step(2);
    EXPECT_TRUE(anim->IsPlaying("attack"));
    EXPECT_EQ(X(), 5.0f);
    h.Step();
    EXPECT_FALSE(anim->IsPlaying("attack"));
    EXPECT_FALSE(anim->IsPlaying());
    EXPECT_EQ(receiver->heard, (Strings{"KeyFrame(attack_start)@1", "AnimationEnd@3"}));
    h.Step(3);
    EXPECT_EQ(receiver->heard.size(), 2u);
    EXPECT_EQ(X(), 5.0f);  // the last pose stays

    LogCapture cap;
    EXPECT_FALSE(anim->Play("jump"));
    EXPECT_TRUE(cap.Contains("jump"));
}

TEST_F(Legacy, CrossFadeBlendsOverItsLength) {
    anim->AddClip(Hold("idle", 1, 0, true));
    anim->AddClip(Hold("run", 1, 10, true));
    anim->Play("idle");
    h.Step();
    anim->CrossFade("run", 0.4f);
    h.Step();
    // One frame is a quarter of the 0.4 s fade: 0.75 * 0 + 0.25 * 10 = 2.5.
    EXPECT_NEAR(X(), 2.5f, 1e-4f);
    EXPECT_TRUE(anim->IsPlaying("idle"));
    h.Step(3);
    EXPECT_NEAR(X(), 10.0f, 1e-4f);
    EXPECT_FALSE(anim->IsPlaying("idle"));
    EXPECT_TRUE(anim->IsPlaying("run"));
    // Cross-fading to the clip that plays keeps its time.
    const float before = anim->Time("run");
    anim->CrossFade("run");
    h.Step();
    EXPECT_NEAR(anim->Time("run"), before + 0.1f, 1e-5f);
}

TEST_F(Legacy, PlaysItsDefaultClipWhenActivated) {
    anim->AddClip(Hold("idle", 1, 3, true));
    // The object was already active when the clip was added, so it is switched off and on to
    // activate with a default clip in place.
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_TRUE(anim->IsPlaying("idle"));
    h.Step();
    EXPECT_EQ(X(), 3.0f);
}

}  // namespace
