/*
 * Checks the tweens for UI elements and materials: anchored position, colour, alpha and fill
 * amount. The fixture puts one element under a canvas, and the tests add the components they need
 * to it. Each test steps frames of 1/60 s, so a 0.5 s tween is half done after 15 frames and ends
 * after 30. The last test removes the targets in mid-tween and expects the tweens to end without
 * completing.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/render/material.h"
#include "engine/testing/harness.h"
#include "engine/tween/material_tweens.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/ui.h"

using namespace Engine;

namespace {

class UiTweens : public ::testing::Test {
protected:
    // The canvas comes first because the element is created as its child.
    void SetUp() override {
        canvas = GameObject::Create<RectTransform>("Canvas");
        canvas->AddComponent<Canvas>();
        element = GameObject::Create<RectTransform>("Element", canvas->GetTransform());
        rect = element->GetTransformAs<RectTransform>();
    }

    Testing::Harness h;  // 1/60 s frames
    GameObject* canvas = nullptr;
    GameObject* element = nullptr;
    RectTransform* rect = nullptr;
};

TEST_F(UiTweens, AnchoredMovesShakesAndPunchesEndOnTheirMark) {
    rect->SetAnchoredPosition({10, 20});
    Tweens::AnchorPos(rect, {110, -80}, 0.5f).SetEase(Ease::Linear);
    h.Step(15);
    EXPECT_NEAR(rect->AnchoredPosition().x, 60.0f, 1e-3f);
    h.Step(15);
    EXPECT_EQ(rect->AnchoredPosition(), (Vector2{110, -80}));

    bool shaken = false;
    float largest = 0;
    // With the fade off the shake keeps its strength to the end, yet it must still finish exactly
    // where it began.
    Tweens::ShakeAnchorPos(rect, 1.0f, 30.0f, 10, 90, false, false).OnComplete([&] { shaken = true; });
    while (!shaken) {
        h.Step();
        largest = std::max(largest, Vector2::Distance(rect->AnchoredPosition(), {110, -80}));
    }
    EXPECT_GT(largest, 10.0f);
    // Each axis may stray by up to 30, so the diagonal distance can reach 30 * sqrt(2), about
    // 42.4.
    EXPECT_LE(largest, 30.0f * std::sqrt(2.0f) + 1e-3f);
    EXPECT_EQ(rect->AnchoredPosition(), (Vector2{110, -80}));
    EXPECT_EQ(rect->LocalPosition().z, 0.0f);  // a planar shake

    Tweens::PunchAnchorPos(rect, {0, 40}, 0.5f);
    // The punch lasts 30 frames; one more shows that the position stays put afterwards.
    h.Step(31);
    EXPECT_EQ(rect->AnchoredPosition(), (Vector2{110, -80}));
}

TEST_F(UiTweens, ColourAndFadeOfAGraphicRunTogetherAndCanvasGroupsAndFillsFollow) {
    auto* image = element->AddComponent<Image>();
    image->SetColor({1, 1, 1, 0});
    Tweens::ColorTo(image, {0, 0, 0, 0}, 0.5f).SetEase(Ease::Linear);  // rgb to black, alpha stays 0
    Tweens::Fade(image, 1.0f, 0.25f).SetEase(Ease::Linear);             // made later: writes alpha last
    // The colour tween is half done, so red is 0.5. It also writes an alpha of 0 in each of these
    // frames, and alpha reads 1 only because the fade, made later, writes after it.
    h.Step(15);
    EXPECT_NEAR(image->GetColor().r, 0.5f, 1e-4f);
    EXPECT_EQ(image->GetColor().a, 1.0f);
    h.Step(15);
    EXPECT_EQ(image->GetColor().r, 0.0f);

    auto* text = GameObject::Create<RectTransform>("Label", canvas->GetTransform())->AddComponent<Text>();
    Tweens::Fade(text, 0.0f, 0.5f);
    auto* group = canvas->AddComponent<CanvasGroup>();
    Tweens::Fade(group, 0.25f, 0.5f);
    // The fill amount belongs to the filled image type, so the type is set before the tween is
    // made.
    image->SetType(Image::Type::Filled);
    Tweens::FillAmount(image, 0.0f, 0.5f);
    h.Step(30);
    EXPECT_EQ(text->GetColor().a, 0.0f);
    EXPECT_EQ(group->Alpha(), 0.25f);
    EXPECT_EQ(image->FillAmount(), 0.0f);
}

TEST_F(UiTweens, ADestroyedElementAndADroppedMaterialEndTheirTweensQuietly) {
    auto* image = element->AddComponent<Image>();
    int completes = 0;
    Tween fade = Tweens::Fade(image, 0.0f, 0.5f).OnComplete([&] { ++completes; });
    auto material = std::make_shared<Material>();
    Tween tint = Tweens::ColorTo(material, Color::Red, 0.5f).SetEase(Ease::Linear).OnComplete([&] { ++completes; });
    h.Step(15);
    EXPECT_NEAR(material->Color().g, 0.5f, 1e-4f);
    Destroy(element);
    // Drops the only reference the test holds. The tween must not keep the material alive itself,
    // or it would run on to its end and raise the completion count.
    material.reset();
    h.Step(30);
    EXPECT_EQ(completes, 0);
    EXPECT_FALSE(fade.IsActive());
    EXPECT_FALSE(tint.IsActive());

    auto kept = std::make_shared<Material>();
    Tweens::Fade(kept, 0.0f, 0.5f);
    h.Step(30);
    // A fade changes alpha alone, so the red channel keeps its initial 1.
    EXPECT_EQ(kept->Color().a, 0.0f);
    EXPECT_EQ(kept->Color().r, 1.0f);
}

}  // namespace
