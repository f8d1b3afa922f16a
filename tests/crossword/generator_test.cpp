/*
 * Drives the crossword generator both step by step and as a whole. The step tests build a chain of
 * words by hand with Chain, whose nodes link from the newest word back to the oldest, and pass it
 * to GetCrossIndex or TryComplete. TryComplete works against the field size and word count given
 * to SetRequest, so that call comes first. Tests that draw at random seed the shared
 * Engine::Random beforehand or use a stream of their own. The last test runs CreateQuestion over
 * several word counts and seeds and checks the finished output.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "Client/Game/Word/BreadthFirstQuestionCreater.h"
#include "Client/Game/Word/Utf16.h"
#include "engine/core/random.h"
#include "tests/crossword/crossword_fixtures.h"

using namespace Client::Game::Word;
using Creater = BreadthFirstQuestionCreater;
using Cell = Creater::Cell;
using Dir = QuestionData::Direction;

namespace {

// A chain of words given oldest first: (reading, first cell, direction).
struct Placed {
    std::u16string reading;
    Cell position;
    Dir direction;
};

// Ids run 1, 2, ... in the order given, so a test can tell from modelID which word came out.
// Distances count from 1 at the oldest word. crossIndex is the letter at which the newest word was
// entered; nothing here checks that the words really cross.
Creater::PrevData Chain(const std::vector<Placed>& words, int crossIndex = 0) {
    std::shared_ptr<const Creater::VisitedData> node;
    Creater::PrevData chain;
    int id = 1;
    for (const auto& w : words) {
        auto next = std::make_shared<Creater::VisitedData>();
        next->data = QuestionData(id++, w.position, w.direction);
        next->parent = node;
        next->distance = node ? node->distance + 1 : 1;
        next->word = w.reading;
        const Cell step = QuestionData::GetOffsetDir(w.direction);
        // A cell shared by two words goes in twice: さくら across from (4, 4) and くもり down from (5,
        // 3) both add (5, 4).
        for (std::size_t m = 0; m < w.reading.size(); ++m) chain.panel.push_back(w.position + step * static_cast<int>(m));
        node = next;
    }
    // The chain is held by its newest node; the older words are reached through parent. An empty
    // list leaves it null.
    chain.visitedData = node;
    chain.crossIndex = crossIndex;
    return chain;
}

// Every reading of two to four letters over a few kana, and some longer ones.
std::vector<std::string> KanaWords() {
    const std::u16string kana = u"あいうかきくさしす";
    std::vector<std::string> words;
    for (char16_t a : kana) {
        for (char16_t b : kana) {
            words.push_back(ToUtf8(std::u16string{a, b}));
            for (char16_t c : kana) {
                words.push_back(ToUtf8(std::u16string{a, b, c}));
                // Nine kana give 81 words of two letters and 729 of three. The character codes
                // fall evenly into the three remainders, so this keeps a third of the triples, 243
                // words of four letters.
                if ((a + b + c) % 3 == 0) words.push_back(ToUtf8(std::u16string{a, b, c, u'ん'}));
            }
        }
    }
    // Five and six letters, over the limit of four that the generated puzzles must keep.
    words.push_back("かきくけこ");
    words.push_back("さしすせそた");
    return words;
}

}  // namespace

TEST(BreadthFirstQuestionCreater, FirstWordLiesHorizontallyWithItsMiddleAtTheCentre) {
    auto master = CrosswordTest::MakeWordMaster({"ねこ", "さくら", "みかん"});
    Engine::Random::InitState(1);
    Creater creater(master.get());
    std::vector<QuestionData> out;
    ASSERT_TRUE(creater.CreateQuestion(10, 8, 1, out));
    ASSERT_EQ(out.size(), 1u);
    // Half of 10 by 8 is (5, 4). A three-letter word has its middle at index 1, so it starts one
    // cell to the left, at x = 4.
    EXPECT_EQ(out[0].position, (Cell{4, 4}));
    EXPECT_EQ(out[0].direction, Dir::Horizontal);
}

TEST(BreadthFirstQuestionCreater, CrossingIndexLeavesAWordAwayFromWhereItWasEntered) {
    struct Case {
        std::u16string reading;
        // Place of the word in its chain; 1 is the first word, which was not entered from another.
        int distance;
        int entry;
        std::set<int> allowed;
    };
    const Case cases[] = {
        {u"さくら", 1, 1, {1}},         // the first word: always its middle
        {u"さくら", 2, 0, {2}},
        {u"さくら", 2, 2, {0}},
        {u"みかんせ", 2, 0, {1, 2}},
        {u"みかんせ", 2, 1, {0, 2, 3}},
        {u"みかんせ", 2, 3, {1, 2}},
        {u"いぬ", 2, 0, {-1}},           // two kana end a chain
        {u"いぬ", 2, 1, {-1}},
    };
    // No word table is needed, since GetCrossIndex works from the chain alone.
    Creater creater(nullptr);
    Engine::Random::InitState(3);
    for (const auto& c : cases) {
        SCOPED_TRACE(ToUtf8(c.reading) + " entered at " + std::to_string(c.entry));
        std::vector<Placed> words;
        // Filler words bring the tested word to the wanted distance. They all lie on the same
        // cells because the cases vary only reading, distance and entry.
        for (int d = 1; d < c.distance; ++d) words.push_back({u"あいう", {0, 0}, Dir::Horizontal});
        words.push_back({c.reading, {0, 0}, Dir::Horizontal});
        const auto chain = Chain(words, c.entry);
        std::set<int> seen;
        // Comparing whole sets after 200 draws catches both an index that should be refused and an
        // allowed one that never comes up.
        for (int i = 0; i < 200; ++i) seen.insert(creater.GetCrossIndex(chain));
        EXPECT_EQ(seen, c.allowed);
    }
}

TEST(BreadthFirstQuestionCreater, CandidatesCrossAtTheFirstOccurrenceOfTheKana) {
    auto master = CrosswordTest::MakeWordMaster({"たいた", "いたい"});
    Creater creater(master.get());
    Engine::Random::InitState(5);
    const auto found = creater.SearchWord({Dir::Vertical, u'た', {5, 5}}, {});
    ASSERT_TRUE(found);
    EXPECT_EQ(found->data.modelID, 1);   // いたい would cross at its middle: refused
    // た is letter 0 of たいた, so the first letter lies on the crossing cell itself.
    EXPECT_EQ(found->data.position, (Cell{5, 5}));
    EXPECT_EQ(found->data.direction, Dir::Vertical);
    // たいた entered at 0 and its other end touches an occupied cell: none found.
    EXPECT_FALSE(creater.SearchWord({Dir::Vertical, u'た', {5, 5}}, {{6, 7}}));
}

TEST(BreadthFirstQuestionCreater, InterferenceReadsTheEndsAndSidesButNotTheCrossing) {
    // A horizontal four-letter word from (0, 0), crossed at crossIndex.
    struct Case {
        // Index of the letter shared with the word already placed.
        int crossIndex;
        Cell occupied;
        bool interferes;
    };
    const Case cases[] = {
        {0, {0, 0}, false},    // the crossing cell itself
        {0, {-1, 0}, false},   // before a first letter that is the crossing
        {0, {0, 1}, false},
        {0, {1, 1}, true},     // beside an inner letter
        {0, {4, 0}, true},     // after the last letter
        {0, {3, -1}, true},    // beside the last letter
        {0, {4, 1}, false},    // diagonal to the last letter
        {2, {2, 1}, false},    // beside the crossing
        {2, {1, -1}, true},
        {2, {-1, 0}, true},    // before the first letter
        // Entered next to an end, the crossing cell neighbours that end.
        {1, {1, 0}, true},
        {3, {3, 0}, false},
    };
    for (const auto& c : cases) {
        // One occupied cell at a time, so that a failure points to a single neighbour.
        EXPECT_EQ(Creater::IsInterfere({0, 0}, 4, c.crossIndex, Dir::Horizontal, {c.occupied}), c.interferes)
            << c.crossIndex << " at " << c.occupied.x << "," << c.occupied.y;
    }
    // Vertical words grow with y: three letters from (0, 0) end at (0, 2), so (0, 3) is the cell
    // after the end.
    EXPECT_TRUE(Creater::IsInterfere({0, 0}, 3, 0, Dir::Vertical, {{0, 3}}));
    EXPECT_FALSE(Creater::IsInterfere({0, 0}, 3, 0, Dir::Vertical, {{-1, 0}, {0, -1}}));
}

TEST(BreadthFirstQuestionCreater, OccupancyAnswersLikeAScanInsideAndOutsideItsGrid) {
    Engine::RandomStream rng(11);
    Creater::Occupancy occupancy;
    // The same object serves all rounds, so a cell that survived Reset would show up as a hit the
    // scan does not have.
    for (int round = 0; round < 3; ++round) {
        const Cell origin{rng.Range(-50, 50), rng.Range(-50, 50)};
        occupancy.Reset(origin);
        std::vector<Cell> cells;
        for (int i = 0; i < 60; ++i) {
            cells.push_back({origin.x + rng.Range(-90, 90), origin.y + rng.Range(-90, 90)});
            occupancy.Add(cells.back());
        }
        for (int i = 0; i < 4000; ++i) {
            const Cell probe{origin.x + rng.Range(-90, 90), origin.y + rng.Range(-90, 90)};
            const bool scanned = std::find(cells.begin(), cells.end(), probe) != cells.end();
            ASSERT_EQ(occupancy.Contains(probe), scanned);
        }
        // Random probes rarely hit: 4000 probes for 60 cells in about 180 by 180 find some seven.
        // Asking for the added cells directly covers the positive answer.
        for (const Cell c : cells) ASSERT_TRUE(occupancy.Contains(c));
    }
}

TEST(BreadthFirstQuestionCreater, FinalCheckRefusesARepeatedReading) {
    Creater creater(nullptr);
    creater.SetRequest(10, 8, 3);
    // Chain gives the two さくら the ids 1 and 3, so the repeat has to be found by reading and not by
    // id.
    const auto repeated = Chain({{u"さくら", {4, 4}, Dir::Horizontal},
                                 {u"くもり", {5, 3}, Dir::Vertical},
                                 {u"さくら", {4, 5}, Dir::Horizontal}});
    std::vector<QuestionData> out;
    EXPECT_FALSE(creater.TryComplete(repeated, out));
    EXPECT_TRUE(out.empty());
    const auto distinct = Chain({{u"さくら", {4, 4}, Dir::Horizontal},
                                 {u"くもり", {5, 3}, Dir::Vertical},
                                 {u"りんご", {5, 5}, Dir::Horizontal}});
    // Letters need not agree where words meet: く and も share (5, 4) here and the chain is still
    // accepted. Matching them belongs to the search for words.
    EXPECT_TRUE(creater.TryComplete(distinct, out));
}

TEST(BreadthFirstQuestionCreater, OutputShiftsTheChainIntoTheField) {
    // さくら from `first`, then a word of `length` letters from its last letter.
    struct Case {
        Cell first;
        int length;
        // Added to both words alike, so their places relative to each other stay the same.
        Cell shift;
        bool fits;
    };
    // The highest x allowed is 10 itself: 17 - 7 = 10. The refused case runs from -3 to 8, a
    // difference of 11, which no shift can bring into 0 to 10.
    const Case cases[] = {
        {{-2, 4}, 8, {2, 0}, true},     // x from -2 to 7 in a field 10 wide: right by 2
        {{4, 4}, 3, {0, 0}, true},
        {{8, 4}, 8, {-7, 0}, true},     // x up to 17: left by 7
        {{-3, 4}, 10, {0, 0}, false},   // x from -3 to 8 spans 11 columns
        {{3, -2}, 3, {0, 2}, true},
    };
    Creater creater(nullptr);
    creater.SetRequest(10, 8, 2);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.first.x) + "," + std::to_string(c.first.y));
        // The second word starts two cells on, at the last letter of さくら. Its letters are filler;
        // only its length moves the far end.
        const auto chain = Chain({{u"さくら", c.first, Dir::Horizontal},
                                  {std::u16string(static_cast<std::size_t>(c.length), u'ら'), c.first + Cell{2, 0},
                                   Dir::Horizontal}});
        std::vector<QuestionData> out;
        ASSERT_EQ(creater.TryComplete(chain, out), c.fits);
        if (!c.fits) continue;
        ASSERT_EQ(out.size(), 2u);
        EXPECT_EQ(out[0].position, c.first + c.shift);
        EXPECT_EQ(out[1].position, (c.first + Cell{2, 0} + c.shift));
    }
}

TEST(BreadthFirstQuestionCreater, LongerChainIsOutputAsItsLastWordsOldestFirst) {
    Creater creater(nullptr);
    creater.SetRequest(10, 8, 3);
    // The first word lies far outside the field: only the last three are checked.
    const auto chain = Chain({{u"あいうえ", {-30, 4}, Dir::Horizontal},
                              {u"さくら", {4, 4}, Dir::Horizontal},
                              {u"くもり", {5, 3}, Dir::Vertical},
                              {u"りんご", {5, 5}, Dir::Horizontal}});
    std::vector<QuestionData> out;
    ASSERT_TRUE(creater.TryComplete(chain, out));
    ASSERT_EQ(out.size(), 3u);
    // Id 1 is the word left out, as three words were asked for and the chain has four.
    EXPECT_EQ(out[0].modelID, 2);
    EXPECT_EQ(out[1].modelID, 3);
    EXPECT_EQ(out[2].modelID, 4);
    // No shift: had the word at x = -30 counted, the chain would have been too wide to fit.
    EXPECT_EQ(out[0].position, (Cell{4, 4}));
}

TEST(BreadthFirstQuestionCreater, GeneratedPuzzlesKeepTheRules) {
    // One table serves all 21 puzzles, so changes a generator makes to it carry over to the next.
    auto master = CrosswordTest::MakeWordMaster(KanaWords());
    for (int numWord = 2; numWord <= 8; ++numWord) {
        for (std::uint32_t seed = 1; seed <= 3; ++seed) {
            SCOPED_TRACE(std::to_string(numWord) + " words, seed " + std::to_string(seed));
            Engine::Random::InitState(seed);
            Creater creater(master.get());
            std::vector<QuestionData> out;
            ASSERT_TRUE(creater.CreateQuestion(10, 8, numWord, out));
            ASSERT_EQ(out.size(), static_cast<std::size_t>(numWord));
            std::map<std::pair<int, int>, char16_t> letters;
            std::set<std::u16string> readings;
            for (std::size_t i = 0; i < out.size(); ++i) {
                // Looked up by id after generation, so a word used in a puzzle must still be in
                // the table.
                const auto& reading = master->GetByID(out[i].modelID)->ReadingChars();
                EXPECT_LE(reading.size(), 4u);
                readings.insert(reading);
                if (i > 0) {
                    EXPECT_NE(out[i].direction, out[i - 1].direction);
                }
                const Cell step = QuestionData::GetOffsetDir(out[i].direction);
                for (std::size_t m = 0; m < reading.size(); ++m) {
                    const Cell c = out[i].position + step * static_cast<int>(m);
                    EXPECT_GE(c.x, 0);
                    // The bounds are inclusive, as in the shift cases above: x may be 10 and y may
                    // be 8.
                    EXPECT_LE(c.x, 10);
                    EXPECT_GE(c.y, 0);
                    EXPECT_LE(c.y, 8);
                    // emplace keeps the letter already on a cell, so at a crossing the second word
                    // is compared with the first.
                    const auto [it, added] = letters.emplace(std::make_pair(c.x, c.y), reading[m]);
                    EXPECT_EQ(it->second, reading[m]) << "two kana on one cell";
                }
            }
            EXPECT_EQ(readings.size(), out.size());
        }
    }
    // The five- and six-letter words were in the table at the start. Their absence shows that
    // generating removes them from the table's own list.
    for (const auto* m : master->AllList()) EXPECT_LE(m->ReadingChars().size(), 4u);
}
