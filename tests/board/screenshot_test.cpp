// The board drawn offscreen with the real font and sprite sheet: the 12 x 8
// sample grid with its blanks, half of its tiles placed.
#include <cstdlib>
#include <filesystem>

#include "engine/render/backends.h"
#include "engine/render/camera.h"
#include "engine/render/fonts.h"
#include "tests/board/board_fixture.h"
#include "tests/support/temp_dir.h"

namespace BoardTest {
namespace {

class BoardScreenshot : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        Engine::FontMetrics::SetCurrent(Engine::Fonts::Metrics());
        auto offscreen = std::make_unique<Engine::OffscreenBackend>();
        target = offscreen.get();
        Engine::Graphics::SetBackend(std::move(offscreen));
        auto* camera = Engine::GameObject::Create("Main Camera");
        camera->SetTag("MainCamera");
        camera->AddComponent<Engine::Camera>()->backgroundColor = kPaper;
    }
    void TearDown() override {
        Engine::Graphics::SetBackend(nullptr);
        Engine::FontMetrics::SetCurrent(nullptr);
        BoardFixture::TearDown();
    }

    // Dark (glyph) pixels inside the middle half of a cell's screen rectangle.
    int InkIn(const WordCellContainer* cell) const {
        const Engine::Rect r = cell->GetGameObject()->GetTransformAs<Engine::RectTransform>()->ScreenRect();
        int ink = 0;
        for (float y = r.yMin() + r.height / 4; y < r.yMax() - r.height / 4; ++y)
            for (float x = r.xMin() + r.width / 4; x < r.xMax() - r.width / 4; ++x)
                ink += At(x, y).r < 120 ? 1 : 0;
        return ink;
    }
    Engine::Color32 At(float x, float y) const {
        const auto& image = target->Image();
        return Engine::PixelAt(image, static_cast<int>(x), image.height - 1 - static_cast<int>(y));
    }

    static constexpr Engine::Color kPaper{0.98f, 0.965f, 0.933f, 1};
    Engine::OffscreenBackend* target = nullptr;
};

TEST_F(BoardScreenshot, TwelveByEightBoardWithBlanksAndAHalfFilledStockShowsItsKana) {
    ASSERT_TRUE(Engine::Fonts::Available());
    Build();
    controller->Initialize(view, 99, 0, 0.5f);   // no such puzzle: the 12 x 8 sample grid
    h.Step();
    ASSERT_EQ(view->CellMapSize(), (Cell{12, 8}));
    ASSERT_EQ(view->StockCellList().size(), 6u);
    const Cell placed[] = {{1, 0}, {2, 0}, {3, 0}};   // か ち ゃ onto the board; え い い stay
    for (std::size_t i = 0; i < 3; ++i) {
        TapCell(placed[i]);
        TapTile(i);
    }
    h.Hover({5, 5});   // the pointer off the board
    // As the puzzle scene does each frame: the cursor frame glides to (3, 0).
    for (int frame = 0; frame < 20; ++frame) {
        h.Step();
        controller->OnUpdate();
    }

    ::Testing::TempDir dir;
    const char* keep = std::getenv("KANAGRID_SCREENSHOT_DIR");   // keeps the picture for a look
    ASSERT_TRUE(Engine::SavePng(target->Image(), (keep ? std::filesystem::path(keep) : dir.Path()) / "board.png"));
    ASSERT_EQ(target->Image().width, 640);

    // Kana on shown cells, filled cells and tiles, placed or not; none on empty cells.
    EXPECT_GT(InkIn(CellAt({0, 0})), 40);     // あ, shown
    EXPECT_GT(InkIn(CellAt({2, 0})), 40);     // ち, placed
    EXPECT_GT(InkIn(Tile(3)), 100);           // え, in the stock
    EXPECT_GT(InkIn(Tile(0)), 100);           // か, placed: its tile still shows it
    EXPECT_EQ(InkIn(CellAt({0, 6})), 0);      // a blank
    EXPECT_EQ(InkIn(CellAt({6, 4})), 0);      // no letter
    // A shown cell is tinted green; a placed tile fades toward the paper.
    const Engine::Rect shown = CellAt({4, 0})->GetGameObject()->GetTransformAs<Engine::RectTransform>()->ScreenRect();
    const Engine::Color32 plate = At(shown.xMin() + 6, shown.yMax() - shown.height / 2);
    EXPECT_LT(plate.r + 40, plate.g);
    // The cursor frame (orange) lies on the last tapped cell.
    const Engine::Vector2 cursor = ScreenPoint(CellAt({3, 0}));
    const Engine::Color32 ring = At(cursor.x, cursor.y + 16);
    EXPECT_GT(ring.r, 200);
    EXPECT_LT(ring.b, 100);
}

}  // namespace
}  // namespace BoardTest
