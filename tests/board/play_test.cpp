// A generated puzzle on the committed word table, played to the end with taps
// at the cells' and tiles' screen positions.
#include <algorithm>

#include "Client/Game/Word/BreadthFirstQuestionCreater.h"
#include "Client/Game/Word/CrossWordCreater.h"
#include "engine/core/random.h"
#include "tests/board/board_fixture.h"

namespace BoardTest {
namespace {

using Client::Game::Word::BreadthFirstQuestionCreater;
using Client::Game::Word::CrossWordCreater;

using GeneratedPuzzle = BoardFixture;

// Generates a crossword, saves it as a puzzle file and lets the controller load it, then solves it
// by tapping as a player would. The loop follows the controller's cursor: it taps a stock tile
// with the right kana, or first an open cell when the cursor has nothing to fill. The cell list is
// held by reference, so its flags change as words are completed, and the end state is read through
// the same reference.
TEST_F(GeneratedPuzzle, IsPlayedToTheEndThroughTheEventSystem) {
    constexpr int kWords = 6;
    WordMaster* master = CrosswordMasters::LoadPackaged<WordMaster>();
    ASSERT_NE(master, nullptr);
    // A fixed seed gives the same puzzle on every run, so a failure can be repeated.
    Engine::Random::InitState(20240101);
    std::vector<QuestionData> chain;
    ASSERT_TRUE(BreadthFirstQuestionCreater(master).CreateQuestion(16, 8, kWords, chain));
    auto* creater = Engine::GameObject::Create("Creater")->AddComponent<CrossWordCreater>();
    // Classify has to succeed before the question and crossword data are read for the asset below.
    ASSERT_TRUE(creater->Classify(chain));
    const auto asset =
        QuestionWordData::Create(creater->GetQuestionData(), creater->GetCrossWordData(), "question6_0");
    // The file must exist before the controller's Initialize, which is given the same 6 and 0 as
    // in the name.
    Res().Write("WordData/question6_0.json", asset.ToJson());

    Build();
    controller->Initialize(view, kWords, 0, 0.5f);
    h.Step();
    ASSERT_EQ(controller->GetWordQuestionNum(), kWords);
    const auto& cells = controller->GetCellDataList();
    // Counted before the first tap, because solved cells change to shown and would drop out.
    const auto blanks = static_cast<std::size_t>(std::count_if(cells.begin(), cells.end(), [](const CellData& c) { return !c.disp; }));
    ASSERT_GT(blanks, 0u);
    ASSERT_EQ(view->StockCellList().size(), blanks);

    // Put the right kana under the cursor; when the cursor has no open,
    // empty cell, tap one first.
    int tileTaps = 0;
    // Taps on cells use up steps too, hence more steps than blanks. The limit turns a game that
    // gets stuck into a failed check instead of an endless loop.
    for (int step = 0; step < 4 * static_cast<int>(blanks) && !controller->IsGameClear(); ++step) {
        const Cell at = controller->GetCurCellPos();
        WordCellContainer* cursor = CellAt(at);
        if (!cursor || cursor->IsLocked() || !cursor->GetText().empty()) {
            // Cells already filled but not yet confirmed are still hidden in the data, so the
            // visible text is checked too.
            const auto open = std::find_if(cells.begin(), cells.end(), [&](const CellData& c) {
                return !c.disp && CellAt({c.x, c.y})->GetText().empty();
            });
            ASSERT_NE(open, cells.end());
            TapCell({open->x, open->y});
            continue;
        }
        const auto data = std::find_if(cells.begin(), cells.end(), [&](const CellData& c) { return c.x == at.x && c.y == at.y; });
        const std::string kana = Client::Game::Word::ToUtf8(data->str);
        const auto& stock = view->StockCellList();
        // Several tiles may carry the same kana; the state check skips those already placed.
        const auto tile = std::find_if(stock.begin(), stock.end(), [&](const auto& t) {
            return t->GetState() == States::NotSet && t->GetText() == kana;
        });
        ASSERT_NE(tile, stock.end()) << kana;
        Tap(tile->Get());
        ++tileTaps;
        // With only right kana placed, no cell may turn Wrong, even while its word is half filled.
        for (const auto& c : view->ProbremCellList()) ASSERT_NE(c->GetState(), States::Wrong);
    }

    EXPECT_TRUE(controller->IsGameClear());
    EXPECT_EQ(tileTaps, static_cast<int>(blanks));   // each tile placed once, none taken back
    for (const auto& c : cells) {
        EXPECT_TRUE(c.disp);
        EXPECT_EQ(StateAt({c.x, c.y}), "Match") << c.x << "," << c.y;
    }
    // Once the puzzle is solved, the used tiles are emptied.
    for (const auto& t : view->StockCellList()) {
        EXPECT_EQ(t->GetState(), States::Space);
        EXPECT_EQ(t->GetText(), "");
    }
}

}  // namespace
}  // namespace BoardTest
