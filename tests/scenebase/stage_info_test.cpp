// Stage progress over a save store that records its writes and commits.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Client/Framework/Core/PlayerPrefsEx.h"
#include "Client/Game/Model/StageInfo.h"
#include "engine/prefs/prefs.h"
#include "tests/support/pref_store_wrappers.h"

namespace SceneBaseTest {
namespace {

using Client::Framework::Core::PlayerPrefsEx;
using Client::Game::Model::StageInfo;
using Result = StageInfo::Result;

class StageProgress : public ::testing::Test {
protected:
    void SetUp() override {
        // The store reports into the shared record, which the fixture also holds and can read at
        // any time.
        Engine::Prefs::Use(std::make_unique<Testing::RecordingPrefStore>(record));
        // The tests start with stage 5 as the furthest. The events of this preparation are cleared
        // so that they don't count as writes of the code under test.
        PlayerPrefsEx::SetInt("ForwordStage", 5, true);
        record->events.clear();
    }
    void TearDown() override { Engine::Prefs::UseMemory(); }

    static int Stored(const std::string& key) { return PlayerPrefsEx::GetInt(key, -1); }
    // The stage keys written since the last call (a guarded entry writes its
    // companions too; only the entry's own key is listed).
    std::vector<std::string> Written() {
        std::vector<std::string> keys;
        // Companion entries are recognised by an underscore in their key, and the flush marks are
        // dropped as well.
        for (const auto& e : record->events)
            if (e.find('_') == std::string::npos && e != "flush") keys.push_back(e);
        // Emptying the record makes each call cover only the writes since the one before. Tests
        // also call it just to discard their own preparation.
        record->events.clear();
        return keys;
    }

    std::shared_ptr<Testing::PrefStoreRecord> record = std::make_shared<Testing::PrefStoreRecord>();
    StageInfo info;
};

TEST_F(StageProgress, TheFurthestStageNeverFallsAndStopsAtTheLast) {
    struct Case {
        int stage;
        bool answer;
        int stored;
        bool written;
    };
    // The answer is true only for a stage past the last: 30 is stored as 26 and answers true,
    // while 26 itself is stored as it is and answers false.
    const Case cases[] = {
        {30, true, 26, true},   // beyond the last: capped, and said so
        {3, false, 5, false},   // lower: nothing
        {26, false, 26, true},
        {5, false, 5, true},    // the same: written again
        {6, false, 6, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        // Back to 5 for each row, since the row before may have raised it and the stored value
        // never falls through SetForwordStage.
        PlayerPrefsEx::SetInt("ForwordStage", 5, true);
        Written();
        EXPECT_EQ(info.SetForwordStage(c.stage), c.answer);
        EXPECT_EQ(info.GetForwordStage(), c.stored);
        EXPECT_EQ(Written(), c.written ? std::vector<std::string>{"ForwordStage"} : std::vector<std::string>{});
    }
}

TEST_F(StageProgress, TheCurrentStageIsNeverStoredBeyondTheFurthest) {
    PlayerPrefsEx::SetInt("ForwordStage", 6, true);
    Written();
    // 7 is beyond the furthest stage, 6, so it is refused without a write, and the current stage
    // still reads as 0, the value for nothing stored.
    info.SetCurrentStage(7);
    EXPECT_TRUE(Written().empty());
    EXPECT_EQ(info.GetCurrentStage(), 0);
    info.SetCurrentStage(6);
    EXPECT_EQ(info.GetCurrentStage(), 6);
    // Going back to an earlier stage is allowed, unlike with the furthest stage.
    info.SetCurrentStage(2);
    EXPECT_EQ(info.GetCurrentStage(), 2);
}

TEST_F(StageProgress, ResultsOfStagesWithNothingOrSomethingUnknownStored) {
    // With no result stored, the answer comes from the furthest stage: 5 equals it and is Open,
    // while its neighbours on both sides are Close.
    EXPECT_EQ(info.GetResult(5), Result::Open);    // the furthest stage
    EXPECT_EQ(info.GetResult(4), Result::Close);
    EXPECT_EQ(info.GetResult(6), Result::Close);
    info.SetResult(4, Result::Clear);
    EXPECT_EQ(Stored("StageResult4"), 2);
    EXPECT_EQ(info.GetResult(4), Result::Clear);
    // A stored result wins over that rule, so stage 6 is Open although the furthest stage is still
    // 5.
    info.SetResult(6, Result::Open);
    EXPECT_EQ(info.GetResult(6), Result::Open);
    // Stage 5 was Open with nothing stored, so Close shows that an unknown number is not treated
    // like a missing entry. That goes for -1 as well.
    for (int unknown : {5, -1, 3}) {
        PlayerPrefsEx::SetInt("StageResult5", unknown, true);
        EXPECT_EQ(info.GetResult(5), Result::Close) << unknown;
    }
}

TEST_F(StageProgress, AScoreIsKeptOnlyWhenItIsTheBest) {
    info.SetScore(3, 10);
    Written();
    info.SetScore(3, 9);
    EXPECT_EQ(info.GetScore(3), 10);
    EXPECT_TRUE(Written().empty());
    // An equal score is written again; only a lower one is dropped.
    info.SetScore(3, 10);
    EXPECT_EQ(Written(), std::vector<std::string>{"StageScore3"});
    info.SetScore(3, 12);
    EXPECT_EQ(info.GetScore(3), 12);
    EXPECT_EQ(info.GetScore(4), 0);
}

TEST_F(StageProgress, AllClearNeedsTheLastStageOpenedAndScored) {
    struct Case {
        int furthest, score;
        bool allClear;
    };
    // Both conditions are needed. In the last row the score of 3 belongs to stage 25, and the
    // score the second row stored for stage 26 is still there, so it is the furthest stage alone
    // that makes the answer false.
    for (const Case& c : {Case{26, 0, false}, Case{26, 3, true}, Case{25, 3, false}}) {
        PlayerPrefsEx::SetInt("ForwordStage", c.furthest, true);
        PlayerPrefsEx::SetInt(info.GetKey(StageInfo::SaveKey::StageScore, c.furthest), c.score, true);
        EXPECT_EQ(info.IsAllClear(), c.allClear) << c.furthest << " " << c.score;
    }
}

TEST_F(StageProgress, EveryWriteIsFlushedAtOnce) {
    info.SetCurrentStage(1);
    info.SetForwordStage(8);
    info.SetScore(2, 4);
    info.SetResult(2, Result::Clear);
    int writesSinceFlush = 0;
    // Counts up on each write and back to 0 on a flush, so anything other than 0 at the end means
    // that writes followed the last flush.
    for (const auto& e : record->events) writesSinceFlush = e == "flush" ? 0 : writesSinceFlush + 1;
    EXPECT_EQ(writesSinceFlush, 0);
    EXPECT_GE(record->commits, 4);
}

TEST_F(StageProgress, DebugClearZeroesTheProgressOfStagesZeroToTwentyFive) {
    PlayerPrefsEx::SetInt("CurrentStage", 4, true);
    // 0 and 25 are the two ends of the range that DebugClear covers, and 26 is the first stage
    // outside it.
    for (int n : {0, 25, 26}) {
        info.SetScore(n, 9);
        info.SetResult(n, Result::Clear);
    }
    info.DebugClear();
    EXPECT_EQ(Stored("CurrentStage"), 0);
    EXPECT_EQ(Stored("ForwordStage"), 0);
    for (int n : {0, 25}) {
        EXPECT_EQ(Stored("StageScore" + std::to_string(n)), 0);
        EXPECT_EQ(Stored("StageResult" + std::to_string(n)), 0);
    }
    EXPECT_EQ(Stored("StageScore26"), 9);   // the last stage's entries are left as they are
    // The key of a stage's entry is the member's name followed directly by the number.
    EXPECT_EQ(info.GetKey(StageInfo::SaveKey::StageResult, 12), "StageResult12");
}

}  // namespace
}  // namespace SceneBaseTest
