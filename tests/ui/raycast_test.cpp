/*
 * Checks which graphics a screen point hits and in what order, along with the masking, sorting and
 * alpha data the canvas hands to drawing. The tests build boxes under the fixture's root canvas,
 * change one switch at a time and compare the names from Hits(), topmost first. The group alpha
 * test reads canvas->Elements() instead, and the mask and sorting tests look at both sides. Boxes
 * under the root use screen pixels from the bottom left, so the expected hits follow from the
 * rectangles.
 */
#include "tests/ui/ui_fixture.h"

namespace UITest {
namespace {

class Raycast : public UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        // Fills the whole 640 x 1136 screen, so a point that misses everything else still reports
        // "Back" rather than an empty list. It needs root, hence the base SetUp first.
        ImageBox("Back", root, {0, 0, 640, 1136});
    }
};

TEST_F(Raycast, LaterSiblingsAreOnTopAndNonTargetsAreSkipped) {
    // Panel spans 100 to 300 on both axes and Top 100 to 200, so (150, 150) lies in both and (250,
    // 250) only in Panel.
    ImageBox("Panel", root, {100, 100, 200, 200});
    Image* top = ImageBox("Top", root, {100, 100, 100, 100});
    EXPECT_EQ(Hits({150, 150}), (Strings{"Top", "Panel", "Back"}));
    EXPECT_EQ(Hits({250, 250}), (Strings{"Panel", "Back"}));

    // Three separate ways to drop out of raycasts: the target flag, the disabled component and the
    // inactive object. Each is restored before the next, so every check depends on one switch
    // alone.
    top->SetRaycastTarget(false);
    EXPECT_EQ(Hits({150, 150}), (Strings{"Panel", "Back"}));
    top->SetRaycastTarget(true);
    top->SetEnabled(false);
    EXPECT_EQ(Hits({150, 150}), (Strings{"Panel", "Back"}));
    top->SetEnabled(true);
    top->GetGameObject()->SetActive(false);
    EXPECT_EQ(Hits({150, 150}), (Strings{"Panel", "Back"}));
}

TEST_F(Raycast, CanvasGroupsThatDontBlockLetThePointerThrough) {
    RectTransform* group = Box("Group", root, {100, 100, 200, 200});
    auto* cg = group->GetGameObject()->AddComponent<CanvasGroup>();
    ImageBox("Inside", group, {0, 0, 200, 200});
    // Inner spans 100 to 200 on screen and Inside 100 to 300, since both are placed from Group's
    // corner at (100, 100).
    RectTransform* inner = Box("Inner", group, {0, 0, 100, 100});
    auto* innerGroup = inner->GetGameObject()->AddComponent<CanvasGroup>();
    inner->GetGameObject()->AddComponent<Image>();

    EXPECT_EQ(Hits({150, 150}), (Strings{"Inner", "Inside", "Back"}));
    cg->SetBlocksRaycasts(false);
    // Inner vanishes too: its own group still blocks, but the parent group's setting carries down
    // to it.
    EXPECT_EQ(Hits({150, 150}), (Strings{"Back"}));
    innerGroup->SetIgnoreParentGroups(true);  // starts afresh: blocks again
    EXPECT_EQ(Hits({150, 150}), (Strings{"Inner", "Back"}));
    cg->SetEnabled(false);
    // A disabled group has no say, so Inside is hit again although blocksRaycasts is still false
    // on cg.
    EXPECT_EQ(Hits({150, 150}), (Strings{"Inner", "Inside", "Back"}));
}

TEST_F(Raycast, MasksAndRectMasksLimitWhereChildrenAreHit) {
    Image* maskImage = ImageBox("Mask", root, {100, 100, 100, 100});
    // Hiding the mask's graphic affects drawing only: "Mask" is still hit below.
    maskImage->GetGameObject()->AddComponent<Mask>()->SetShowMaskGraphic(false);
    ImageBox("Masked", maskImage->GetTransform(), {0, 0, 300, 300});
    RectTransform* clip = Box("Clip", root, {400, 100, 100, 100});
    clip->GetGameObject()->AddComponent<RectMask2D>();
    ImageBox("Clipped", clip, {0, 0, 200, 200});

    EXPECT_EQ(Hits({150, 150}), (Strings{"Masked", "Mask", "Back"}));
    // Masked reaches from 100 to 400, but its mask ends at 200, so (250, 250) falls through to
    // Back. In the same way (550, 150) is inside Clipped, which ends at 600, yet outside Clip,
    // which ends at 500.
    EXPECT_EQ(Hits({250, 250}), (Strings{"Back"}));
    EXPECT_EQ(Hits({450, 150}), (Strings{"Clipped", "Back"}));
    EXPECT_EQ(Hits({550, 150}), (Strings{"Back"}));

    // What the renderer reads: the stencil chain, the clip and the hidden shape.
    const std::vector<CanvasElement> elements = canvas->Elements();
    // Clip carries no graphic, so it yields no element of its own.
    ASSERT_EQ(elements.size(), 4u);  // Back, Mask, Masked, Clipped
    EXPECT_TRUE(elements[1].isMask);
    EXPECT_FALSE(elements[1].visible);
    ASSERT_EQ(elements[2].masks.size(), 1u);
    EXPECT_EQ(elements[2].masks[0], maskImage);
    EXPECT_FALSE(elements[2].clipped);
    EXPECT_TRUE(elements[3].clipped);
    EXPECT_EQ(elements[3].clipRect, (Rect{400, 100, 100, 100}));
}

TEST_F(Raycast, CanvasesStackBySortingOrderThenHierarchy) {
    // Made first, but sorted above the main canvas.
    GameObject* popup = GameObject::Create<RectTransform>("Popup");
    // Puts the popup first in the hierarchy, so only its sorting order can explain why it ends up
    // above the main canvas.
    popup->GetTransform()->SetAsFirstSibling();
    popup->AddComponent<Canvas>()->SetSortingOrder(1);
    ImageBox("PopupImage", popup->GetTransform(), {100, 100, 100, 100});
    GameObject* under = GameObject::Create<RectTransform>("Under");
    under->AddComponent<Canvas>()->SetSortingOrder(-1);
    ImageBox("UnderImage", under->GetTransform(), {100, 100, 100, 100});
    // A nested canvas with its own order rises above its later siblings.
    RectTransform* nested = Box("Nested", root, {100, 100, 100, 100});
    auto* nestedCanvas = nested->GetGameObject()->AddComponent<Canvas>();
    nestedCanvas->SetOverrideSorting(true);
    nestedCanvas->SetSortingOrder(5);
    nested->GetGameObject()->AddComponent<Image>();
    ImageBox("Later", root, {100, 100, 100, 100});

    EXPECT_EQ(Hits({150, 150}), (Strings{"Nested", "PopupImage", "Later", "Back", "UnderImage"}));
    // Runs from back to front, the reverse of Hits(): Under (-1), the main canvas, Popup (1),
    // Nested (5).
    const std::vector<Canvas*> order = Canvas::DrawOrder();
    ASSERT_EQ(order.size(), 4u);
    EXPECT_EQ(order.front()->GetGameObject()->Name(), "Under");
    EXPECT_EQ(order.back(), nestedCanvas);
}

TEST_F(Raycast, GroupAlphaMultipliesDownAndRestartsWhereParentsAreIgnored) {
    RectTransform* outer = Box("Outer", root, {0, 0, 100, 100});
    outer->GetGameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    RectTransform* inner = Box("Inner", outer, {0, 0, 100, 100});
    auto* innerGroup = inner->GetGameObject()->AddComponent<CanvasGroup>();
    innerGroup->SetAlpha(0.5f);
    innerGroup->SetInteractable(false);
    inner->GetGameObject()->AddComponent<Image>();
    innerGroup->SetAlpha(2.0f);  // clamped
    EXPECT_EQ(innerGroup->Alpha(), 1.0f);
    innerGroup->SetAlpha(0.5f);

    // Reads the elements anew on each call, so it sees the latest group settings. The fallback
    // alpha of -1 matches no expected value, so a missing element fails the test.
    auto alphaOfInner = [&] {
        for (const CanvasElement& e : canvas->Elements())
            if (e.graphic->GetGameObject() == inner->GetGameObject()) return std::pair{e.alpha, e.interactable};
        return std::pair{-1.0f, true};
    };
    // 0.5 from Outer times 0.5 from Inner. Both factors and the product are exact in binary, so
    // plain equality works.
    EXPECT_EQ(alphaOfInner(), (std::pair{0.25f, false}));
    innerGroup->SetIgnoreParentGroups(true);
    // Ignoring the parents drops Outer's factor but keeps Inner's own alpha and its interactable =
    // false.
    EXPECT_EQ(alphaOfInner(), (std::pair{0.5f, false}));
}

}  // namespace
}  // namespace UITest
