// The depth-first generator of the debug menu on small word tables.
#ifdef KANAGRID_DEBUG

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "Client/Game/Word/QuestionCreater.h"
#include "Client/Game/Word/Utf16.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "tests/crossword/crossword_fixtures.h"

namespace {

using Client::Game::Word::QuestionCreater;
using Client::Game::Word::QuestionData;
using Client::Game::Word::ToUtf16;
using Cell = QuestionCreater::Cell;
using Dir = QuestionData::Direction;

// Checks QuestionCreater from whole puzzles down to its single steps: placing the first word,
// choosing a letter to cross, searching the pool, and the border and interference rules. Tests
// that call a step directly set the panel size and hand in the pool, list and panel themselves.
// Since words are drawn at random, several tests reseed Engine::Random and repeat over a run of
// seeds. CellsOf lists the cells a word covers from its head along its direction, both to lay out
// panels and to rebuild the words of a finished puzzle.
std::vector<Cell> CellsOf(Cell head, std::size_t length, Dir dir) {
    std::vector<Cell> cells;
    for (std::size_t i = 0; i < length; ++i) cells.push_back(head + QuestionData::GetOffsetDir(dir) * static_cast<int>(i));
    return cells;
}

TEST(QuestionCreater, OneWordLiesAtTheCentreAndIsLogged) {
    auto master = CrosswordTest::MakeWordMaster({"さくら"});
    Engine::LogCapture log;
    QuestionCreater::LogQuestion(1, master.get());
    EXPECT_EQ(log.Count("word:"), 1);
    // (10, 10) - (3 / 2, 0)
    EXPECT_TRUE(log.Contains("word:さくら, pos:(9, 10), dir:Horizontal"));
}

TEST(QuestionCreater, FirstWordTooLongForTheWidthStandsUpAndOneLongerThanBothIsNeverDrawn) {
    auto master = CrosswordTest::MakeWordMaster({"あいうえおかきくけこさし"});   // 12 kana
    QuestionCreater creater(master.get());
    std::vector<QuestionData> out;
    // 12 kana exceed the width of 10 but not the height of 20, so the word stands, in rows 4 to
    // 15.
    ASSERT_TRUE(creater.CreateQuestion(10, 20, 1, out));
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].direction, Dir::Vertical);
    EXPECT_EQ(out[0].position, (Cell{5, 4}));   // (5, 10) - (0, 12 / 2)

    // Longer than both sides: out of the pool, so there is nothing to draw.
    out.push_back(QuestionData(9, {0, 0}, Dir::Horizontal));
    // The entry just pushed must go too: a refused call empties the list instead of leaving it as
    // handed in.
    EXPECT_FALSE(creater.CreateQuestion(10, 11, 1, out));
    EXPECT_TRUE(out.empty());
    auto mixed = CrosswordTest::MakeWordMaster({"あいうえおかきくけこさし", "ねこ"});
    QuestionCreater second(mixed.get());
    // Twenty seeds, as a single draw could hit the short word by luck. Ids follow the word order
    // from 1, so 2 is "ねこ".
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        Engine::Random::InitState(seed);
        ASSERT_TRUE(second.CreateQuestion(10, 11, 1, out));
        EXPECT_EQ(out[0].modelID, 2) << seed;
    }
}

TEST(QuestionCreater, AnEmptyPoolOrNoWordAskedForAnswersFalseAndAnEmptyList) {
    auto empty = CrosswordTest::MakeWordMaster({});
    QuestionCreater creater(empty.get());
    // Starts with an entry, so that an empty list afterwards is the call's doing.
    std::vector<QuestionData> out{QuestionData(1, {0, 0}, Dir::Horizontal)};
    EXPECT_FALSE(creater.CreateQuestion(20, 20, 1, out));
    EXPECT_TRUE(out.empty());

    // Two words wanted, but the only word has no partner.
    auto lonely = CrosswordTest::MakeWordMaster({"ねこ"});
    QuestionCreater alone(lonely.get());
    EXPECT_FALSE(alone.CreateQuestion(20, 20, 2, out));
    EXPECT_TRUE(out.empty());
    EXPECT_FALSE(alone.CreateQuestion(20, 20, 0, out));
}

// In these cases a letter is offered when its index lies at least two from the crossing: crossed
// at 1, indices 0 to 2 drop out and 3 stays. That is why the first word carries -2: even index 0
// is then two away, while -1 would lose it.
TEST(QuestionCreater, CrossingLettersStayAwayFromWhereTheWordWasCrossed) {
    struct Case {
        std::u16string word;
        int crossIndex;
        std::vector<int> offered;
    };
    const Case cases[] = {
        {u"あいうえ", 1, {3}},
        {u"あいうえ", 2, {0}},
        {u"あいうえ", 0, {2, 3}},
        {u"あいうえ", -2, {0, 1, 2, 3}},   // the first word
        {u"あいう", 1, {}},                // nothing left to cross
    };
    for (const Case& c : cases) {
        QuestionCreater::PrevWordData prev{c.word, c.crossIndex, {0, 0}, Dir::Horizontal};
        EXPECT_EQ(QuestionCreater::CrossCandidates(prev), c.offered) << c.crossIndex;
    }
}

TEST(QuestionCreater, AWordWithNoLetterLeftToCrossEndsTheBranchWithoutADraw) {
    auto master = CrosswordTest::MakeWordMaster({"あいうえ", "いかきく"});
    QuestionCreater creater(master.get());
    creater.panelSizeX = creater.panelSizeY = 20;
    // Three words wanted with two in the list: the puzzle is not complete yet, so the answer hangs
    // on the missing letter alone.
    creater.requestNumWord = 3;
    QuestionCreater::Pool pool = master->AllList();
    std::vector<QuestionData> list{QuestionData(1, {5, 5}, Dir::Horizontal), QuestionData(2, {6, 4}, Dir::Vertical)};
    std::vector<Cell> panel = CellsOf({5, 5}, 4, Dir::Horizontal);
    EXPECT_FALSE(creater._CreateQuestion(list, pool, panel, {u"あいう", 1, {6, 4}, Dir::Vertical}));
    EXPECT_EQ(list.size(), 2u);
    // A word tried and refused would have left the pool, so the unchanged size shows that none was
    // drawn.
    EXPECT_EQ(pool.size(), 2u);
}

TEST(QuestionCreater, AKanaHeldTwiceIsPlacedByItsFirstOccurrence) {
    auto master = CrosswordTest::MakeWordMaster({"かいかうえ", "かいう"});
    QuestionCreater creater(master.get());
    creater.panelSizeX = creater.panelSizeY = 20;
    QuestionCreater::Pool pool = master->AllList();
    const std::vector<Cell> panel = CellsOf({5, 3}, 5, Dir::Vertical);   // crossed at (5, 5)
    const QuestionCreater::QuestionCondition condition{Dir::Horizontal, u'か', {5, 5}};
    // One pool serves all ten draws, so an accepted word has to stay in it; FindSatisfyWord drops
    // only the refused ones.
    for (std::uint32_t seed = 1; seed <= 10; ++seed) {
        Engine::Random::InitState(seed);
        // Three-kana words only for the last word of a puzzle.
        const auto found = creater.FindSatisfyWord(pool, condition, false, panel);
        ASSERT_TRUE(found.has_value());
        EXPECT_EQ(found->modelID, 1);
        // Placed by its second か, at index 2, the head would be (3, 5).
        EXPECT_EQ(found->position, (Cell{5, 5}));
        EXPECT_EQ(found->direction, Dir::Horizontal);
    }
    // Refused candidates leave the pool.
    const std::vector<Cell> blocked = {{5, 5}, {10, 5}};   // right after "かいかうえ"'s last letter
    Engine::LogCapture log;
    EXPECT_FALSE(creater.FindSatisfyWord(pool, condition, false, blocked).has_value());
    EXPECT_TRUE(log.Contains("not satisfied"));
    // The three-kana word was passed over for its length, not refused, so it is still there for a
    // last draw.
    ASSERT_EQ(pool.size(), 1u);
    EXPECT_EQ(pool[0]->id, 2);
    // "かいう" covers (5, 5) to (7, 5), and the cell after its tail is (8, 5), so the blocker at (10,
    // 5) does not touch it.
    const auto last = creater.FindSatisfyWord(pool, condition, true, blocked);
    ASSERT_TRUE(last.has_value());
    EXPECT_EQ(last->modelID, 2);
}

TEST(QuestionCreater, BorderKeepsWordsInsideShortOfTheLastRowAndColumn) {
    QuestionCreater creater;
    creater.panelSizeX = 10;
    creater.panelSizeY = 8;
    struct Case {
        Cell head;
        int length;
        Dir dir;
        bool inside;
    };
    // Along its direction a word fits while head plus length stays below the side: 0 + 9 < 10
    // passes, 1 + 9 = 10 does not.
    const Case cases[] = {
        {{-1, 0}, 2, Dir::Horizontal, false},
        {{0, -1}, 2, Dir::Vertical, false},
        {{3, -1}, 2, Dir::Horizontal, false},   // a negative y refuses a horizontal word too
        {{0, 0}, 9, Dir::Horizontal, true},     // ends at x 8
        {{1, 0}, 9, Dir::Horizontal, false},    // would reach the last column, x 9
        {{0, 0}, 7, Dir::Vertical, true},
        {{0, 1}, 7, Dir::Vertical, false},      // would reach the last row, y 7
        {{0, 12}, 3, Dir::Horizontal, true},    // only the running direction is bounded
    };
    for (const Case& c : cases)
        EXPECT_EQ(creater.IsSatisfyBorder(c.head, std::u16string(static_cast<std::size_t>(c.length), u'あ'), c.dir), c.inside)
            << c.head.x << "," << c.head.y << " length " << c.length;
}

TEST(QuestionCreater, InterferenceLooksAtTheEndsNeighboursAndTheSidesOfInnerLetters) {
    // "あいうえ" from (5, 5): cells (5, 5) to (8, 5) horizontally, or (5, 5)
    // to (5, 8) vertically.
    struct Case {
        const char* what;
        Dir dir;
        int crossIndex;
        std::vector<Cell> panel;
        bool refused;
    };
    // Each panel is a single cell, so a refusal has one cause. An end is checked against its
    // neighbours unless the word is crossed there; an inner letter is checked at its sides unless
    // it is the crossing one. The second letter's cell (6, 5) is itself a neighbour of the head,
    // so a word crossed there is refused by the very cell it crosses; (7, 5) does the same to the
    // tail.
    const Case cases[] = {
        {"left of the head", Dir::Horizontal, 2, {{4, 5}}, true},
        {"above the head", Dir::Horizontal, 2, {{5, 4}}, true},
        {"left of the head, crossed at the head", Dir::Horizontal, 0, {{4, 5}}, false},
        {"right of the tail", Dir::Horizontal, 0, {{9, 5}}, true},
        {"below the tail", Dir::Horizontal, 1, {{8, 6}}, true},
        {"right of the tail, crossed at the tail", Dir::Horizontal, 3, {{9, 5}}, false},
        {"beside the second letter", Dir::Horizontal, 2, {{6, 4}}, true},
        {"beside the crossing letter", Dir::Horizontal, 2, {{7, 6}}, false},
        {"diagonal to the head", Dir::Horizontal, 2, {{4, 4}}, false},
        {"crossed at the second letter", Dir::Horizontal, 1, {{6, 5}}, true},
        {"crossed at the second to last letter", Dir::Horizontal, 2, {{7, 5}}, true},
        {"beside the second letter, vertical", Dir::Vertical, 2, {{6, 6}}, true},
        {"below the tail, vertical", Dir::Vertical, 0, {{5, 9}}, true},
        {"nothing near", Dir::Vertical, 0, {{8, 8}}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QuestionCreater::IsInterferenceOnPanel({5, 5}, u"あいうえ", c.crossIndex, c.panel, c.dir), c.refused)
            << c.what;
}

TEST(QuestionCreater, APuzzleIsAChainOfWordsEachCrossingTheOneBeforeAtRightAngles) {
    // Every reading of four kana over three, and a few of three.
    std::vector<std::string> words;
    const std::u16string kana = u"あいう";
    for (char16_t a : kana)
        for (char16_t b : kana)
            for (char16_t c : kana) {
                words.push_back(Client::Game::Word::ToUtf8(std::u16string{a, b, c}));
                for (char16_t d : kana) words.push_back(Client::Game::Word::ToUtf8(std::u16string{a, b, c, d}));
            }
    // 27 readings of three kana and 81 of four.
    auto master = CrosswordTest::MakeWordMaster(words);
    std::map<int, std::u16string> readings;
    for (auto* record : master->AllList()) readings[record->id] = record->ReadingChars();
    int made = 0;
    for (std::uint32_t seed = 1; seed <= 10; ++seed) {
        Engine::Random::InitState(seed);
        QuestionCreater creater(master.get());
        std::vector<QuestionData> out;
        // A seed may end without a puzzle, but then the list must be empty; the count at the end
        // limits this to two seeds of ten.
        if (!creater.CreateQuestion(20, 20, 4, out)) {
            EXPECT_TRUE(out.empty());
            continue;
        }
        ++made;
        ASSERT_EQ(out.size(), 4u) << seed;
        std::set<int> ids;
        for (std::size_t i = 0; i < out.size(); ++i) {
            ids.insert(out[i].modelID);
            if (i == 0) continue;
            const QuestionData& prev = out[i - 1];
            const QuestionData& word = out[i];
            EXPECT_NE(word.direction, prev.direction) << seed;
            const auto prevCells = CellsOf(prev.position, readings[prev.modelID].size(), prev.direction);
            const auto cells = CellsOf(word.position, readings[word.modelID].size(), word.direction);
            int shared = 0;
            for (std::size_t a = 0; a < prevCells.size(); ++a)
                for (std::size_t b = 0; b < cells.size(); ++b)
                    if (prevCells[a] == cells[b]) {
                        ++shared;
                        EXPECT_EQ(readings[prev.modelID][a], readings[word.modelID][b]) << seed;
                    }
            // Words at right angles share one cell at most, so this catches a word that misses the
            // one before it.
            EXPECT_EQ(shared, 1) << seed;
            // 19 on a panel of 20, as the border rule leaves the last row and column free.
            for (const Cell& c : cells) EXPECT_TRUE(c.x >= 0 && c.y >= 0 && c.x < 19 && c.y < 19) << seed;
            // Only a word with another after it needs more than three kana; the last may have
            // three. The first word is not looked at here, the loop having moved on.
            if (i + 1 < out.size()) {
                EXPECT_GT(readings[word.modelID].size(), 3u) << seed;
            }
        }
        // Four different ids: no word is used twice in a puzzle.
        EXPECT_EQ(ids.size(), 4u) << seed;
    }
    EXPECT_GE(made, 8);
}

}  // namespace

#endif  // KANAGRID_DEBUG
