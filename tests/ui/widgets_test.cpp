/*
 * Drives a Button, a Toggle and a Slider with simulated pointer input and reads back their state,
 * tint, value and notifications. The tests build their widget under the fixture's root, then send
 * input through the harness h, whose frames bring the input to the widget and move the fades on.
 * The widgets' own setters are mostly checked at once, while a change on the canvas group is given
 * a frame first. Pointer positions are chosen to fit the rectangles the widgets are built with, so
 * the two have to change together.
 */
#include "tests/ui/ui_fixture.h"

namespace UITest {
namespace {

using State = Selectable::SelectionState;

class Widgets : public UIFixture {
protected:
    // Gives each state its own grey, so the red channel alone tells which tint is on. With a fade
    // of 0 the tint can be compared right after the input. The tests pass a rectangle that spans
    // 100 to 200 both ways: {150, 150} is on the button, {500, 500} is off it.
    Button* MakeButton(Rect r, float fade) {
        Image* image = ImageBox("Button", root, r);
        auto* b = image->GetGameObject()->AddComponent<Button>();
        ColorBlock colors;
        colors.normalColor = {1, 1, 1, 1};
        colors.highlightedColor = {0.9f, 0.9f, 0.9f, 1};
        colors.pressedColor = {0.5f, 0.5f, 0.5f, 1};
        colors.selectedColor = {0.8f, 0.8f, 0.8f, 1};
        colors.disabledColor = {0.3f, 0.3f, 0.3f, 0.5f};
        colors.fadeDuration = fade;
        b->SetColors(colors);
        return b;
    }
};

TEST_F(Widgets, ButtonTintFollowsItsState) {
    Button* b = MakeButton({100, 100, 100, 100}, 0);
    Graphic* g = b->TargetGraphic();
    // The group sits on the button's parent, so the last two steps show that an ancestor can
    // disable the button while its own flag stays on.
    auto* group = root->GetGameObject()->AddComponent<CanvasGroup>();
    struct Step {
        const char* what;
        std::function<void()> act;
        State state;
        float grey;
    };
    // The steps share one button and run in order, each from the state the last one left.
    // "interactable again" expects Highlighted because the pointer came back over the button while
    // it was disabled, and the tap elsewhere had already dropped the selection.
    const Step steps[] = {
        {"start", [] {}, State::Normal, 1},
        {"hover", [&] { h.Hover({150, 150}); }, State::Highlighted, 0.9f},
        {"press", [&] { InputFeed::MouseButton(0, true); h.Step(); }, State::Pressed, 0.5f},
        {"release", [&] { InputFeed::MouseButton(0, false); h.Step(); }, State::Selected, 0.8f},
        {"leave, still selected", [&] { h.Hover({500, 500}); }, State::Selected, 0.8f},
        {"press elsewhere", [&] { h.Tap({500, 500}); }, State::Normal, 1},
        {"not interactable", [&] { b->SetInteractable(false); }, State::Disabled, 0.3f},
        {"hovered while disabled", [&] { h.Hover({150, 150}); }, State::Disabled, 0.3f},
        {"interactable again", [&] { b->SetInteractable(true); }, State::Highlighted, 0.9f},
        {"group forbids", [&] { group->SetInteractable(false); h.Step(); }, State::Disabled, 0.3f},
        {"group allows", [&] { group->SetInteractable(true); h.Step(); }, State::Highlighted, 0.9f},
    };
    for (const Step& s : steps) {
        s.act();
        EXPECT_EQ(b->CurrentSelectionState(), s.state) << s.what;
        EXPECT_NEAR(g->TintColor().r, s.grey, 1e-4f) << s.what;
    }
    EXPECT_NEAR(g->GetColor().r, 1.0f, 1e-6f);  // the tint never touches the graphic's own colour
}

TEST_F(Widgets, ButtonTintFadesOverRealTimeAndHonoursTheMultiplier) {
    Button* b = MakeButton({100, 100, 100, 100}, 0.1f);
    ColorBlock colors = b->Colors();
    colors.highlightedColor = {0.2f, 0.2f, 0.2f, 1};
    // The multiplier scales every state's colour: highlighted becomes 0.2 x 2 = 0.4 and normal 1 x
    // 2 = 2, so a tint may go above 1.
    colors.colorMultiplier = 2;
    b->SetColors(colors);
    h.Step(6);              // the normal tint settles at white x 2
    EXPECT_NEAR(b->TargetGraphic()->TintColor().r, 2.0f, 1e-4f);
    Time::SetTimeScale(0);  // transitions run on real time
    h.Hover({150, 150});     // one frame of 1/60 s: a sixth of the way from 2 (white x 2)
    // 2 - 1.6 / 6 is about 1.733.
    EXPECT_NEAR(b->TargetGraphic()->TintColor().r, 2.0f - (2.0f - 0.4f) / 6.0f, 1e-3f);
    EXPECT_TRUE(b->TargetGraphic()->IsFading());
    // Five more frames make six in all, 6/60 s = 0.1 s, which is the whole fade.
    h.Step(5);
    EXPECT_NEAR(b->TargetGraphic()->TintColor().r, 0.4f, 1e-4f);
    EXPECT_FALSE(b->TargetGraphic()->IsFading());
}

TEST_F(Widgets, ButtonClicksOnlyWithTheLeftButtonWhileInteractable) {
    Button* b = MakeButton({100, 100, 100, 100}, 0);
    int clicks = 0;
    b->onClick.AddListener([&] { ++clicks; });
    h.Tap({150, 150});
    // No position is given here: button 1 goes down wherever the tap left the pointer.
    InputFeed::MouseButton(1, true);
    h.Step();
    InputFeed::MouseButton(1, false);
    h.Step();
    b->SetInteractable(false);
    h.Tap({150, 150});
    EXPECT_EQ(clicks, 1);
}

TEST_F(Widgets, ToggleFlipsOnClickAndShowsItsCheckMark) {
    Image* box = ImageBox("Toggle", root, {100, 100, 100, 100});
    Image* check = ImageBox("Check", box->GetTransform(), {10, 10, 80, 80});
    auto* toggle = box->GetGameObject()->AddComponent<Toggle>();
    // Without a transition the check mark's alpha jumps, so it can be compared exactly with no
    // frames for a fade.
    toggle->SetToggleTransition(Toggle::ToggleTransition::None);
    toggle->SetGraphic(check);
    std::vector<bool> changes;
    toggle->onValueChanged.AddListener([&](bool on) { changes.push_back(on); });
    EXPECT_EQ(check->TintColor().a, 0.0f);
    h.Tap({150, 150});
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_EQ(check->TintColor().a, 1.0f);
    h.Tap({150, 150});
    // The second tap left the toggle off. This turns it on again and shows the mark, but adds no
    // third entry to changes.
    toggle->SetIsOnWithoutNotify(true);
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    EXPECT_EQ(check->TintColor().a, 1.0f);
}

TEST_F(Widgets, SliderClampsRoundsAndReportsOnlyChanges) {
    auto* slider = ImageBox("Slider", root, {100, 100, 200, 20})->GetGameObject()->AddComponent<Slider>();
    std::vector<float> reported;
    slider->onValueChanged.AddListener([&](float v) { reported.push_back(v); });
    // The listener is already attached, yet neither this call nor the next one may show up in
    // reported, as the value stays 0.
    slider->SetMaxValue(10);
    slider->SetWholeNumbers(true);
    // Halves go to the even neighbour (3.5 to 4, but 2.5 to 2), and 12 and -1 are clamped to the
    // range 0 to 10.
    const struct {
        float in, out;
    } cases[] = {{3.5f, 4}, {2.5f, 2}, {2.4f, 2}, {12, 10}, {-1, 0}};
    for (const auto& c : cases) {
        slider->SetValue(c.in);
        EXPECT_EQ(slider->Value(), c.out) << c.in;
    }
    EXPECT_EQ(reported, (std::vector<float>{4, 2, 10, 0}));  // 2.4 gave 2 again: no report

    slider->SetValue(6);
    slider->SetMaxValue(4);  // the value follows the new maximum
    EXPECT_EQ(slider->Value(), 4.0f);
    EXPECT_EQ(reported.back(), 4.0f);
    EXPECT_EQ(slider->NormalizedValue(), 1.0f);
    slider->SetMinValue(8);  // reversed range: the value stays between the two
    slider->SetValue(6);
    EXPECT_EQ(slider->Value(), 6.0f);
    // With minimum 8 and maximum 4 the share is (6 - 8) / (4 - 8) = 0.5.
    EXPECT_NEAR(slider->NormalizedValue(), 0.5f, 1e-6f);
}

TEST_F(Widgets, SliderFollowsThePointerAlongItsDirection) {
    RectTransform* area = Box("Slider", root, {100, 100, 200, 20});
    area->GetGameObject()->AddComponent<Image>();
    auto* slider = area->GetGameObject()->AddComponent<Slider>();
    auto* fill = GameObject::Create<RectTransform>("Fill", area)->GetTransformAs<RectTransform>();
    slider->SetFillRect(fill);
    slider->SetMaxValue(10);

    // The area runs from x = 100 to 300, so (150 - 100) / 200 = 0.25 and the value is 2.5. The
    // drag to 260 gives 0.8, and 900 is held at the maximum.
    h.Tap({150, 110});  // a quarter of the way
    EXPECT_NEAR(slider->Value(), 2.5f, 1e-4f);
    EXPECT_NEAR(fill->AnchorMax().x, 0.25f, 1e-4f);
    h.Drag({150, 110}, {260, 110}, 2);  // starts at once: no drag threshold
    EXPECT_NEAR(slider->Value(), 8.0f, 1e-4f);
    h.Drag({260, 110}, {900, 110}, 1);
    EXPECT_EQ(slider->Value(), 10.0f);

    slider->SetDirection(Slider::Direction::RightToLeft);
    // From the right the same point is 0.75 of the way. The fill now hangs on the right edge and
    // its lower anchor moves, from 0.25 to 1.
    h.Tap({150, 110});
    EXPECT_NEAR(slider->Value(), 7.5f, 1e-4f);
    EXPECT_NEAR(fill->AnchorMin().x, 0.25f, 1e-4f);
    EXPECT_NEAR(fill->AnchorMax().x, 1.0f, 1e-4f);
}

}  // namespace
}  // namespace UITest
