// The board view: tile sizes, the stock and board layouts, cell states and
// the cell animations.
#include <cmath>

#include "engine/core/log.h"
#include "tests/board/board_fixture.h"

namespace BoardTest {
namespace {

using Engine::Vector2;
using Engine::Vector3;

// Drives the board view through the shared fixture and reads back its geometry, states and
// colours. A test builds the view, often with its own board and stock rectangles from this helper,
// and board tests then call Initialize with the grid size before CreateProbremList makes the
// cells. Stock tiles can be made without a board, but their ids follow on from the board's cells
// when there is one. The animation test steps time in fractions of a second and samples the values
// between the phases.
Client::Scenes::WordBoardLayout Layout(Engine::Rect boardRect, Engine::Rect stockRect) {
    Client::Scenes::WordBoardLayout layout;
    layout.board = boardRect;
    layout.stock = stockRect;
    return layout;
}

// The copies share one position, kana and hidden flag, so only their number matters to the layout.
std::vector<CellData> Blanks(int n) { return std::vector<CellData>(static_cast<std::size_t>(n), CellData(0, 0, u"あ", false)); }

Engine::RectTransform* RectOf(const WordCellContainer* cell) {
    return cell->GetGameObject()->GetTransformAs<Engine::RectTransform>();
}

::testing::AssertionResult Near(Vector2 a, Vector2 b, float eps = 1e-3f) {
    // The tolerance applies to each axis by itself and includes the limit.
    if (std::fabs(a.x - b.x) <= eps && std::fabs(a.y - b.y) <= eps) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ") is not near (" << b.x << ", " << b.y << ")";
}

Vector2 LocalXY(const Engine::Transform* t) { return {t->LocalPosition().x, t->LocalPosition().y}; }

// Degrees from no rotation about z, whichever way round.
float TurnFromZero(const Engine::Transform* t) {
    // The angle between two rotations has no sign, so a turn to 30 and one to 330 degrees both
    // give 30. Tests that care about the direction read the Euler angle as well.
    return Engine::Quaternion::Angle(t->LocalRotation(), Engine::Quaternion::Identity());
}

using BoardLayout = BoardFixture;

TEST_F(BoardLayout, StockTileSizeFollowsTheLineThroughTenAndFortyTilesUnclamped) {
    Build();
    // The line falls 64 units over 30 tiles, so 25 tiles give 128 - 15 * 64 / 30 = 96. It goes on
    // past both ends: 4 tiles give 128 + 12.8 = 140.8, and 70 tiles reach exactly 0.
    const std::pair<int, float> cases[] = {{10, 128}, {25, 96}, {40, 64}, {4, 140.8f}, {70, 0}};
    for (const auto& [tiles, size] : cases) EXPECT_NEAR(view->StockCellSize(tiles), size, 1e-3f) << tiles;
}

TEST_F(BoardLayout, TenTilesInA640By300StockTakeThreeRowsAndSevenColumns) {
    Build(Layout({20, 500, 600, 600}, {0, 60, 640, 300}));
    const auto& tiles = view->CreateStockList(Blanks(10));
    ASSERT_EQ(tiles.size(), 10u);
    // Both counts go up to a whole number: 300 / 128 = 2.34 gives three rows of 100, then 640 /
    // 100 = 6.4 gives seven columns of about 91.43.
    const float size = 640.0f / 7;   // 128 -> 100 for three rows -> 640 / 7 for seven columns
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        SCOPED_TRACE(i);
        const WordCellContainer* tile = tiles[i].Get();
        // Tiles 0 to 6 fill the first row and 7 to 9 start the second, so the third row that set
        // the size stays empty.
        const int col = static_cast<int>(i % 7);
        const int row = static_cast<int>(i / 7);
        EXPECT_EQ(tile->GetPosition(), (Cell{col, row}));   // all in the first two rows
        // Without a board the ids start at 0.
        EXPECT_EQ(tile->GetId(), static_cast<int>(i));
        EXPECT_EQ(tile->GetState(), States::Space);
        // The tile loses its fraction, 91.43 to 91, while the spacing checked below keeps it, so
        // rounding errors don't add up along a row.
        EXPECT_TRUE(Near(RectOf(tile)->SizeDelta(), {91, 91}));   // whole units
        // Half the tile size with the fraction dropped.
        EXPECT_EQ(tile->text->FontSize(), 45);
        // From the stock's top-left corner (-320, 150), half a tile in.
        EXPECT_TRUE(Near(LocalXY(tile->GetTransform()),
                         Vector2{-320 + size / 2 + static_cast<float>(col) * size,
                                 150 - size / 2 - static_cast<float>(row) * size}));
    }
}

TEST_F(BoardLayout, AStockWithoutRoomMakesNoTiles) {
    Engine::LogCapture log;
    // A stock of zero width leaves no usable tile size. The result has to be an empty list and a
    // log line, not tiles of size 0.
    Build(Layout({20, 500, 600, 600}, {0, 60, 0, 300}));
    EXPECT_TRUE(view->CreateStockList(Blanks(10)).empty());
    EXPECT_TRUE(log.Contains("no room for 10 tiles"));
}

TEST_F(BoardLayout, BoardRectangleScalesToFitTheGridWithItsAspectKept) {
    struct Case {
        Engine::Rect rect;
        float startScale;
        int w, h;
        float scale;
    };
    // The grid measures columns and rows times 60, so 12 by 8 is 720 by 480 and 3 by 5 is 180 by
    // 300. The smaller of the two ratios wins: in the last case 600 / 180 = 3.33 would overflow
    // the height, so 600 / 300 = 2 is used.
    const Case cases[] = {
        {{20, 500, 600, 300}, 1, 12, 8, 300.0f / 480},      // too tall at 600 / 720: fit the height
        {{20, 500, 600, 300}, 2, 12, 8, 2 * 300.0f / 480},  // relative to the starting scale
        {{20, 400, 600, 600}, 1, 12, 8, 600.0f / 720},      // the width decides
        {{20, 400, 600, 600}, 1, 3, 5, 600.0f / 300},       // grows to fill
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scale);
        Build(Layout(c.rect, {0, 60, 640, 300}));
        // This has to come before Initialize, which multiplies the scale it finds: a start of 2
        // ends at 2 * 0.625 = 1.25.
        view->probremScreenTransform->SetLocalScale({c.startScale, c.startScale, 1});
        view->Initialize(c.w, c.h, 60);
        const Vector3 scale = view->probremScreenTransform->LocalScale();
        EXPECT_NEAR(scale.x, c.scale, 1e-4f);
        EXPECT_NEAR(scale.y, c.scale, 1e-4f);
        EXPECT_EQ(view->CellMapSize(), (Cell{c.w, c.h}));
    }
}

TEST_F(BoardLayout, BoardGridRunsRowsDownwardsAroundTheRootWithIdsBeforeTheTiles) {
    Build(Layout({20, 500, 600, 300}, {0, 60, 640, 300}));
    view->Initialize(12, 8, 60);
    // With no cell data the grid is still complete, one cell for each of the 12 * 8 positions.
    const auto& cells = view->CreateProbremList({}, 60);
    ASSERT_EQ(cells.size(), 96u);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 12; ++x) {
            // Cells are stored row by row, so the index is x + 12 * y, the same number as the id.
            const WordCellContainer* cell = cells[static_cast<std::size_t>(x + 12 * y)].Get();
            ASSERT_EQ(cell->GetPosition(), (Cell{x, y}));
            EXPECT_EQ(cell->GetId(), x + 12 * y);
            // The grid is centred on its root: 720 wide puts the first centre at -360 + 30 = -330,
            // and 480 high puts it at 240 - 30 = 210. Local y points up, so each further row
            // subtracts 60.
            EXPECT_TRUE(Near(LocalXY(cell->GetTransform()), {-330.0f + 60.0f * x, 210.0f - 60.0f * y}));
        }
    }
    EXPECT_EQ(view->GetProbremCell({11, 7}), cells[95].Get());
    // Column 12 must not wrap: as a plain index it would name (0, 1), the first cell of the next
    // row.
    EXPECT_EQ(view->GetProbremCell({12, 0}), nullptr);
    EXPECT_EQ(view->GetProbremCell({-1, 0}), nullptr);
    // On screen: the board's centre (320, 650), scaled by 300 / 480.
    Engine::Canvas::ForceUpdateCanvases();
    EXPECT_TRUE(Near(ScreenPoint(cells[0].Get()), {320 - 330 * 0.625f, 650 + 210 * 0.625f}, 0.01f));
    // A 60 unit cell at scale 0.625 covers 37.5 pixels.
    EXPECT_TRUE(Near(RectOf(cells[0].Get())->ScreenRect().size(), {37.5f, 37.5f}, 0.01f));

    const auto& tiles = view->CreateStockList(Blanks(3));
    // Tile ids start after the board's 0 to 95, so an id tells a cell from a tile.
    EXPECT_EQ(tiles[0]->GetId(), 96);
    EXPECT_EQ(tiles[2]->GetId(), 98);

    // Start, length and step: two cells downwards from (10, 6) are (10, 6) and (10, 7).
    const auto word = view->GetProbremLinkWordList({10, 6}, 2, {0, 1});
    ASSERT_EQ(word.size(), 2u);
    EXPECT_EQ(word[1]->GetPosition(), (Cell{10, 7}));
    Engine::LogCapture log;
    // A word that runs over the edge is cut short there; the list holds no null entry for the lost
    // cell.
    EXPECT_EQ(view->GetProbremLinkWordList({10, 6}, 3, {0, 1}).size(), 2u);   // (10, 8) is off the board
    EXPECT_TRUE(log.Contains("no board cell at (10, 8)"));
}

TEST_F(BoardLayout, StateSetsTheButtonColoursAndWhetherTheCellTakesTaps) {
    Build(Layout({20, 400, 600, 600}, {0, 60, 640, 300}));
    view->Initialize(2, 1, 60);
    view->CreateProbremList({}, 60);
    WordCellContainer* cell = view->GetProbremCell({0, 0});
    auto* button = cell->GetGameObject()->GetComponent<Engine::Button>();
    // Read before any state change, so that the loop can show that SetState leaves the pressed
    // colour alone.
    const Engine::Color pressed = button->Colors().pressedColor;
    int taps = 0;
    // The callback receives the cell's grid position, here (0, 0).
    cell->SetOnTouched([&](int x, int y) {
        EXPECT_EQ(x, 0);
        EXPECT_EQ(y, 0);
        ++taps;
    });
    h.Step();
    // The flag says whether a tap gets through. Space and Match refuse taps; Set still takes them.
    const std::pair<States, bool> cases[] = {{States::Space, false}, {States::Empty, true},  {States::Wrong, true},
                                             {States::Match, false}, {States::Set, true},    {States::NotSet, true}};
    for (const auto& [state, takesTaps] : cases) {
        SCOPED_TRACE(StateName(state));
        cell->SetState(state);
        // The colour table is indexed by the numeric value of the state, so its order has to
        // follow the enum.
        const Engine::Color color = cell->cellColors[static_cast<std::size_t>(state)];
        EXPECT_EQ(button->Colors().normalColor, color);
        EXPECT_EQ(button->Colors().highlightedColor, color);
        EXPECT_EQ(button->Colors().disabledColor, color);
        EXPECT_EQ(button->Colors().pressedColor, pressed);
        // The counter runs on over all states, so each state is judged by the difference.
        const int before = taps;
        Tap(cell);
        EXPECT_EQ(taps - before, takesTaps ? 1 : 0);
    }
    EXPECT_EQ(cell->cellColors[static_cast<int>(States::Wrong)], (Engine::Color{1, 0.5f, 0.5f, 1}));
    EXPECT_EQ(cell->cellColors[static_cast<int>(States::Space)], (Engine::Color{1, 1, 1, 0.3f}));
}

TEST_F(BoardLayout, CellDataSettersFillCellsAndTilesAndATileMovesOntoACell) {
    Build();
    view->Initialize(2, 1, 60);
    view->CreateProbremList({}, 60);
    WordCellContainer* shown = view->GetProbremCell({0, 0});
    WordCellContainer* blank = view->GetProbremCell({1, 0});
    // The flag decides what is seen: a shown cell gets its kana and becomes Match, a hidden one
    // keeps an empty text and becomes Empty.
    shown->SetProbremCellData(CellData(0, 0, u"ね", true));
    blank->SetProbremCellData(CellData(1, 0, u"こ", false));
    EXPECT_EQ(shown->GetText(), "ね");
    EXPECT_EQ(shown->GetState(), States::Match);
    EXPECT_EQ(blank->GetText(), "");
    EXPECT_EQ(blank->GetState(), States::Empty);
    // The shown flag differs here and the data still matches; in the next line another x is enough
    // to fail.
    EXPECT_TRUE(shown->CheckCellData(CellData(0, 0, u"ね", false)));
    EXPECT_FALSE(shown->CheckCellData(CellData(1, 0, u"ね", true)));

    WordCellContainer* tile = view->CreateStockList({CellData(1, 0, u"こ", false)})[0].Get();
    // A stock tile shows its kana although the data is flagged as hidden, since the player has to
    // read it to choose.
    tile->SetStockCellData(CellData(1, 0, u"こ", false));
    EXPECT_EQ(tile->GetText(), "こ");
    EXPECT_EQ(tile->GetState(), States::NotSet);
    // The cell takes over the tile's id and text but stays Empty; the tile becomes Set. The shared
    // id links the two until ResetId puts the cell back to -1.
    blank->SetWordCellContainer(*tile);
    EXPECT_EQ(blank->GetId(), tile->GetId());
    EXPECT_EQ(blank->GetText(), "こ");
    EXPECT_EQ(blank->GetState(), States::Empty);
    EXPECT_EQ(tile->GetState(), States::Set);
    blank->ResetId();
    EXPECT_EQ(blank->GetId(), -1);
}

TEST_F(BoardLayout, InitializeResetsTheCellAndItsEffectOverlay) {
    Build();
    view->Initialize(1, 1, 60);
    WordCellContainer* cell = view->CreateProbremList({}, 60)[0].Get();
    auto* overlay = cell->effectImage->GetRectTransform();
    // Every value is moved off its default first, so that the checks below can't pass on untouched
    // defaults.
    overlay->SetLocalScale({3, 3, 1});
    overlay->SetAnchoredPosition({5, 5});
    cell->effectImage->SetColor({1, 0, 0, 0.7f});
    cell->GetTransform()->SetLocalScale({2, 2, 1});

    // The arguments are id, column, row, size and local position.
    cell->Initialize(7, 3, 4, 91, {10, -20});
    EXPECT_EQ(cell->GetId(), 7);
    EXPECT_TRUE(cell->OnPosition(3, 4));
    EXPECT_EQ(cell->text->FontSize(), 45);
    EXPECT_TRUE(Near(RectOf(cell)->SizeDelta(), {91, 91}));
    EXPECT_EQ(cell->GetTransform()->LocalScale(), Vector3::One());
    EXPECT_TRUE(Near(LocalXY(cell->GetTransform()), {10, -20}));
    EXPECT_TRUE(Near(overlay->SizeDelta(), {1, 1}));
    EXPECT_TRUE(Near(overlay->AnchoredPosition(), {0, 0}));
    EXPECT_EQ(overlay->LocalScale(), Vector3::One());
    // White with alpha 0: the overlay is invisible, and no tint from an earlier effect remains.
    EXPECT_EQ(cell->effectImage->GetColor(), (Engine::Color{1, 1, 1, 0}));
}

TEST_F(BoardLayout, AnimationsTurnAndScaleTheTextAndFadeTheOverlay) {
    Build();
    view->Initialize(1, 1, 60);
    WordCellContainer* cell = view->CreateProbremList({}, 60)[0].Get();
    Engine::Transform* text = cell->text->GetTransform();

    cell->MatchAction();
    h.StepSeconds(0.4f);   // the turn and the growth are done; the 0.2 s wait runs
    EXPECT_EQ(text->LocalScale(), (Vector3{2, 2, 2}));
    EXPECT_LT(TurnFromZero(text), 0.01f);
    h.StepSeconds(0.2f);   // shrunk back; the shake of the cell runs
    EXPECT_EQ(text->LocalScale(), Vector3::One());
    EXPECT_TRUE(cell->IsPlaying());
    // The last phase, the shake, ends within 0.85 s of the start and leaves the cell at its normal
    // scale.
    h.StepSeconds(0.25f);
    EXPECT_FALSE(cell->IsPlaying());
    EXPECT_EQ(cell->GetTransform()->LocalScale(), Vector3::One());

    cell->InsertAction();
    h.StepSeconds(0.1f);
    EXPECT_EQ(text->LocalScale(), (Vector3{1.5f, 1.5f, 1.5f}));
    // Halfway through the swing the size of the turn is 30 degrees; 0.1 s later it is 30 the other
    // way, which Euler angles report as 330.
    EXPECT_NEAR(TurnFromZero(text), 30, 0.01f);
    h.StepSeconds(0.1f);
    EXPECT_NEAR(text->LocalEulerAngles().z, 330, 0.01f);
    // Starting another animation stops this one where it is.
    cell->PlayEffect(0.8f, 0.5f);
    // The overlay rises to alpha 0.8 in the first 0.5 s and falls back to 0 in the next, so the
    // second argument is the length of one half.
    h.StepSeconds(0.5f);
    EXPECT_NEAR(cell->effectImage->GetColor().a, 0.8f, 1e-4f);
    // The interrupted turn is neither finished nor reset.
    EXPECT_NEAR(text->LocalEulerAngles().z, 330, 0.01f);
    h.StepSeconds(0.5f);
    EXPECT_NEAR(cell->effectImage->GetColor().a, 0, 1e-4f);
    EXPECT_FALSE(cell->IsPlaying());
}

}  // namespace
}  // namespace BoardTest
