// Achievement counters: the counter keys (model names matched by substring),
// the ladders and when a count reaches the store.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Client/Game/Controllers/AchievementManager.h"
#include "tests/achievements/meta_fixture.h"

namespace AchievementsTest {
namespace {

using Client::Game::Controllers::AchievementManager;

// Sends events to AchievementManager and compares the three places where a count shows: the
// manager's memory, the store, and the ids passed to onAchieved. Start installs a table,
// initializes the manager on it and attaches the callback last, so reached holds only what later
// AddCount calls reach. Counts that should already be stored must be set before Start. The manager
// is a shared instance, so a test that calls Start twice has to clear its state in between.
class Counters : public MetaWorld {
protected:
    AchievementManager* Start(const std::string& table) {
        Table<Master::AchievementMaster>(table);
        auto* manager = AchievementManager::Instance();
        manager->Initialize();
        // The lambda captures the fixture, so the manager must not call it once the test is over.
        manager->onAchieved = [this](const Master::AchievementModel& m) { reached.push_back(m.id); };
        return manager;
    }
    std::vector<int> reached;
};

TEST_F(Counters, ModelNameLadderStoresOnlyAtItsThresholds) {
    auto* manager = Start(R"([
        {"id": 1, "achievedType": "PrefabName", "detail": "House", "achievedCount": 1},
        {"id": 2, "achievedType": "PrefabName", "detail": "House", "achievedCount": 5}])");
    const std::string key = "AchievePrefabNameHouse";
    // Calls 1 and 5 meet the thresholds 1 and 5, so they answer true and write the count. Calls 2
    // to 4 raise it to 4 in memory while the store stays at 1.
    const bool answers[] = {true, false, false, false, true};
    const int stored[] = {1, 1, 1, 1, 5};
    for (int call = 0; call < 5; ++call) {
        SCOPED_TRACE(call + 1);
        // House_00 to House_04 all contain House, so five different names feed one counter.
        EXPECT_EQ(manager->AddCount("PrefabName", "House_0" + std::to_string(call)), answers[call]);
        EXPECT_EQ(Stored(key), stored[call]);
        EXPECT_EQ(manager->GetCurrentAchieveCount("PrefabName", "House"), call + 1);
    }
    EXPECT_EQ(reached, (std::vector<int>{1, 2}));
    EXPECT_EQ(manager->GetAchievementCount(), 2);
    EXPECT_TRUE(manager->nonAchievementList().empty());

    // Past the ladder the count still rises in memory; AllSave stores it.
    EXPECT_FALSE(manager->AddCount("PrefabName", "House"));
    EXPECT_EQ(Stored(key), 5);
    manager->AllSave();
    EXPECT_EQ(Stored(key), 6);
}

TEST_F(Counters, EventMatchingNoModelMakesNoCounter) {
    auto* manager = Start(R"([{"id": 1, "achievedType": "PrefabName", "detail": "House", "achievedCount": 1},
                              {"id": 2, "achievedType": "Tag", "detail": "StageClear", "achievedCount": 1}])");
    // Comparing a copy of the whole dictionary catches a new counter under whatever key it might
    // be made.
    const auto before = manager->countDict;
    EXPECT_FALSE(manager->AddCount("PrefabName", "Car_1"));
    EXPECT_FALSE(manager->AddCount("Tag", "Unknown"));
    EXPECT_EQ(manager->countDict, before);
    EXPECT_EQ(manager->GetCurrentAchieveCount("PrefabName", "Car_1"), 0);
    // The name that matched no model is remembered here, apart from the counters.
    EXPECT_TRUE(manager->nonExistDict.contains("Car_1"));
    EXPECT_EQ(Stored("AchievePrefabNamenone"), -1);
    EXPECT_TRUE(reached.empty());
}

// BigCat_7 contains both Cat and BigCat, so the two tables differ only in order. The earlier
// record wins, even when the later one is the longer match.
TEST_F(Counters, FirstModelNameInTableOrderWins) {
    struct Case {
        const char* table;
        const char* counted;
    } const cases[] = {
        {R"([{"id": 1, "achievedType": "PrefabName", "detail": "Cat", "achievedCount": 9},
             {"id": 2, "achievedType": "PrefabName", "detail": "BigCat", "achievedCount": 9}])",
         "AchievePrefabNameCat"},
        {R"([{"id": 1, "achievedType": "PrefabName", "detail": "BigCat", "achievedCount": 9},
             {"id": 2, "achievedType": "PrefabName", "detail": "Cat", "achievedCount": 9}])",
         "AchievePrefabNameBigCat"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.counted);
        auto* manager = Start(c.table);
        manager->AddCount("PrefabName", "BigCat_7");
        manager->AddCount("PrefabName", "BigCat_7");   // the second answer comes from the cache
        EXPECT_EQ(manager->_Key("PrefabName", "BigCat_7"), c.counted);
        EXPECT_EQ(manager->countDict.at(c.counted), 2);
        // Two events stay below the threshold of 9, so nothing has been written yet and AllSave
        // has to store the 2.
        manager->AllSave();
        EXPECT_EQ(Stored(c.counted), 2);
        // The next case starts as a new process would.
        PlayerPrefsEx::DeleteAll();
        // Both cases use the same manager, so its own counts and keys are cleared as well as the
        // stored values.
        manager->countDict.clear();
        manager->keyList.clear();
    }
}

TEST_F(Counters, StoredCountsDecideTheNextRecordAndOneCallReachesOneRecord) {
    // The stored 5 already meets the thresholds 1 and 5, so records 1 and 3 count as reached
    // without a callback.
    PlayerPrefsEx::SetInt("AchieveTagStageClear", 5, true);
    auto* manager = Start(R"([
        {"id": 1, "achievedType": "Tag", "detail": "StageClear", "achievedCount": 1},
        {"id": 2, "achievedType": "Tag", "detail": "StageClear", "achievedCount": 10},
        {"id": 3, "achievedType": "Tag", "detail": "StageClear", "achievedCount": 5},
        {"id": 4, "achievedType": "Tag", "detail": "StageClear", "achievedCount": 7},
        {"id": 5, "achievedType": "Tag", "detail": "StageClear", "achievedCount": 7},
        {"id": 6, "achievedType": "Tag", "detail": "Perfect", "achievedCount": 1}])");
    std::vector<int> left;
    // What is left comes in table order, not by threshold: record 2 needs 10 and still precedes
    // record 4, which needs 7.
    for (const auto& m : manager->nonAchievementList()) left.push_back(m.id);
    EXPECT_EQ(left, (std::vector<int>{2, 4, 5, 6}));   // 1 and 3 were reached before
    // The next record is the one with the lowest threshold still open, here 7. Records 4 and 5
    // share it, and the earlier in the table goes first.
    EXPECT_EQ(manager->nextAchiementDict.at("AchieveTagStageClear"), 4);

    EXPECT_FALSE(manager->AddCount("Tag", "StageClear"));   // 6
    EXPECT_TRUE(manager->AddCount("Tag", "StageClear"));    // 7 reaches 4 only
    EXPECT_EQ(reached, (std::vector<int>{4}));
    // The count has already passed 7, so record 5 is reached by being at or above its threshold,
    // not by hitting it exactly. Only then does record 2, at 10, come next.
    EXPECT_TRUE(manager->AddCount("Tag", "StageClear"));    // 8 reaches 5, the equal threshold
    EXPECT_EQ(reached, (std::vector<int>{4, 5}));
    EXPECT_EQ(manager->nextAchiementDict.at("AchieveTagStageClear"), 2);
    // Perfect has a counter of its own that starts from nothing, so its first event reaches record
    // 6 and leaves StageClear at 8.
    EXPECT_TRUE(manager->AddCount("Tag", "Perfect"));
    EXPECT_EQ(Stored("AchieveTagStageClear"), 8);
    EXPECT_EQ(Stored("AchieveTagPerfect"), 1);
}

}  // namespace
}  // namespace AchievementsTest
