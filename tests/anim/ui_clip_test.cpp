/*
 * Checks animation on UI components: clips drive a graphic's colour channels and a canvas group's
 * alpha, through an Animator and through the legacy Animation, and the text reveal takes its
 * characters from a Text on the same object. Values are read back from the components after
 * stepping frames of 0.1 s.
 */
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/anim/character_text_animation.h"
#include "engine/anim/legacy_animation.h"
#include "engine/core/engine.h"
#include "engine/testing/harness.h"
#include "engine/ui/ui.h"

using namespace Engine;

namespace {

TEST(UiClips, ClipsDriveGraphicColourAlphaAndCanvasGroupAlpha) {
    Testing::Harness h{0.1f};
    GameObject* panel = GameObject::Create<RectTransform>("Panel");
    panel->AddComponent<Canvas>();
    auto* group = panel->AddComponent<CanvasGroup>();
    // The title must be a child of the panel under this name: the clip's "Title" curves are bound
    // by path from the object that carries the Animator, and the empty path is that object itself.
    GameObject* title = GameObject::Create<RectTransform>("Title", panel->GetTransform());
    auto* text = title->AddComponent<Text>();
    text->SetColor({0.2f, 0.4f, 0.6f, 1});

    auto clip = std::make_shared<AnimationClip>("open");
    clip->AddCurve("", AnimatedProperty::CanvasGroupAlpha, AnimationCurve::Linear(0, 0, 0.4f, 1))
        .AddCurve("Title", AnimatedProperty::ColorA, AnimationCurve::Linear(0, 0, 0.4f, 1))
        .AddCurve("Title", AnimatedProperty::ColorR, AnimationCurve::Constant(0, 0.4f, 1));
    auto c = std::make_shared<AnimatorController>();
    c->AddLayer("Base Layer").AddState("Open", clip);
    panel->AddComponent<Animator>()->SetController(c);
    h.Step(2);
    // Two frames are 0.2 s of the 0.4 s ramp from 0 to 1, hence 0.5 for both alphas.
    EXPECT_NEAR(group->Alpha(), 0.5f, 1e-4f);
    EXPECT_NEAR(text->GetColor().a, 0.5f, 1e-4f);
    EXPECT_EQ(text->GetColor().r, 1.0f);
    EXPECT_NEAR(text->GetColor().g, 0.4f, 1e-6f);  // not animated: kept

    // The legacy animation blends the same properties.
    auto fade = std::make_shared<AnimationClip>("fade");
    fade->AddCurve("", AnimatedProperty::CanvasGroupAlpha, AnimationCurve::Constant(0, 1, 0));
    auto* legacy = title->AddComponent<Animation>();
    auto* titleGroup = title->AddComponent<CanvasGroup>();
    legacy->AddClip(fade);
    legacy->Play("fade");
    h.Step();
    EXPECT_EQ(titleGroup->Alpha(), 0.0f);
}

TEST(UiClips, TextAnimationRevealsTheShownCharactersOfTheUiText) {
    Testing::Harness h{0.1f};
    GameObject* telop = GameObject::Create<RectTransform>("Telop");
    telop->AddComponent<Canvas>();
    auto* text = telop->AddComponent<Text>();
    text->SetText("<color=red>クリア</color>!");
    auto* anim = telop->AddComponent<CharacterTextAnimation>();
    // The Text component's string wins over this one, which would give far more than the four
    // characters counted below: three kana and the exclamation mark.
    anim->SetText("ignored when there is a UI text");
    bool done = false;
    anim->onCompleted = [&] { done = true; };
    anim->Play();
    EXPECT_EQ(anim->Characters().size(), 4u);  // the tags are not characters
    h.StepSeconds(anim->Duration());
    EXPECT_TRUE(done);
}

}  // namespace
