// The play controller on hand-made puzzles, driven by taps at the cells'
// screen positions.
#include "engine/core/log.h"
#include "tests/board/board_fixture.h"

namespace BoardTest {
namespace {

// さくら across from (0, 0) and くるま down from its く at (1, 0):
//   さ く ら
//      る
//      ま
const PlacedWord kSakura{"さくら", "桜", {0, 0}, Dir::Horizontal};
const PlacedWord kKuruma{"くるま", "車", {1, 0}, Dir::Vertical};
const PlacedWord kMakura{"まくら", "枕", {0, 0}, Dir::Horizontal};

using PlayController = BoardFixture;

float Alpha(const Engine::Graphic* g) { return g->GetColor().a; }

TEST_F(PlayController, BoardIsShiftedToZeroWithShownLettersLockedAndOneTilePerBlank) {
    Play({kSakura, kKuruma}, {{0, 0}, {1, 0}, {1, 2}});
    EXPECT_EQ(controller->GetWordQuestionNum(), 2);
    EXPECT_EQ(view->CellMapSize(), (Cell{3, 3}));
    EXPECT_EQ(controller->GetGapCellPos(), -kOffset);
    const std::tuple<Cell, const char*, const char*> cells[] = {
        {{0, 0}, "", "Empty"}, {{1, 0}, "", "Empty"},  {{2, 0}, "ら", "Match"}, {{1, 1}, "る", "Match"},
        {{1, 2}, "", "Empty"}, {{0, 1}, "", "Space"}, {{2, 2}, "", "Space"},
    };
    for (const auto& [at, text, state] : cells) {
        SCOPED_TRACE(testing::Message() << at.x << "," << at.y);
        EXPECT_EQ(TextAt(at), text);
        EXPECT_EQ(StateAt(at), state);
    }
    ASSERT_EQ(view->StockCellList().size(), 3u);
    const char* kana[] = {"さ", "く", "ま"};   // in blank order, not shuffled
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(Tile(i)->GetText(), kana[i]);
        EXPECT_EQ(Tile(i)->GetState(), States::NotSet);
    }
    // Both words have two open cells: the first word's first open cell.
    EXPECT_EQ(controller->GetCurCellPos(), (Cell{0, 0}));
    EXPECT_EQ(controller->GetCursorDirection(), Dir::Horizontal);
    EXPECT_EQ(board.clueText->GetText(), "桜");
    EXPECT_EQ(Alpha(board.banner), 0);
    EXPECT_FALSE(controller->IsGameClear());
}

TEST_F(PlayController, RightWordLocksItsCellsUsesUpItsTilesAndTheCursorTakesTheCrossingWord) {
    Play({kSakura, kKuruma}, {{0, 0}, {1, 0}, {1, 2}});
    TapTile(0);   // さ into (0, 0)
    EXPECT_EQ(TextAt({0, 0}), "さ");
    EXPECT_EQ(Tile(0)->GetState(), States::Set);
    EXPECT_EQ(controller->GetCurCellPos(), (Cell{1, 0}));
    EXPECT_EQ(board.clueText->GetText(), "横 [ 桜 ]    縦 [ 車 ]");

    TapTile(1);   // く completes さくら
    for (Cell at : {Cell{0, 0}, Cell{1, 0}, Cell{2, 0}}) EXPECT_EQ(StateAt(at), "Match") << at.x;
    for (std::size_t i : {0u, 1u}) {
        EXPECT_EQ(Tile(i)->GetState(), States::Space) << i;
        EXPECT_EQ(Tile(i)->GetText(), "") << i;
    }
    EXPECT_EQ(BannerText(), "桜");
    // The crossing word through the cursor cell still has an open cell.
    EXPECT_EQ(controller->GetCurCellPos(), (Cell{1, 2}));
    EXPECT_EQ(controller->GetCursorDirection(), Dir::Vertical);
    EXPECT_EQ(board.clueText->GetText(), "車");
    EXPECT_FALSE(controller->IsGameClear());
    h.StepSeconds(0.25f);
    EXPECT_EQ(Alpha(board.banner), 1);

    TapTile(2);
    EXPECT_EQ(StateAt({1, 2}), "Match");
    EXPECT_EQ(BannerText(), "車");
    EXPECT_TRUE(controller->IsGameClear());
}

TEST_F(PlayController, WithoutAnOpenCrossingWordTheCursorGoesToTheWordWithFewestOpenCells) {
    // らくだ down from ら, listed before くるま; it has two open cells, くるま one.
    const PlacedWord rakuda{"らくだ", "駱駝", {2, 0}, Dir::Vertical};
    Play({kSakura, rakuda, kKuruma}, {{0, 0}, {2, 1}, {2, 2}, {1, 2}});
    EXPECT_EQ(controller->GetCurCellPos(), (Cell{0, 0}));   // さくら: the first word with one open cell
    TapTile(0);
    EXPECT_EQ(BannerText(), "桜");
    EXPECT_EQ(controller->GetCurCellPos(), (Cell{1, 2}));
    EXPECT_EQ(controller->GetCursorDirection(), Dir::Vertical);
}

TEST_F(PlayController, WrongWordKeepsTheCursorAndTapsGiveTilesBack) {
    Play({kSakura, kKuruma}, {{0, 0}, {2, 0}, {1, 2}});   // tiles さ ら ま
    EXPECT_EQ(controller->GetCurCellPos(), (Cell{1, 2}));  // くるま has the fewest open cells
    TapCell({0, 0});
    TapTile(1);   // ら into (0, 0); the cursor moves on to (2, 0)
    EXPECT_EQ(controller->GetCurCellPos(), (Cell{2, 0}));
    TapTile(0);   // さ into (2, 0): らくさ
    EXPECT_EQ(StateAt({0, 0}), "Wrong");
    EXPECT_EQ(StateAt({2, 0}), "Wrong");
    EXPECT_EQ(StateAt({1, 0}), "Match");
    EXPECT_EQ(StateAt({1, 2}), "Empty");
    EXPECT_EQ(controller->GetCurCellPos(), (Cell{2, 0}));
    EXPECT_EQ(BannerText(), "");

    // A tap on a filled cell gives its tile back and clears the Wrong marks.
    TapCell({0, 0});
    EXPECT_EQ(TextAt({0, 0}), "");
    EXPECT_EQ(StateAt({0, 0}), "Empty");
    EXPECT_EQ(CellAt({0, 0})->GetId(), -1);
    EXPECT_EQ(Tile(1)->GetState(), States::NotSet);
    EXPECT_EQ(StateAt({2, 0}), "Empty");
    EXPECT_EQ(controller->GetCurCellPos(), (Cell{0, 0}));

    // A tap on a tile that lies on the board does the same for its cell.
    TapTile(0);
    EXPECT_EQ(TextAt({2, 0}), "");
    EXPECT_EQ(Tile(0)->GetState(), States::NotSet);
    EXPECT_EQ(controller->GetCurCellPos(), (Cell{2, 0}));
}

TEST_F(PlayController, ACrossingRightWordIsSolvedInTheSamePassThatMarksAWrongOne) {
    Play({kMakura, kKuruma}, {{0, 0}, {2, 0}, {1, 2}, {1, 0}});   // tiles ま ら ま く
    TapCell({0, 0});
    TapTile(1);   // ら
    TapCell({2, 0});
    TapTile(0);   // ま
    TapCell({1, 2});
    TapTile(2);   // ま: くるま lacks only its く
    EXPECT_EQ(controller->GetCurCellPos(), (Cell{1, 0}));
    TapTile(3);   // く completes らくま (wrong) and くるま (right)
    EXPECT_EQ(StateAt({0, 0}), "Wrong");
    EXPECT_EQ(StateAt({2, 0}), "Wrong");
    for (Cell at : {Cell{1, 0}, Cell{1, 1}, Cell{1, 2}}) EXPECT_EQ(StateAt(at), "Match") << at.y;
    EXPECT_EQ(Tile(2)->GetState(), States::Space);
    EXPECT_EQ(Tile(3)->GetState(), States::Space);
    EXPECT_EQ(Tile(0)->GetState(), States::Set);
    EXPECT_EQ(BannerText(), "車");
    EXPECT_FALSE(controller->IsGameClear());
}

TEST_F(PlayController, AWrongMarkStaysWhenALaterCrossingWordThroughItIsStillOpen) {
    Play({kSakura, kKuruma}, {{0, 0}, {1, 0}, {1, 2}});   // tiles さ く ま
    TapTile(1);   // く into (0, 0)
    ASSERT_EQ(controller->GetCurCellPos(), (Cell{1, 0}));
    TapTile(0);   // さ into (1, 0): くさら is wrong; くるま, judged after it, lacks (1, 2)
    EXPECT_EQ(StateAt({0, 0}), "Wrong");
    EXPECT_EQ(StateAt({1, 0}), "Wrong");
    EXPECT_EQ(StateAt({1, 2}), "Empty");
    EXPECT_EQ(controller->GetCurCellPos(), (Cell{1, 0}));
}

TEST_F(PlayController, DirectionIsVerticalInTheColumnOfTheLastCursorCell) {
    Play({kSakura, kKuruma}, {{0, 0}, {1, 1}, {1, 2}});
    const std::pair<Cell, Dir> taps[] = {
        {{1, 1}, Dir::Horizontal}, {{1, 2}, Dir::Vertical},   {{1, 1}, Dir::Vertical},
        {{0, 0}, Dir::Horizontal}, {{0, 0}, Dir::Vertical},   // the same cell again: the same column
    };
    for (const auto& [at, dir] : taps) {
        TapCell(at);
        EXPECT_EQ(controller->GetCurCellPos(), at);
        EXPECT_EQ(controller->GetCursorDirection(), dir) << at.x << "," << at.y;
    }
}

// Where the cursor goes after a tile is placed: the taps before it set the
// cursor cell and the direction.
struct CursorCase {
    const char* name;
    std::vector<Cell> taps;
    std::size_t tile;
    Cell cursor;
    Dir direction;
};
void PrintTo(const CursorCase& c, std::ostream* os) { *os << c.name; }

class NextCursorRule : public BoardFixture, public ::testing::WithParamInterface<CursorCase> {};

TEST_P(NextCursorRule, MovesAlongTheWordThroughTheCursorCell) {
    const CursorCase& c = GetParam();
    Play({kSakura, kKuruma}, {{1, 0}, {2, 0}, {1, 2}});   // tiles く ら ま
    ASSERT_EQ(controller->GetCurCellPos(), (Cell{1, 0}));
    for (Cell at : c.taps) TapCell(at);
    TapTile(c.tile);
    EXPECT_EQ(controller->GetCurCellPos(), c.cursor);
    EXPECT_EQ(controller->GetCursorDirection(), c.direction);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NextCursorRule,
    ::testing::Values(
        // (1, 0) reached down its column: the down word first.
        CursorCase{"DownWordFirstWhenVertical", {{1, 2}, {1, 0}}, 0, {1, 2}, Dir::Vertical},
        CursorCase{"AcrossWordFirstWhenHorizontal", {{2, 0}, {1, 0}}, 0, {2, 0}, Dir::Horizontal},
        // No open cell after (2, 0) in its word: back to the word's first open cell.
        CursorCase{"WrapsToTheWordsFirstOpenCell", {{2, 0}}, 1, {1, 0}, Dir::Horizontal},
        // (1, 2) reached from another column, but no across word runs through
        // it: the down word, wrapping to its open cell.
        CursorCase{"OtherDirectionWithoutAWordInThisOne", {{2, 0}, {1, 2}}, 2, {1, 0}, Dir::Vertical}),
    [](const auto& info) { return std::string(info.param.name); });

// The search for a word with few open cells stops at ten.
class CursorSearch : public BoardFixture, public ::testing::WithParamInterface<int> {};

TEST_P(CursorSearch, OnlyConsidersWordsWithOneToTenOpenCells) {
    const int open = GetParam();
    const std::string reading = "あいうえおかきくけこさし";
    const std::u16string chars = Client::Game::Word::ToUtf16(reading);
    // The first letter shown, the others blank.
    const PlacedWord word{Client::Game::Word::ToUtf8(chars.substr(0, static_cast<std::size_t>(open) + 1)), "長",
                          {0, 0}, Dir::Horizontal};
    std::vector<Cell> blanks;
    for (int x = 1; x <= open; ++x) blanks.push_back({x, 0});
    Play({word}, blanks);
    ASSERT_EQ(view->StockCellList().size(), static_cast<std::size_t>(open));
    if (open <= WordController::holeMaxCount) {
        EXPECT_EQ(controller->GetCurCellPos(), (Cell{1, 0}));
        return;
    }
    EXPECT_EQ(controller->GetCurCellPos(), (Cell{-1, -1}));
    TapTile(0);   // no cursor cell: nothing
    EXPECT_EQ(Tile(0)->GetState(), States::NotSet);
    TapCell({1, 0});
    TapTile(0);
    EXPECT_EQ(TextAt({1, 0}), "い");
    EXPECT_EQ(controller->GetCurCellPos(), (Cell{2, 0}));   // the word through the cursor has room now
}

INSTANTIATE_TEST_SUITE_P(TenAndEleven, CursorSearch, ::testing::Values(10, 11));

TEST_F(PlayController, ClueNamesTheWordsThroughTheCursorCell) {
    Play({kSakura, kKuruma}, {{0, 0}, {1, 0}, {1, 2}});
    const std::pair<Cell, const char*> taps[] = {
        {{1, 2}, "車"},
        {{1, 0}, "横 [ 桜 ]    縦 [ 車 ]"},
        {{0, 0}, "桜"},
    };
    for (const auto& [at, clue] : taps) {
        TapCell(at);
        EXPECT_EQ(controller->GetCurCellPos(), at);
        EXPECT_EQ(board.clueText->GetText(), clue) << at.x << "," << at.y;
    }
    // Shown letters and cells without one take no taps.
    for (Cell at : {Cell{2, 0}, Cell{0, 1}}) {
        TapCell(at);
        EXPECT_EQ(controller->GetCurCellPos(), (Cell{0, 0})) << at.x << "," << at.y;
    }
    // Their handler, called all the same, moves the cursor there and does
    // nothing more; a cell of no word leaves the clue as it was.
    controller->OnTouchedProbremCell(0, 1);
    EXPECT_EQ(controller->GetCurCellPos(), (Cell{0, 1}));
    EXPECT_EQ(board.clueText->GetText(), "桜");
    TapTile(0);   // and a tile does not go onto such a cell
    EXPECT_EQ(Tile(0)->GetState(), States::NotSet);
    EXPECT_EQ(StateAt({0, 1}), "Space");
    EXPECT_EQ(TextAt({0, 1}), "");
}

TEST_F(PlayController, ATileTappedOntoAFilledCursorCellSendsTheOldTileBack) {
    Play({kSakura, kKuruma}, {{0, 0}, {2, 0}, {1, 2}});   // tiles さ ら ま
    TapCell({0, 0});
    TapTile(1);   // ら into (0, 0); the cursor moves on to (2, 0)
    TapTile(0);   // さ into (2, 0): らくさ is wrong, the cursor stays
    ASSERT_EQ(controller->GetCurCellPos(), (Cell{2, 0}));
    TapTile(2);   // ま replaces さ: still wrong
    EXPECT_EQ(TextAt({2, 0}), "ま");
    EXPECT_EQ(CellAt({2, 0})->GetId(), Tile(2)->GetId());
    EXPECT_EQ(Tile(0)->GetState(), States::NotSet);
    EXPECT_EQ(Tile(2)->GetState(), States::Set);
    EXPECT_EQ(StateAt({2, 0}), "Wrong");
    EXPECT_EQ(controller->GetCurCellPos(), (Cell{2, 0}));

    TapCell({0, 0});   // ら back
    TapTile(0);        // さ into (0, 0): さくま, wrong
    EXPECT_EQ(controller->GetCurCellPos(), (Cell{0, 0}));
    TapCell({2, 0});
    TapTile(1);        // ら replaces ま: さくら
    EXPECT_EQ(BannerText(), "桜");
    EXPECT_EQ(Tile(0)->GetState(), States::Space);
    EXPECT_EQ(Tile(1)->GetState(), States::Space);
    EXPECT_EQ(Tile(2)->GetState(), States::NotSet);
    EXPECT_EQ(Tile(2)->GetText(), "ま");
    EXPECT_EQ(controller->GetCurCellPos(), (Cell{1, 2}));
}

TEST_F(PlayController, HintOverAWrongTileReturnsItAndLocksTheRightKana) {
    Play({kSakura, kKuruma}, {{0, 0}, {2, 0}, {1, 2}});   // tiles さ ら ま
    TapCell({0, 0});
    TapTile(1);   // ら into (0, 0)
    TapTile(0);   // さ into (2, 0): wrong, the cursor stays there
    ASSERT_EQ(controller->GetCurCellPos(), (Cell{2, 0}));

    controller->SetAnswer();
    EXPECT_EQ(TextAt({2, 0}), "ら");   // the ら tile, taken from (0, 0)
    EXPECT_EQ(StateAt({2, 0}), "Match");
    EXPECT_EQ(Tile(1)->GetState(), States::Space);
    EXPECT_EQ(Tile(1)->GetText(), "");
    EXPECT_EQ(Tile(0)->GetState(), States::NotSet);
    EXPECT_EQ(TextAt({0, 0}), "");
    EXPECT_EQ(StateAt({0, 0}), "Empty");
    // Locked, but unsolved until its word is judged: the cursor wraps to the word's open cell.
    EXPECT_EQ(controller->GetCurCellPos(), (Cell{0, 0}));

    TapTile(0);   // さ completes さくら
    EXPECT_EQ(BannerText(), "桜");
    EXPECT_EQ(Tile(0)->GetState(), States::Space);
    EXPECT_EQ(controller->GetCurCellPos(), (Cell{1, 2}));
    controller->SetAnswer();   // the last cell by hint
    EXPECT_EQ(BannerText(), "車");
    EXPECT_TRUE(controller->IsGameClear());
}

TEST_F(PlayController, HintWithoutATileOfItsKanaPlacesNothingAndStillMovesOn) {
    Client::Scenes::WordBoardLayout noStock;
    noStock.stock.height = 0;   // no room: no tiles at all
    Play({kSakura, kKuruma}, {{0, 0}, {2, 0}, {1, 2}}, noStock);
    ASSERT_TRUE(view->StockCellList().empty());
    TapCell({0, 0});
    controller->SetAnswer();
    EXPECT_EQ(TextAt({0, 0}), "");
    EXPECT_EQ(StateAt({0, 0}), "Empty");
    EXPECT_EQ(controller->GetCurCellPos(), (Cell{2, 0}));   // judged, and the cursor moved on
}

class TwoWordsByOneTile : public BoardFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(TwoWordsByOneTile, AreJudgedInWordOrderAndTheBannerEndsWithTheLater) {
    const bool acrossFirst = GetParam();
    Play(acrossFirst ? std::vector{kSakura, kKuruma} : std::vector{kKuruma, kSakura}, {{0, 0}, {1, 2}, {1, 0}});
    TapCell({0, 0});
    TapTile(0);   // さ
    TapCell({1, 2});
    TapTile(1);   // ま: both words lack only the shared く
    EXPECT_EQ(BannerText(), "");
    TapCell({1, 0});
    TapTile(2);
    EXPECT_EQ(BannerText(), acrossFirst ? "車" : "桜");
    EXPECT_TRUE(controller->IsGameClear());
    for (Cell at : {Cell{0, 0}, Cell{1, 0}, Cell{2, 0}, Cell{1, 1}, Cell{1, 2}}) EXPECT_EQ(StateAt(at), "Match");

    // The banner (image and text) fades in over 0.2 s, stays 2 s, fades out over 0.5 s.
    auto* label = board.banner->GetGameObject()->GetComponentInChildren<Engine::Text>(true);
    h.StepSeconds(0.25f);
    EXPECT_EQ(Alpha(board.banner), 1);
    EXPECT_EQ(Alpha(label), 1);
    h.StepSeconds(1.8f);
    EXPECT_EQ(Alpha(board.banner), 1);
    h.StepSeconds(0.7f);
    EXPECT_EQ(Alpha(board.banner), 0);
    EXPECT_EQ(Alpha(label), 0);
}

INSTANTIATE_TEST_SUITE_P(BothOrders, TwoWordsByOneTile, ::testing::Bool());

TEST_F(PlayController, CursorFrameGlidesTowardTheCursorCell) {
    Play({kSakura, kKuruma}, {{0, 0}, {1, 0}, {1, 2}});
    Engine::RectTransform* frame = controller->GetSelectTransform();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetTransform()->Parent(), view->probremScreenTransform.Get());
    const Engine::Vector3 target = CellAt({0, 0})->GetTransform()->LocalPosition();
    controller->OnUpdate();   // a 1/60 s frame: a third of the way
    EXPECT_NEAR(frame->LocalPosition().x, target.x / 3, 1e-3f);
    EXPECT_NEAR(frame->LocalPosition().y, target.y / 3, 1e-3f);
    h.SetFrameTime(0.1f);     // factor 2, capped at 1
    h.Step();
    controller->OnUpdate();
    EXPECT_NEAR(frame->LocalPosition().x, target.x, 1e-3f);
    EXPECT_NEAR(frame->LocalPosition().y, target.y, 1e-3f);
}

TEST_F(PlayController, MissingPuzzleGivesTheSampleGridWhichIsFilledButNeverJudged) {
    Res();
    Build();
    controller->Initialize(view, 4, 7, 0.5f);
    h.Step();
    EXPECT_EQ(controller->GetWordQuestionNum(), 0);
    EXPECT_EQ(view->CellMapSize(), (Cell{12, 8}));
    EXPECT_EQ(TextAt({0, 0}), "あ");
    EXPECT_EQ(StateAt({0, 0}), "Match");
    EXPECT_EQ(StateAt({1, 0}), "Empty");
    EXPECT_EQ(TextAt({11, 1}), "え");
    EXPECT_EQ(StateAt({5, 5}), "Space");
    const char* kana[] = {"か", "ち", "ゃ", "え", "い", "い"};
    ASSERT_EQ(view->StockCellList().size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(Tile(i)->GetText(), kana[i]);
    EXPECT_EQ(controller->GetCurCellPos(), (Cell{-1, -1}));

    TapTile(0);                  // no cursor cell: nothing
    controller->SetAnswer();     // nothing either
    EXPECT_EQ(Tile(0)->GetState(), States::NotSet);

    const Cell blanks[] = {{1, 0}, {2, 0}, {3, 0}, {0, 6}, {0, 7}, {11, 0}};
    for (std::size_t i = 0; i < 6; ++i) {
        TapCell(blanks[i]);
        TapTile(i);
        EXPECT_EQ(TextAt(blanks[i]), kana[i]);
        EXPECT_EQ(StateAt(blanks[i]), "Empty");   // never judged
        EXPECT_EQ(controller->GetCurCellPos(), blanks[i]);
    }
    EXPECT_FALSE(controller->IsGameClear());
    controller->ForcedGameClear();
    EXPECT_TRUE(controller->IsGameClear());
}

}  // namespace
}  // namespace BoardTest
