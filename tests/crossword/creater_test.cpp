/*
 * Follows crossword generation from its container up to the finished puzzle. The slot map's
 * iteration order shows through in the list of cells, so the reuse rule in the first test explains
 * the order expected from Classify. The creater is a component, which is why the fixture builds a
 * harness and a game object, and it takes its words from the shared CrosswordMasters, which a test
 * fills before calling it and TearDown empties.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Client/Game/Model/Master/CrosswordMasters.h"
#include "Client/Game/Word/CrossWordCreater.h"
#include "Client/Game/Word/SlotMap.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/testing/harness.h"
#include "tests/crossword/crossword_fixtures.h"

using namespace Client::Game::Word;
using Client::Game::Model::CrossWordData;
using Client::Game::Model::Master::CrosswordMasters;
using Client::Game::Model::Master::WordMaster;
using Cell = Engine::Vector2Int;
using Dir = QuestionData::Direction;
using Type = CrossWordData::Type;

namespace {

// Collects the keys in iteration order, which is the order of the slots and not that of insertion.
std::vector<std::string> Keys(const SlotMap<std::string, int>& map) {
    std::vector<std::string> keys;
    map.ForEach([&](const std::string& k, int) { keys.push_back(k); });
    return keys;
}

struct CreaterTest : ::testing::Test {
    void SetUp() override {
        host = Engine::GameObject::Create("creater")->AddComponent<CrossWordCreater>();
    }
    void TearDown() override { CrosswordMasters::Clear(); }

    Engine::Testing::Harness h;
    CrossWordCreater* host = nullptr;
};

}  // namespace

// Freed slots are reused last in, first out. After b and then a are removed, d takes slot 0 and e
// slot 1; with no slot free, f goes to the end behind c.
TEST(SlotMap, AnEntryAddedAfterRemovalsTakesTheMostRecentlyFreedSlot) {
    SlotMap<std::string, int> map;
    for (const char* k : {"a", "b", "c"}) map.Set(k, 1);
    map.Set("a", 2);   // replacing keeps its place
    EXPECT_EQ(Keys(map), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(*map.Find("a"), 2);
    map.Remove("b");
    map.Remove("a");
    map.Set("d", 1);   // a's slot, freed last
    EXPECT_EQ(Keys(map), (std::vector<std::string>{"d", "c"}));
    map.Set("e", 1);   // then b's
    map.Set("f", 1);   // then the end
    EXPECT_EQ(Keys(map), (std::vector<std::string>{"d", "e", "c", "f"}));
    // Removing a key that is already gone reports false and leaves the size alone.
    EXPECT_FALSE(map.Remove("a"));
    EXPECT_EQ(map.Size(), 4u);
}

TEST_F(CreaterTest, ClassifiesHeadsCrossingsAndALetterOnAnEarlierFirstLetter) {
    // The ids in the questions below count these words from 1, in list order.
    CrosswordMasters::Set(CrosswordTest::MakeWordMaster({"あいう", "えいお", "かえき"}));
    // あいう across from (0, 1); えいお down from (1, 0) through い; かえき across
    // from (0, 0) with its え on the first letter of えいお.
    ASSERT_TRUE(host->Classify({QuestionData(1, {0, 1}, Dir::Horizontal), QuestionData(2, {1, 0}, Dir::Vertical),
                                QuestionData(3, {0, 0}, Dir::Horizontal)}));
    struct Expected {
        Cell cell;
        std::u16string kana;
        Type type;
    };
    // The result lists heads, then crossings, then the rest. The cell (1, 0) appears twice, as
    // Head of the second word and Other of the third: landing on an earlier first letter does not
    // make a crossing. The converter later merges such pairs.
    const Expected expected[] = {
        {{0, 1}, u"あ", Type::Head},  {{1, 0}, u"え", Type::Head},  {{0, 0}, u"か", Type::Head},
        {{1, 1}, u"い", Type::Cross},
        // い's Other slot, freed when it became a crossing, went to お.
        {{1, 2}, u"お", Type::Other}, {{2, 1}, u"う", Type::Other}, {{1, 0}, u"え", Type::Other},
        {{2, 0}, u"き", Type::Other},
    };
    const auto& cells = host->GetCrossWordData();
    // The sizes must agree before the loop indexes both lists.
    ASSERT_EQ(cells.size(), std::size(expected));
    for (std::size_t i = 0; i < cells.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(cells[i].Position(), expected[i].cell);
        EXPECT_EQ(cells[i].Word(), expected[i].kana);
        EXPECT_EQ(cells[i].type, expected[i].type);
        EXPECT_TRUE(cells[i].data.disp);
    }
}

TEST_F(CreaterTest, CreateRunsInItsFirstStepAndReportsTheResult) {
    // The words share letters such as く and ら, so that a second word can cross the first.
    CrosswordMasters::Set(CrosswordTest::MakeWordMaster({"さくら", "くるま", "らくだ", "まくら", "だるま", "くらい"}));
    host->FieldSizeX(10);
    host->FieldSizeY(8);
    host->NumWord(2);
    // Placement is drawn at random, so the seed fixes which puzzle comes out.
    Engine::Random::InitState(2);
    Engine::LogCapture cap;
    int calls = 0;
    bool result = false;
    host->StartTask(host->Create([&](bool ok) {
        ++calls;
        result = ok;
    }));
    // No frame has been stepped: the callback has already run when StartTask returns, so its
    // references to locals are still good.
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(result);
    EXPECT_EQ(host->GetQuestionData().size(), 2u);
    EXPECT_FALSE(host->GetCrossWordData().empty());
    EXPECT_TRUE(cap.Contains("WordExtract : "));
    EXPECT_TRUE(cap.Contains("Create Crossword : "));

    CrosswordMasters::Set(CrosswordTest::MakeWordMaster({"ねこ", "いぬ"}));   // no first word
    host->StartTask(host->Create([&](bool ok) {
        ++calls;
        result = ok;
    }));
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(result);
    EXPECT_TRUE(cap.Contains("Failed Create Question"));
    // The failed run must also drop the two questions of the earlier success, or a caller could
    // show a stale puzzle.
    EXPECT_TRUE(host->GetQuestionData().empty());
}

// Positions count from the leftmost column, 2, and the top row, 3, at 35 units a cell: x = 4 gives
// (4 - 2) x 35 = 70. Rows grow downwards while the preview's y grows upwards, so row 5 lands at
// -70.
TEST_F(CreaterTest, PreviewPutsTheTopLeftLetterAtTheOrigin) {
    auto viewer = std::make_shared<Engine::ObjectTemplate>(
        "Word/DebugViewer", [](Engine::Transform* parent) { return Engine::GameObject::Create("letter", parent); });
    auto* root = Engine::GameObject::Create("preview")->GetTransform();
    host->SetPreview(root, viewer);
    const std::vector<CrossWordData> cells = {{{2, 3, u"あ", true}, Type::Head},
                                              {{4, 3, u"い", true}, Type::Other},
                                              {{2, 5, u"う", true}, Type::Other}};
    host->DrawDebug(cells);
    const auto& copies = host->PreviewObjects();
    ASSERT_EQ(copies.size(), 3u);
    EXPECT_EQ(copies[0]->GetTransform()->LocalPosition(), (Engine::Vector3{0, 0, 0}));
    EXPECT_EQ(copies[1]->GetTransform()->LocalPosition(), (Engine::Vector3{70, 0, 0}));
    EXPECT_EQ(copies[2]->GetTransform()->LocalPosition(), (Engine::Vector3{0, -70, 0}));
    EXPECT_EQ(copies[1]->GetTransform()->Parent(), root);

    // The handle is taken before the second drawing replaces the copies.
    Engine::Ref<Engine::GameObject> old = copies[0];
    host->DrawDebug({cells[0]});
    // A frame is run before looking, so that removals left to the end of a frame are done.
    h.Step();
    EXPECT_FALSE(old);
    EXPECT_EQ(host->PreviewObjects().size(), 1u);
}
