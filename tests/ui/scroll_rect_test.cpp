#include "tests/ui/ui_fixture.h"

namespace UITest {
namespace {

// A 200 x 300 view at (100, 100) over a 200 x 900 content hung from its top.
class ScrollTest : public UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        RectTransform* view = ImageBox("View", root, {100, 100, 200, 300})->GetRectTransform();
        view->GetGameObject()->AddComponent<RectMask2D>();
        scroll = view->GetGameObject()->AddComponent<ScrollRect>();
        content = GameObject::Create<RectTransform>("Content", view)->GetTransformAs<RectTransform>();
        content->SetAnchors({0, 1}, {0, 1});
        content->SetPivot({0, 1});
        content->SetSizeDelta({200, 900});
        content->SetAnchoredPosition({0, 0});
        scroll->SetContent(content);
        scroll->SetHorizontal(false);
        scroll->onValueChanged.AddListener([this](Vector2 v) { reported.push_back(v.y); });
    }
    float Y() const { return content->AnchoredPosition().y; }

    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    std::vector<float> reported;
};

TEST_F(ScrollTest, NormalisedPositionMapsTheScrollRange) {
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1.0f, 1e-5f);  // at the top
    EXPECT_EQ(scroll->HorizontalNormalizedPosition(), 0.0f);        // nothing hidden sideways
    const struct {
        float normalized, y;
    } cases[] = {{0, 600}, {0.5f, 300}, {0.25f, 450}, {1, 0}};
    for (const auto& c : cases) {
        scroll->SetVerticalNormalizedPosition(c.normalized);
        EXPECT_NEAR(Y(), c.y, 1e-3f) << c.normalized;
        EXPECT_NEAR(scroll->VerticalNormalizedPosition(), c.normalized, 1e-5f);
    }
    EXPECT_EQ(reported.size(), 4u);

    content->SetSizeDelta({200, 100});  // smaller than the view: counts as view-sized, no range
    EXPECT_EQ(scroll->VerticalNormalizedPosition(), 0.0f);
    content->SetAnchoredPosition({0, -50});
    EXPECT_EQ(scroll->VerticalNormalizedPosition(), 1.0f);
}

TEST_F(ScrollTest, ClampedDragMovesWithThePointerAndStopsAtTheEdges) {
    scroll->SetMovementType(ScrollRect::MovementType::Clamped);
    scroll->SetInertia(false);
    h.Drag({200, 200}, {200, 320}, 4);
    EXPECT_NEAR(Y(), 90, 1e-3f);  // from where it passed the 10 px threshold: the first 30 px step
    h.Drag({200, 300}, {200, 100}, 4);   // down, past the top
    EXPECT_NEAR(Y(), 0, 1e-3f);
    h.Step(10);
    EXPECT_NEAR(Y(), 0, 1e-3f);
}

TEST_F(ScrollTest, ElasticContentResistsPastTheEdgeAndSpringsBack) {
    scroll->SetInertia(false);
    InputFeed::MouseMove({200, 300});
    InputFeed::MouseButton(0, true);
    h.Step();
    InputFeed::MouseMove({200, 290});  // the drag begins here
    h.Step();
    InputFeed::MouseMove({200, 190});  // 100 px down, past the top edge
    h.Step();
    const float stretched = Y();
    EXPECT_LT(stretched, 0.0f);
    EXPECT_GT(stretched, -90.0f);  // less than the pointer moved
    InputFeed::MouseButton(0, false);
    h.StepSeconds(1);
    EXPECT_NEAR(Y(), 0, 0.5f);
    EXPECT_EQ(scroll->Velocity(), Vector2::Zero());
}

TEST_F(ScrollTest, SwitchedOffMidDragItSpringsBackWhenShownAgain) {
    scroll->SetInertia(false);
    InputFeed::MouseMove({200, 300});
    InputFeed::MouseButton(0, true);
    h.Step();
    InputFeed::MouseMove({200, 290});
    h.Step();
    InputFeed::MouseMove({200, 190});  // stretched past the top
    h.Step();
    ASSERT_TRUE(scroll->IsDragging());
    ASSERT_LT(Y(), 0.0f);
    // The panel closes under the finger; the release goes to nobody.
    scroll->GetGameObject()->SetActive(false);
    InputFeed::MouseButton(0, false);
    h.Step();
    scroll->GetGameObject()->SetActive(true);
    EXPECT_FALSE(scroll->IsDragging());
    h.StepSeconds(1);
    EXPECT_NEAR(Y(), 0, 0.5f);
}

TEST_F(ScrollTest, InertiaCarriesTheContentOnAndDies) {
    scroll->SetMovementType(ScrollRect::MovementType::Clamped);
    scroll->SetVerticalNormalizedPosition(0.5f);
    h.Drag({200, 200}, {200, 300}, 4);
    const float released = Y();
    EXPECT_GT(scroll->Velocity().y, 0.0f);
    h.Step();
    EXPECT_GT(Y(), released);
    h.StepSeconds(10);
    EXPECT_EQ(scroll->Velocity(), Vector2::Zero());
    EXPECT_LE(Y(), 600.0f + 1e-3f);  // clamped at the bottom of the range
}

TEST_F(ScrollTest, WheelStepsBySensitivity) {
    scroll->SetMovementType(ScrollRect::MovementType::Clamped);
    scroll->SetVerticalNormalizedPosition(0.5f);
    InputFeed::MouseMove({200, 200});
    InputFeed::Scroll(1);  // away from the user: toward the top
    h.Step();
    EXPECT_NEAR(Y(), 300 - scroll->ScrollSensitivity(), 1e-3f);
    scroll->SetVerticalNormalizedPosition(1);
    InputFeed::Scroll(1);
    h.Step();
    EXPECT_NEAR(Y(), 0, 1e-3f);
}

TEST_F(ScrollTest, DraggingOverAButtonScrollsInsteadOfClicking) {
    scroll->SetInertia(false);
    scroll->SetMovementType(ScrollRect::MovementType::Clamped);
    auto* button = ImageBox("Row", content, {0, 800, 200, 100})->GetGameObject()->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    h.Drag({200, 350}, {200, 390}, 4);  // the row covers the top of the view
    EXPECT_EQ(clicks, 0);
    EXPECT_NEAR(Y(), 30, 1e-3f);
    EXPECT_EQ(button->CurrentSelectionState(), Selectable::SelectionState::Selected);
    h.Tap({200, 350});
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace UITest
