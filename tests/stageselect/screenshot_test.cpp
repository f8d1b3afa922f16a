// The stage map drawn offscreen with the real font and sprites, checked by
// pixels at the widgets' screen rectangles.
#include <memory>

#include "Client/Game/Dialog/CollectionDialog.h"
#include "engine/render/fonts.h"
#include "tests/stageselect/stageselect_fixture.h"
#include "tests/support/offscreen_shot.h"

namespace StageSelectTest {
namespace {

// Amber: strong red, middling green, little blue. (255, 170, 60) passes; white fails on green and
// blue.
bool Highlight(Engine::Color32 c) { return c.r > 200 && c.g > 120 && c.g < 215 && c.b < 140; }
bool Blue(Engine::Color32 c) { return c.b > c.r + 60 && c.b > 150; }
// Brightness weighted 3:6:1 for red, green and blue, in whole numbers. White gives 255; a grey of
// 160 gives exactly 160 and does not pass.
bool Bright(Engine::Color32 c) { return (c.r * 3 + c.g * 6 + c.b) / 10 > 160; }

class StageSelectScreenshot : public StageSelectFixture {
protected:
    void SetUp() override {
        StageSelectFixture::SetUp();
        shot = std::make_unique<Testing::Offscreen>();
        Engine::FontMetrics::SetCurrent(Engine::Fonts::Metrics());
    }
    void TearDown() override {
        // The current metrics are set through a static call and outlast this object, so they are
        // put back to null; otherwise later tests would measure text with the real font. The steps
        // undo SetUp in reverse order.
        Engine::FontMetrics::SetCurrent(nullptr);
        shot.reset();
        StageSelectFixture::TearDown();
    }
    int Count(const Engine::Rect& r, bool (*test)(Engine::Color32)) const { return Testing::CountPixels(shot->Image(), r, test); }
    std::unique_ptr<Testing::Offscreen> shot;
};

TEST_F(StageSelectScreenshot, TheSecondPageOfThirtyOneStages) {
    ASSERT_NE(Open(31), nullptr);
    h.Step(40);   // the fade-in
    shot->Keep("stageselect_page2.png");
    const Engine::Rect frame31 = RectOf(Frame(31))->ScreenRect();
    // A third of the area is enough, since the frame's texts and edges are drawn in other colours.
    EXPECT_GT(Count(frame31, Highlight), static_cast<int>(frame31.width * frame31.height) / 3);
    const Engine::Rect left = Widget("LeftButton")->ScreenRect();
    EXPECT_GT(Count(left, Blue), static_cast<int>(left.width * left.height) / 3);
    EXPECT_FALSE(Scene()->rightButton->ActiveSelf());
}

TEST_F(StageSelectScreenshot, AFirstPageWithClearedStages) {
    // Stored before Open, because the frames take their state while the map is built.
    for (int s = 1; s <= 7; ++s) {
        StageInfo::Instance()->SetResult(s, StageInfo::Result::Clear);
        StageInfo::Instance()->SetScore(s, 60 + s);
    }
    ASSERT_NE(Open(8), nullptr);
    h.Step(40);
    shot->Keep("stageselect_page1.png");
    // Only the furthest frame is highlighted.
    const Engine::Rect frame1 = RectOf(Frame(1))->ScreenRect();
    EXPECT_EQ(Count(frame1, Highlight), 0);
    const Engine::Rect frame8 = RectOf(Frame(8))->ScreenRect();
    EXPECT_GT(Count(frame8, Highlight), static_cast<int>(frame8.width * frame8.height) / 3);
}

TEST_F(StageSelectScreenshot, TheOpeningSpotlightsTheFirstFrame) {
    ASSERT_NE(Open(std::nullopt, Tutorials::Unread), nullptr);
    // The opening has three talks to tap through before its spotlight appears.
    for (int talk = 0; talk < 3; ++talk) TapThroughTalk();
    ASSERT_TRUE(StepUntil([] { return SpotOpen(); }, 240));
    h.Step(2);
    shot->Keep("stageselect_opening_spotlight.png");

    // Inside the hole frame 1 is drawn as without the spot: its highlight.
    const Engine::Rect frame1 = RectOf(Frame(1))->ScreenRect();
    // Twelve pixels in from each side keep the frame's edge out of the count, so the share asked
    // for can be a half instead of a third.
    const Engine::Rect inner{frame1.x + 12, frame1.y + 12, frame1.width - 24, frame1.height - 24};
    EXPECT_GT(Count(inner, Highlight), static_cast<int>(inner.width * inner.height) / 2);
    // Outside it the page, the header and the buttons are dimmed.
    const Engine::Rect page = RectOf(Scene()->pageList[0].Get())->ScreenRect();
    const Engine::Rect belowFrames{page.x + 20, page.y + 20, page.width - 40, 200};
    EXPECT_EQ(Count(belowFrames, Bright), 0);
    EXPECT_EQ(Count(Widget("MenuButton")->ScreenRect(), Bright), 0);
    EXPECT_EQ(Count(Widget("BuyButton")->ScreenRect(), Bright), 0);
}

TEST_F(StageSelectScreenshot, TheMenuAndTheCollectionCoverTheMap) {
    ASSERT_NE(Open(20), nullptr);
    h.Step(40);
    const Engine::Rect frame3 = RectOf(Frame(3))->ScreenRect();
    const Engine::Rect inner{frame3.x + 14, frame3.y + 14, frame3.width - 28, 20};
    // Stops here if the uncovered map is not drawn bright, before any cover is opened.
    ASSERT_GT(Count(inner, Bright), static_cast<int>(inner.width * inner.height) / 2);

    Tap("MenuButton");
    h.Step(30);
    shot->Keep("stageselect_menu.png");
    EXPECT_EQ(Count(RectOf(Frame(1))->ScreenRect(), Highlight), 0) << "the cover dims the map";
    EXPECT_GT(Count(Widget("Button7")->ScreenRect(), Bright), 0) << "the menu's buttons are drawn";
    Tap("Button7");
    // The menu has to be gone before the next tap: the map refuses to open the collection while
    // the menu is up.
    h.Step(30);

    Tap("CollectionButton");
    // The dialog is not complete as soon as it is tapped open, so the test waits for the build
    // first and then gives the open animation 30 frames before the picture is taken.
    ASSERT_TRUE(StepUntil([] { return Scene()->collectionDialog->IsBuilt(); }, 120));
    h.Step(30);
    shot->Keep("stageselect_collection.png");
    EXPECT_GT(Count(Widget("CloseButton")->ScreenRect(), Blue), 0) << "the collection is drawn";
}

}  // namespace
}  // namespace StageSelectTest
