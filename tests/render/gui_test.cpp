/*
 * Checks the immediate-mode GUI: buttons, layout groups, text fields, depth and blending. Each
 * test hands a function to a component that runs it as its OnGUI, then steps frames and feeds
 * input through the harness. Results are read from variables the function captured, from the list
 * of GUI elements, from the log, or from the frame's draw items and pixels.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/gui/gui.h"
#include "engine/input/input.h"
#include "engine/render/backends.h"
#include "engine/testing/harness.h"

using namespace Engine;

namespace GuiTest {

// Runs a function as its OnGUI.
class Drawer : public Component {
    ENGINE_COMPONENT(Drawer, "GuiTest.Drawer")

public:
    std::function<void()> onGui;

protected:
    void OnGUI() override {
        // A drawer without a function draws nothing; calling an empty std::function would throw.
        if (onGui) onGui();
    }
};

Drawer* MakeDrawer(std::function<void()> fn) {
    auto* d = GameObject::Create("Gui")->AddComponent<Drawer>();
    d->onGui = std::move(fn);
    return d;
}

// Screen points are y up; GUI rectangles are y down.
Vector2 ScreenPoint(float guiX, float guiY) { return {guiX, static_cast<float>(Screen::Height()) - guiY}; }

TEST(Gui, ButtonAnswersOnTheReleaseOfAPressThatBeganOverIt) {
    Testing::Harness h;
    int clicks = 0;
    MakeDrawer([&] {
        // One tap must count once, so the button may answer true only a single time for each
        // release.
        if (Gui::Button({10, 10, 100, 50}, "OK")) ++clicks;
    });
    h.Step();
    h.Tap(ScreenPoint(50, 30));
    EXPECT_EQ(clicks, 1);

    // Pressed outside, released inside: no click.
    InputFeed::MouseMove(ScreenPoint(300, 300));
    InputFeed::MouseButton(0, true);
    // The press gets a frame of its own, so that it is seen outside the button before the pointer
    // moves in.
    h.Step();
    InputFeed::MouseMove(ScreenPoint(50, 30));
    InputFeed::MouseButton(0, false);
    h.Step();
    EXPECT_EQ(clicks, 1);
}

TEST(Gui, OverlappingButtonsGiveThePressToTheFirstDrawn) {
    Testing::Harness h;
    int first = 0, second = 0;
    MakeDrawer([&] {
        if (Gui::Button({0, 0, 100, 100}, "A")) ++first;
        if (Gui::Button({50, 50, 100, 100}, "B")) ++second;
    });
    h.Step();
    // The point (75, 75) lies in both rectangles, A up to 100 and B from 50.
    h.Tap(ScreenPoint(75, 75));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
}

// A menu laid out like the debug menus: rows of four fixed-size buttons.
TEST(GuiLayout, RowsOfButtonsFollowEachOtherInAnArea) {
    Testing::Harness h;
    MakeDrawer([] {
        GuiLayout::BeginArea({20, 30, 400, 600});
        int inRow = 0;
        for (int i = 0; i < 9; ++i) {
            if (inRow == 0) GuiLayout::BeginHorizontal();
            GuiLayout::Button(std::to_string(i), {GuiLayout::Width(80), GuiLayout::Height(24)});
            if (++inRow == 4) {
                GuiLayout::EndHorizontal();
                inRow = 0;
            }
        }
        // Nine buttons make rows of 4, 4 and 1, so the last row is still open after the loop. With
        // a multiple of four there would be nothing left to close.
        if (inRow > 0) GuiLayout::EndHorizontal();
        GuiLayout::Label("a label across the width");
        GuiLayout::EndArea();
    });
    h.Step();
    const auto& e = Gui::Elements();
    // Nine buttons and the label, in the order they were called; groups and the area add no
    // elements of their own.
    ASSERT_EQ(e.size(), 10u);
    const float spacing = Gui::Skin().button.spacing;
    EXPECT_EQ(e[0].rect, (Rect{20, 30, 80, 24}));
    EXPECT_EQ(e[1].rect, (Rect{20 + 80 + spacing, 30, 80, 24}));
    EXPECT_FLOAT_EQ(e[4].rect.x, 20);          // the fifth starts the second row
    EXPECT_GT(e[4].rect.y, e[0].rect.yMax());
    EXPECT_FLOAT_EQ(e[8].rect.x, 20);          // the ninth, alone on the third
    EXPECT_GT(e[8].rect.y, e[4].rect.yMax());
    EXPECT_EQ(e[9].type, GuiElementType::Label);
    // Outside a row and without a width option, the label takes the whole 400 of the area.
    EXPECT_FLOAT_EQ(e[9].rect.width, 400);
    EXPECT_GT(e[9].rect.y, e[8].rect.yMax());
}

TEST(GuiLayout, UnbalancedGroupsAreClosedAtTheEndOfThePass) {
    Testing::Harness h;
    MakeDrawer([] {
        // This area is never ended, which gives the second message; the stray end call below gives
        // the first.
        GuiLayout::BeginArea({0, 0, 100, 100});
        GuiLayout::EndHorizontal();   // no such group open
    });
    LogCapture cap;
    h.Step();
    EXPECT_TRUE(cap.Contains("GUI: End call without its Begin"));
    EXPECT_TRUE(cap.Contains("GUI: layout groups or areas left open"));
}

TEST(Gui, TextFieldTakesTheKeyboardWhenPressed) {
    Testing::Harness h;
    std::string text = "ab";
    // The field returns the edited text and it is passed in again on the next call, so the caller
    // holds the content.
    MakeDrawer([&] { text = Gui::TextField({10, 10, 200, 30}, text); });
    h.Step();
    InputFeed::Text("c");
    h.Step();
    EXPECT_EQ(text, "ab");                 // not focused yet
    h.Tap(ScreenPoint(20, 20));
    InputFeed::Text("かな");
    h.Step();
    EXPECT_EQ(text, "abかな");
    // Backspace removes a whole character, な, which is three bytes in UTF-8.
    h.PressKey(static_cast<int>(KeyCode::Backspace));
    EXPECT_EQ(text, "abか");
    h.Tap(ScreenPoint(400, 400));          // a press elsewhere drops the keyboard
    InputFeed::Text("x");
    h.Step();
    EXPECT_EQ(text, "abか");
}

TEST(Gui, LowerDepthDrawsOnTopAndEachOnGuiStartsAtZero) {
    Testing::Harness h;
    MakeDrawer([] {
        Gui::SetDepth(-10);   // a cover, drawn first but meant to be on top
        Gui::SetColor(Color{1, 1, 1, 0.5f});
        Gui::DrawTexture({0, 0, 640, 1136}, Gui::WhiteTexture());
    });
    MakeDrawer([] {
        EXPECT_EQ(Gui::Depth(), 0);
        Gui::SetColor(Color::White);
        Gui::Box({0, 0, 100, 100}, "");
    });
    h.Step();
    const auto& items = Graphics::LastFrame().Items();
    ASSERT_EQ(items.size(), 2u);
    // The last item is drawn on top. The cover's drawer was made first, so only its depth of -10
    // can have put it there.
    EXPECT_EQ(items.back().texture, Gui::WhiteTexture());
    EXPECT_FLOAT_EQ(items.back().color.a, 0.5f);
}

TEST(Gui, HalfTransparentCoverBlendsOverTheFrame) {
    Testing::Harness h;
    auto offscreen = std::make_unique<OffscreenBackend>();
    // Graphics takes ownership of the backend, so this pointer is good only until
    // SetBackend(nullptr); the image is copied before that.
    OffscreenBackend* target = offscreen.get();
    Graphics::SetBackend(std::move(offscreen));
    Graphics::SetBackgroundColor(Color::Black);
    MakeDrawer([] {
        Gui::Label({0, 0, 640, 100}, "デバッグ");
        Gui::SetColor(Color{1, 1, 1, 0.5f});
        Gui::DrawTexture({0, 200, 640, 100}, Gui::WhiteTexture());
    });
    h.Step();
    const Texture img = target->Image();
    Graphics::SetBackend(nullptr);
    ASSERT_EQ(img.width, Screen::Width());
    // Half of white over black gives about 128. The point at y 150 lies between the label and the
    // cover, where the background stays 0.
    EXPECT_NEAR(PixelAt(img, 320, 250).r, 128, 2);
    EXPECT_EQ(PixelAt(img, 320, 150).r, 0);
    // Counts bright pixels in the label's corner instead of comparing exact ones, so the test does
    // not depend on the shape of the glyphs.
    int lit = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 120; ++x) lit += PixelAt(img, x, y).r > 128;
    EXPECT_GT(lit, 20);   // the label's glyphs
}

}  // namespace GuiTest
