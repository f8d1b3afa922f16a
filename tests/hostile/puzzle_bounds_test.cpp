// Puzzle assets whose cells or words lie far out: refused by the loader like
// any malformed asset, so no board is ever built from them (cells at INT_MAX
// overflowed the board's extent; cells 300 apart hung the game building a
// 301 x 301 board).
#include <climits>

#include "Client/Game/Word/CrossWordConverter.h"
#include "engine/core/log.h"
#include "tests/board/board_fixture.h"

namespace BoardTest {
namespace {

using Client::Game::Word::CrossWordConverter;
using Pos = std::pair<long long, long long>;

// A puzzle of one two-letter word at `word`, its letters at the two cells.
std::string Asset(Pos word, Pos first, Pos second) {
    auto cell = [](Pos p, const char* kana, int type) {
        return nlohmann::json{{"data", {{"x", p.first}, {"y", p.second}, {"str", kana}, {"disp", true}}}, {"type", type}};
    };
    const nlohmann::json asset = {
        {"questionDatas", {{{"modelID", 1}, {"position", {{"x", word.first}, {"y", word.second}}}, {"direction", 0}}}},
        {"crossWordData", {cell(first, "あ", 0), cell(second, "い", 2)}}};
    return asset.dump();
}

TEST(PuzzleBounds, FarOutPuzzlesAreRefusedWithALogLine) {
    const struct {
        const char* name;
        std::string asset;
        const char* why;   // "" = loads
    } cases[] = {
        {"cells at INT_MAX and INT_MIN", Asset({0, 0}, {INT_MAX, 0}, {INT_MIN, 0}), "cell x 2147483647 lies outside -1000..1000"},
        {"cells 300 apart", Asset({0, 0}, {0, 0}, {300, 300}), "the cells span 301 columns, more than 32"},
        {"rows 33 apart", Asset({0, 0}, {5, -16}, {5, 16}), "the cells span 33 rows, more than 32"},
        {"a word beyond 1000", Asset({-1001, 0}, {0, 0}, {1, 0}), "word x -1001 lies outside -1000..1000"},
        {"32 columns at the edge", Asset({1000, 1000}, {969, 1000}, {1000, 1000}), ""},
        {"32 rows at the other edge", Asset({-1000, -1000}, {-1000, -1000}, {-1000, -969}), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CrosswordTest::ResourceFolder res;
        res.Write("WordData/question1_0.json", c.asset);
        Engine::LogCapture log;
        CrossWordConverter converter;
        const bool loaded = converter.Load("question1_0", 0.5f);
        if (*c.why) {
            EXPECT_FALSE(loaded);
            EXPECT_TRUE(log.Contains(std::string("Puzzle asset question1_0 does not read: ") + c.why));
            EXPECT_TRUE(converter.GetCellDatas().empty());
        } else {
            EXPECT_TRUE(loaded);
            EXPECT_EQ(converter.GetCellDatas().size(), 2u);
        }
    }
}

using FarOutBoard = BoardFixture;

// The play screen falls back to its sample grid, as for a missing puzzle.
TEST_F(FarOutBoard, BuildsTheSampleGridInstead) {
    Res().Write("WordData/question1_0.json", Asset({0, 0}, {INT_MAX, INT_MAX}, {INT_MIN, INT_MIN}));
    CrosswordMasters::Set(CrosswordTest::MakeWordMaster({"あい"}));
    Build();
    controller->Initialize(view, 1, 0, 0.5f);
    h.Step();
    EXPECT_EQ(view->CellMapSize(), (Cell{12, 8}));
    EXPECT_EQ(view->ProbremCellList().size(), 96u);
}

}  // namespace
}  // namespace BoardTest
