// The puzzle scene drawn offscreen with the real font and sprites, checked by
// pixels at the widgets' screen rectangles.
#include <algorithm>
#include <memory>

#include "Client/Game/Containers/GaugeContainer.h"
#include "engine/render/fonts.h"
#include "tests/mainscene/mainscene_fixture.h"
#include "tests/support/offscreen_shot.h"

namespace MainSceneTest {
namespace {

using Testing::CountPixels;
using Testing::ScreenPixel;

// Blue may run up to 130 while red and green stop at 110, so dark text with a bluish tint still
// counts as ink.
bool Ink(Engine::Color32 c) { return c.r < 110 && c.g < 110 && c.b < 130; }
bool White(Engine::Color32 c) { return c.r > 240 && c.g > 240 && c.b > 240; }
bool Green(Engine::Color32 c) { return c.g > c.r + 40 && c.g > c.b + 40; }
bool Orange(Engine::Color32 c) { return c.r > 200 && c.g > 90 && c.g < 190 && c.b < 90; }
// A light, nearly grey colour: the lowest channel is above 180 and the channels differ by less
// than 30. (230, 225, 210) passes with a spread of 20, (250, 240, 200) fails with 50. Pure white
// passes as well, so a caller that wants paper must also rule out White.
bool Pale(Engine::Color32 c) {
    return std::min({c.r, c.g, c.b}) > 180 && std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) < 30;
}
int Brightness(Engine::Color32 c) { return c.r + c.g + c.b; }

Engine::Rect RectOf(const Engine::Component* c) {
    return c->GetGameObject()->GetTransformAs<Engine::RectTransform>()->ScreenRect();
}
// A point of a cell's plate beside its kana.
Engine::Vector2 PlatePoint(const Engine::Rect& r) { return {r.x + r.width * 0.2f, r.y + r.height * 0.5f}; }

class MainSceneScreenshot : public MainSceneFixture {
protected:
    void SetUp() override {
        MainSceneFixture::SetUp();   // a new world: the backend comes after it
        shot = std::make_unique<Testing::Offscreen>();
        Engine::FontMetrics::SetCurrent(Engine::Fonts::Metrics());
    }
    // Undoes SetUp in reverse: the font metrics are global state and are cleared first, then the
    // backend goes, then the world of the base fixture.
    void TearDown() override {
        Engine::FontMetrics::SetCurrent(nullptr);
        shot.reset();
        MainSceneFixture::TearDown();
    }
    const Engine::Texture& Image() const { return shot->Image(); }
    int Count(const Engine::Rect& r, bool (*test)(Engine::Color32)) const { return CountPixels(Image(), r, test); }
    std::unique_ptr<Testing::Offscreen> shot;
};

TEST_F(MainSceneScreenshot, BootStageDialogAndResult) {
    // The boot scene: the paper, then the white cover between the scenes.
    ASSERT_TRUE(h.LoadScene("BootScene"));
    const Engine::Vector2 centre{320, 568};
    // A pixel can be sampled only once a frame has been drawn, so wait for an image with a width.
    ASSERT_TRUE(StepUntil([this] { return Image().width > 0; }, 10));
    const Engine::Color32 paper = ScreenPixel(Image(), centre);
    EXPECT_TRUE(Pale(paper) && !White(paper)) << "paper " << int(paper.r) << "," << int(paper.g) << "," << int(paper.b);
    // The predicate also drives the boot: each poll completes an ad start-up that was asked for
    // and answers a pending analytics check, so neither stays open while the cover is awaited.
    ASSERT_TRUE(StepUntil([&] {
        if (ads->initializeCalls > 0) ads->CompleteInitialize();
        if (analytics->CheckPending()) analytics->AnswerReadiness(Engine::AnalyticsReadiness::Available);
        return White(ScreenPixel(Image(), centre));
    })) << "no boot cover";
    shot->Keep("mainscene_boot_cover.png");
    EXPECT_EQ(Count({0, 0, 640, 1136}, Ink), 0) << "the cover hides everything";

    // Stage 1.
    ASSERT_TRUE(WaitIdle());
    h.Step(30);
    shot->Keep("mainscene_stage1.png");
    EXPECT_GT(Count(Widget("StageText")->ScreenRect(), Ink), 300) << "stage text";
    EXPECT_GT(Count(Widget("CoinText")->ScreenRect(), Ink), 150) << "coin label";
    const Engine::Vector2Int cursor = Controller()->GetCurCellPos();
    int cells = 0;
    for (const auto& c : Controller()->GetCellDataList()) {
        if (c.x == cursor.x && c.y == cursor.y) continue;   // under the cursor frame
        const Engine::Rect r = RectOf(Board()->GetProbremCell({c.x, c.y}));
        // The plate is sampled at a fifth of the cell's width, beside the glyph, so its colour can
        // be judged apart from the kana's ink.
        const Engine::Color32 plate = ScreenPixel(Image(), PlatePoint(r));
        if (c.disp) {
            EXPECT_TRUE(Green(plate)) << "shown cell " << c.x << "," << c.y;
            EXPECT_GT(Count(r, Ink), 100) << "kana of cell " << c.x << "," << c.y;
        } else {
            EXPECT_TRUE(Pale(plate)) << "blank cell " << c.x << "," << c.y;
            EXPECT_EQ(Count(r, Ink), 0) << "blank cell " << c.x << "," << c.y;
        }
        ++cells;
    }
    // Keeps the loop from passing on a short or empty cell list; the cell under the cursor is not
    // in this count.
    EXPECT_GE(cells, 6);
    for (const auto& tile : Board()->StockCellList()) {
        EXPECT_GT(Count(RectOf(tile.Get()), Ink), 100) << "tile " << tile->GetText();
    }
    // The brightness must be read before the dialog opens, because the dimming check below
    // compares the same point with it.
    const Engine::Rect blank = RectOf(Board()->GetProbremCell(OpenCells().back()));
    const int boardBefore = Brightness(ScreenPixel(Image(), PlatePoint(blank)));

    // The hint's Yes/No dialog over the dimmed board.
    Tap("HintButton");
    ASSERT_TRUE(StepUntil([] { return Opened(YesNo()); }));
    shot->Keep("mainscene_hint_dialog.png");
    const Engine::Rect panel = YesNo()->dialog->ScreenRect();
    // Sixteen pixels in from the left edge at mid height, which is panel background and not
    // message text.
    EXPECT_TRUE(White(ScreenPixel(Image(), {panel.x + 16, panel.center().y}))) << "panel";
    EXPECT_GT(Count(RectOf(YesNo()->messageText.Get()), Ink), 400) << "message";
    // Brightness sums three channels, so 45 is an average drop of 15 per channel: a plate at 690
    // has to fall below 645.
    EXPECT_LT(Brightness(ScreenPixel(Image(), PlatePoint(blank))), boardBefore - 45) << "the blocker dims the board";
    Answer(YesNo(), "NoButton");

    // The result, once Next has popped in: score, gauge at 1/4, Next.
    ClearStage();
    h.Step(60);
    shot->Keep("mainscene_result.png");
    EXPECT_GT(Count(RectOf(Scene()->scoreContainer->scoreText.Get()), Orange), 400) << "score digits";
    const Engine::Rect gauge = RectOf(Scene()->achievementBar->gauge.Get());
    const float row = gauge.center().y;
    int filled = 0;
    int firstEmpty = -1;
    // Walks one pixel row through the middle of the gauge. Every orange column is counted, and
    // firstEmpty is the first other column after an orange one, so a border on the left is not
    // mistaken for the end of the fill.
    for (int x = static_cast<int>(gauge.x); x < static_cast<int>(gauge.xMax()); ++x) {
        const bool orange = Orange(ScreenPixel(Image(), {static_cast<float>(x), row}));
        filled += orange ? 1 : 0;
        if (!orange && filled > 0 && firstEmpty < 0) firstEmpty = x;
    }
    const float share = static_cast<float>(filled) / gauge.width;
    // For a gauge 200 pixels wide, 50 orange columns give 0.25, and the tolerance admits 42 to 58.
    EXPECT_NEAR(share, 0.25f, 0.04f) << "gauge columns";
    // A gauge filled from the right would have no empty column after the orange ones and leave
    // firstEmpty at -1.
    EXPECT_GT(firstEmpty, 0) << "filled from the left";
    // The limit grows with the button: on average more than 40 green pixels in each column of its
    // width.
    EXPECT_GT(Count(Widget("NextButton")->ScreenRect(), Green), Widget("NextButton")->ScreenRect().width * 40)
        << "Next";
    EXPECT_GT(Count(Widget("NextButton")->ScreenRect(), White), 300) << "つぎへ";
}

}  // namespace
}  // namespace MainSceneTest
