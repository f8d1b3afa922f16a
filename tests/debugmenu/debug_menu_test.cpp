// The debug menu's drawing, layout and items through the recorded GUI
// elements, driven by taps at their rectangles.
#ifdef KANAGRID_DEBUG

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "tests/debugmenu/debug_menu_fixture.h"

namespace DebugMenuTest {
namespace {

using Engine::GuiElementType;
using Engine::Rect;

// MakeMenu has already run one frame, so the elements read here are a full drawing of the closed
// menu. The count of exactly two shows that no item is drawn before opening, and the zeros are the
// statistics text before its first sample.
TEST_F(MenuFixture, ClosedTheMenuDrawsOnlyATransparentOpenButtonAndTheStatistics) {
    MakeMenu();
    const auto& e = Engine::Gui::Elements();
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[0].type, GuiElementType::Button);
    EXPECT_EQ(e[0].rect, (Rect{5, 5, 100, 50}));
    EXPECT_EQ(e[0].text, "");
    EXPECT_EQ(e[1].rect, (Rect{10, 10, 100, 40}));
    EXPECT_EQ(e[1].text, "Mem: 0.00MB\nFPS: 0.0 fps");
}

TEST_F(MenuFixture, ButtonOffsetMovesTheOpenButtonAndTheStatistics) {
    auto* menu = MakeMenu();
    // The offset is added to both rectangles, so they keep their distance: the button goes from
    // (5, 5) to (25, 35), the statistics from (10, 10) to (30, 40). Setting it after the start is
    // enough, as the next frame draws with it.
    menu->buttonOffset = {20, 30};
    h.Step();
    const auto& e = Engine::Gui::Elements();
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[0].rect, (Rect{25, 35, 100, 50}));
    EXPECT_EQ(e[1].rect, (Rect{30, 40, 100, 40}));
}

// Builds its own harness because the frame time decides when a sample falls. 0.125 and 0.25 are
// exact in binary, so the sums land exactly on 0.5 s and the strict "more than" is really put to
// the test.
TEST(DebugMenuStatistics, FirstSampleOnceMoreThanHalfASecondHasPassed) {
    Engine::Testing::Harness h(0.125f);
    Engine::GameObject::Create("Debug")->AddComponent<TestMenu>();
    h.Step(4);   // 0.5 s: not yet more than 0.5
    ASSERT_EQ(Engine::Gui::Elements().size(), 2u);
    EXPECT_EQ(Engine::Gui::Elements()[1].text, "Mem: 0.00MB\nFPS: 0.0 fps");
    // The fifth frame brings the time to 0.625 s, past the limit; the rate is 1 / 0.125 = 8 frames
    // a second.
    h.Step();
    const std::string text = Engine::Gui::Elements()[1].text;
    ASSERT_EQ(text.rfind("Mem: ", 0), 0u) << text;
    // Skips the five characters of "Mem: "; stod then stops at the "MB". Only a positive figure is
    // asked for, since memory use differs between runs.
    EXPECT_GT(std::stod(text.substr(5)), 0.0) << text;
    EXPECT_NE(text.find("MB\nFPS: 8.0 fps"), std::string::npos) << text;
    // The next sample only once more than another half second has passed.
    h.SetFrameTime(0.25f);
    // Two frames make exactly 0.5 s, so the old text stays. Were the 0.125 s left over from the
    // first sample carried on, the sum would be 0.625 s and the new sample would already fall
    // here. The third frame makes 0.75 s.
    h.Step(2);
    EXPECT_NE(Engine::Gui::Elements()[1].text.find("FPS: 8.0 fps"), std::string::npos);
    h.Step();
    EXPECT_NE(Engine::Gui::Elements()[1].text.find("FPS: 4.0 fps"), std::string::npos);
}

TEST_F(MenuFixture, OpenMenuLaysItsItemsOutInRowsOfFourInsideTheCentredBox) {
    MakeMenu([](TestMenu& m) {
        m.AddLabel("Head");
        // A null action is enough here, as the test only measures the items and taps none of them.
        m.AddButton("a", nullptr);
        m.AddButton("b", nullptr);
        m.AddLine();
        for (int i = 0; i < 9; ++i) m.AddButton("n" + std::to_string(i), nullptr);
        m.AddLabel("Tail");
    });
    Open();
    const auto& e = Engine::Gui::Elements();
    ASSERT_FALSE(e.empty());
    // The box: 96 % of 640 x 1136, centred.
    EXPECT_EQ(e[0].type, GuiElementType::Box);
    EXPECT_NEAR(e[0].rect.x, 12.8f, 1e-3);
    EXPECT_NEAR(e[0].rect.y, 22.72f, 1e-3);
    EXPECT_NEAR(e[0].rect.width, 614.4f, 1e-3);
    EXPECT_NEAR(e[0].rect.height, 1090.56f, 1e-3);

    const auto head = Drawn(GuiElementType::Label, "Head");
    ASSERT_EQ(head.size(), 1u);
    EXPECT_NEAR(head[0].rect.x, 22.8f, 1e-3);   // the area inset by 10
    EXPECT_NEAR(head[0].rect.y, 32.72f, 1e-3);
    EXPECT_NEAR(head[0].rect.width, 594.4f, 1e-3);   // across the width

    std::vector<Engine::GuiElement> buttons = Drawn(GuiElementType::Button);
    // Two before the line and nine after it, so indices 0 and 1 are "a" and "b" and 2 to 10 are
    // "n0" to "n8". The open button would make twelve: it is not drawn while the menu is open.
    ASSERT_EQ(buttons.size(), 11u);
    for (const auto& b : buttons) {
        EXPECT_EQ(b.rect.width, 133) << b.text;   // ⌊594.4 x 0.25 x 0.9⌋
        // The height comes from the width already rounded down: 133 x 0.3 = 39.9 gives 39, while
        // the unrounded 133.74 would give 40.
        EXPECT_EQ(b.rect.height, 39) << b.text;   // ⌊133 x 0.3⌋
    }
    // "a" and "b" share a row that the line ends; the nine follow in rows
    // of 4, 4 and 1, each row starting at the area's left edge.
    const auto rowOf = [&](std::size_t i) { return buttons[i].rect.y; };
    EXPECT_EQ(rowOf(0), rowOf(1));
    EXPECT_GT(rowOf(0), head[0].rect.yMax());
    const std::vector<std::vector<std::size_t>> rows = {{2, 3, 4, 5}, {6, 7, 8, 9}, {10}};
    // Starts at the row of "a" and "b", so the first pass also proves that the line ended a row
    // with two of its four places free.
    float previous = rowOf(1);
    for (const auto& row : rows) {
        EXPECT_GT(rowOf(row[0]), previous);
        EXPECT_NEAR(buttons[row[0]].rect.x, 22.8f, 1e-3);
        for (std::size_t i = 1; i < row.size(); ++i) {
            EXPECT_EQ(rowOf(row[i]), rowOf(row[0]));
            EXPECT_GT(buttons[row[i]].rect.x, buttons[row[i - 1]].rect.xMax());
        }
        previous = rowOf(row[0]);
    }
    const auto tail = Drawn(GuiElementType::Label, "Tail");
    ASSERT_EQ(tail.size(), 1u);
    EXPECT_GT(tail[0].rect.y, buttons[10].rect.yMax());
    EXPECT_NEAR(tail[0].rect.width, 594.4f, 1e-3);
}

TEST_F(MenuFixture, BaseItemsAndTheOpenMenuHoldingTheGameUiOff) {
    auto* menu = MakeMenu();
    ASSERT_EQ(menu->debugItems.size(), 4u);
    EXPECT_EQ(menu->debugItems[0].type, DebugMenuBase::DebugItem::Label);
    EXPECT_EQ(menu->debugItems[0].name, "Common Menu");
    EXPECT_EQ(menu->debugItems[1].name, "Close");
    EXPECT_EQ(menu->debugItems[2].name, "FPS表示");
    EXPECT_EQ(menu->debugItems[3].type, DebugMenuBase::DebugItem::Line);

    // Screen y counts up, so 400 is 736 in GUI coordinates on the 1136 high screen, well inside
    // the box.
    const Engine::Vector2 middle{320, 400};   // over the game button, under the open menu's box
    h.Tap(middle);
    EXPECT_EQ(gameTaps, 1);
    Open();
    ASSERT_TRUE(menu->debugOpened);
    // Counted afresh because the game button fills the screen and lies under the open button too;
    // whether the opening tap reached it does not matter to the checks below.
    const int afterOpening = gameTaps;
    // The game's taps are held off by switching off the event system's object, and closing must
    // switch it on again.
    EXPECT_FALSE(events->ActiveSelf());
    EXPECT_TRUE(Drawn(GuiElementType::Box, "").size() == 1 && Drawn(GuiElementType::Label, "Common Menu").size() == 1);
    h.Tap(middle);
    EXPECT_EQ(gameTaps, afterOpening);

    ASSERT_TRUE(TapButton("Close"));
    EXPECT_FALSE(menu->debugOpened);
    EXPECT_TRUE(events->ActiveSelf());
    h.Tap(middle);
    EXPECT_EQ(gameTaps, afterOpening + 1);

    // "FPS表示" flips the flag and closes.
    const bool shown = DebugMenuBase::SHOW_FPS;
    Open();
    ASSERT_TRUE(TapButton("FPS表示"));
    EXPECT_EQ(DebugMenuBase::SHOW_FPS, !shown);
    EXPECT_FALSE(menu->debugOpened);
    // The flag is static and outlives this menu, so it is put back to keep the flip from reaching
    // other tests.
    DebugMenuBase::SHOW_FPS = shown;
}

TEST_F(MenuFixture, InputFieldsHandTheirTypedTextToTheirButtons) {
    std::vector<std::string> twoArgument, threeArgument;
    MakeMenu([&](TestMenu& m) {
        m.AddInputField("count", [&](const std::string& t) { twoArgument.push_back(t); });
        // An id that is not the field's name: the typed text still arrives.
        m.AddInputField("stage", "ステージ番号", [&](const std::string& t) { threeArgument.push_back(t); });
    });
    Open();
    const auto fields = Drawn(GuiElementType::TextField);
    ASSERT_EQ(fields.size(), 2u);

    // The field and its button go by the same name; TapButton looks at buttons only. Neither
    // button closes the menu, so the fields stay in place for the typing below.
    ASSERT_TRUE(TapButton("count"));   // nothing typed yet: the empty text
    ASSERT_TRUE(TapButton("ステージ番号"));
    EXPECT_EQ(twoArgument, (std::vector<std::string>{""}));
    EXPECT_EQ(threeArgument, (std::vector<std::string>{""}));

    // The tap gives the field the focus, and the typed text goes to the focused field. Both fields
    // are filled before either button is tapped, which shows that each keeps its own text.
    h.Tap(Centre(fields[0].rect));
    h.TypeText("12");
    h.Tap(Centre(fields[1].rect));
    h.TypeText("9");
    EXPECT_EQ(Drawn(GuiElementType::TextField)[0].text, "12");
    ASSERT_TRUE(TapButton("count"));
    ASSERT_TRUE(TapButton("ステージ番号"));
    EXPECT_EQ(twoArgument, (std::vector<std::string>{"", "12"}));
    EXPECT_EQ(threeArgument, (std::vector<std::string>{"", "9"}));
}

TEST_F(MenuFixture, AnItemThatFailsClosesTheMenuWithALogLineAndTheGameRunsOn) {
    int after = 0;
    auto* menu = MakeMenu([&](TestMenu& m) {
        m.AddButton("boom", [] { throw std::runtime_error("no such stage"); });
        m.AddButton("after", [&] { ++after; });
    });
    Open();
    // Starts after the opening, so what it holds comes from the failing tap and the frames after
    // it.
    Engine::LogCapture log;
    ASSERT_TRUE(TapButton("boom"));
    EXPECT_FALSE(menu->debugOpened);
    EXPECT_TRUE(log.Contains("DebugMenu: an item failed: no such stage"));
    EXPECT_TRUE(events->ActiveSelf());
    h.Step(3);
    EXPECT_FALSE(log.Contains("left open"));   // the layout was closed properly
    // Opening again and running another item shows that the failure left neither the menu nor its
    // input stuck.
    Open();
    ASSERT_TRUE(TapButton("after"));
    EXPECT_EQ(after, 1);
}

}  // namespace
}  // namespace DebugMenuTest

#endif  // KANAGRID_DEBUG
