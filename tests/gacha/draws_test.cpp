// Gacha tables and draws: the open list, the weights, fair draws on a seeded
// generator and the tables that cannot be drawn fairly.
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "tests/gacha/gacha_fixture.h"

namespace GachaTest {
namespace {

using Draws = GachaWorld;

// Reduces the records to their ids, so one comparison covers both which gachas are listed and
// their order.
std::vector<int> Ids(const std::vector<Master::GachaModel*>& list) {
    std::vector<int> ids;
    for (const auto* m : list) ids.push_back(m->gachaId);
    return ids;
}

// The display orders are 2:1, 1:3, 4:3 and 5:9. Gacha 3 has order 0 and would lead the list if its
// period were not checked.
TEST_F(Draws, OpenListLeavesOutClosedGachasAndOrdersByDisplayOrder) {
    // 3 closed in 2019; 1 and 4 share an order and keep file order.
    EXPECT_EQ(Ids(controller->GetOpenGachaList()), (std::vector<int>{2, 1, 4, 5}));
    // This time is past the range of a signed 32-bit count of seconds, so the period check has to
    // work with a wider type.
    h.SetUnixTime(4'200'000'000);   // 2103: every period is over
    EXPECT_TRUE(controller->GetOpenGachaList().empty());
}

TEST_F(Draws, GachaFieldsReadAsTypesAndItemLists) {
    // The table is parsed into a local object and not installed, so the fixture's gachas stay as
    // they are. Gacha 8 leaves out displayItemId to show that a missing field reads as an empty
    // list.
    const Master::GachaMaster master(nlohmann::json::parse(R"([
        {"id": 1, "gachaId": 7, "gachaType": "Gem", "displayItemId": "10;x;30;;4000000000;-2"},
        {"id": 2, "gachaId": 8, "gachaType": "coin"}])"));
    Engine::LogCapture cap;
    EXPECT_EQ(master.Get(7)->GetType(), Master::GachaModel::GachaType::Gem);
    EXPECT_EQ(master.Get(7)->GetDisplayItemIdList(), (std::vector<int>{10, 30, -2}));
    // The three are "x", the empty piece between the two semicolons, and 4000000000, which does
    // not fit an int. The negative -2 is a number and is kept.
    EXPECT_EQ(cap.Count("not a number"), 3);
    // Type names match by case: "coin" is not "Coin".
    EXPECT_EQ(master.Get(8)->GetType(), std::nullopt);
    EXPECT_TRUE(master.Get(8)->GetDisplayItemIdList().empty());
    EXPECT_EQ(master.Get(9), nullptr);
}

TEST_F(Draws, LaterLotOfAnItemReplacesItsWeightInPlace) {
    Table<Master::GachaLotMaster>(R"([
        {"id": 1, "gachaId": 1, "itemId": 10, "lot": 5}, {"id": 2, "gachaId": 1, "itemId": 20, "lot": 3},
        {"id": 3, "gachaId": 2, "itemId": 10, "lot": 9}, {"id": 4, "gachaId": 1, "itemId": 10, "lot": 7},
        {"id": 5, "gachaId": 1, "itemId": 30, "lot": -4}])");
    Engine::LogCapture cap;
    // Item 10 enters first with 5 and is overwritten by 7 from row 4 without losing its place. Row
    // 3 belongs to gacha 2 and is left out, and -4 becomes 0 while item 30 stays listed.
    EXPECT_EQ(controller->GetLotDict(1), (std::vector<std::pair<int, int>>{{10, 7}, {20, 3}, {30, 0}}));
    EXPECT_TRUE(cap.Contains("negative weight"));
}

// Pearson's statistic of the counts against the weights.
double ChiSquare(const std::map<int, int>& weights, const std::vector<int>& draws) {
    // Holds the count per id. Ids outside the weights never reach the sum, so the caller has to
    // check for them separately.
    std::map<int, int> seen;
    for (const int id : draws) ++seen[id];
    double total = 0;
    for (const auto& [id, w] : weights) total += w;
    double chi = 0;
    for (const auto& [id, w] : weights) {
        // Weights 1 and 3 with 100,000 draws give 25,000 and 75,000. A weight of 0 would make this
        // 0 and the division below meaningless, so the weights passed in must be positive.
        const double expected = draws.size() * w / total;
        // Indexing adds a missing id with count 0, so an item that was never drawn still adds its
        // full expected count to the statistic.
        const double d = seen[id] - expected;
        chi += d * d / expected;
    }
    return chi;
}

TEST_F(Draws, SeededDrawsFollowTheWeights) {
    struct Case {
        std::map<int, int> weights;
        double critical;   // 0.001 level for k - 1 degrees of freedom
    } const cases[] = {
        {{{101, 1}, {102, 3}}, 10.83},
        {{{1, 1}, {2, 2}, {3, 5}, {4, 10}, {5, 82}}, 18.47},
    };
    for (const auto& c : cases) {
        std::string lots = "[";
        int row = 0;
        for (const auto& [id, w] : c.weights) {
            if (row) lots += ",";
            ++row;
            lots += "{\"id\":" + std::to_string(row) + ",\"gachaId\":1,\"itemId\":" + std::to_string(id) +
                    ",\"lot\":" + std::to_string(w) + "}";
        }
        Table<Master::GachaLotMaster>(lots + "]");
        // Seeding inside the loop gives each case the same sequence on every run, so a pass or
        // failure is repeatable and does not depend on the case before it.
        Engine::Random::InitState(2024);
        const auto draws = controller->Lot(1, 100'000);
        ASSERT_EQ(draws.size(), 100'000u);
        // Needed before the statistic, which would overlook an id that has no weight.
        for (const int id : draws) ASSERT_TRUE(c.weights.contains(id));
        EXPECT_LT(ChiSquare(c.weights, draws), c.critical);
    }
}

TEST_F(Draws, TablesThatCannotBeDrawnFairlyGiveNothing) {
    // Replaces the fixture's lots, which leaves gacha 5 with a record but no rows. The weights of
    // gacha 2 add up to 2147483648, one more than an int holds.
    Table<Master::GachaLotMaster>(R"([
        {"id": 1, "gachaId": 1, "itemId": 10, "lot": 0}, {"id": 2, "gachaId": 1, "itemId": 20, "lot": 0},
        {"id": 3, "gachaId": 2, "itemId": 10, "lot": 2147483647}, {"id": 4, "gachaId": 2, "itemId": 20, "lot": 1},
        {"id": 5, "gachaId": 4, "itemId": 10, "lot": -3}, {"id": 6, "gachaId": 4, "itemId": 20, "lot": 2}])");
    // Gacha 4 can be drawn, with weights 0 and 2, so its two rows show that a count of 0 or less
    // gives nothing by itself.
    struct Case {
        int gachaId;
        int count;
        const char* logged;   // "" for no line
    } const cases[] = {
        {1, 3, "only weights of 0"},
        {2, 3, "weights beyond the int range"},
        {5, 3, "no lots"},
        {99, 3, "no gacha 99"},
        {4, 0, ""},
        {4, -2, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gachaId);
        // A new capture for each case keeps the line of one case from satisfying the next.
        Engine::LogCapture cap;
        EXPECT_TRUE(controller->Lot(c.gachaId, c.count).empty());
        if (*c.logged) {
            EXPECT_TRUE(cap.Contains(c.logged));
        }
    }
    // A negative weight counts as 0: only the other item comes.
    EXPECT_EQ(controller->Lot(4, 3), (std::vector<int>{20, 20, 20}));
}

}  // namespace
}  // namespace GachaTest
