// The stage map drawn offscreen with the real font and sprites, checked by
// pixels at the widgets' screen rectangles.
#include <memory>

#include "engine/render/fonts.h"
#include "tests/stageselect/stageselect_fixture.h"
#include "tests/support/offscreen_shot.h"

namespace StageSelectTest {
namespace {

bool Highlight(Engine::Color32 c) { return c.r > 200 && c.g > 120 && c.g < 215 && c.b < 140; }
bool Blue(Engine::Color32 c) { return c.b > c.r + 60 && c.b > 150; }

class StageSelectScreenshot : public StageSelectFixture {
protected:
    void SetUp() override {
        StageSelectFixture::SetUp();
        shot = std::make_unique<Testing::Offscreen>();
        Engine::FontMetrics::SetCurrent(Engine::Fonts::Metrics());
    }
    void TearDown() override {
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
    EXPECT_GT(Count(frame31, Highlight), static_cast<int>(frame31.width * frame31.height) / 3);
    const Engine::Rect left = Widget("LeftButton")->ScreenRect();
    EXPECT_GT(Count(left, Blue), static_cast<int>(left.width * left.height) / 3);
    EXPECT_FALSE(Scene()->rightButton->ActiveSelf());
}

TEST_F(StageSelectScreenshot, AFirstPageWithClearedStages) {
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

}  // namespace
}  // namespace StageSelectTest
