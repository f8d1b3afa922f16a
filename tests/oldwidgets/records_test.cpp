// The saved character and growth-timer records: what Save writes, how often
// it commits, and when Load finds a record.

#include <gtest/gtest.h>

#include <memory>

#include "Client/Framework/Core/PlayerPrefsEx.h"
#include "Client/Game/Model/CharactorParamModel.h"
#include "engine/prefs/prefs.h"
#include "tests/support/pref_store_wrappers.h"

namespace {

using Client::Framework::Core::PlayerPrefsEx;
using Client::Game::Model::CharactorParamModel;
using Client::Game::Model::GrowthTimeModel;

// The preference store is replaced by one that logs each write and commit, so the tests can check
// what was written and not only what reads back.
class RecordsTest : public ::testing::Test {
protected:
    // The store belongs to Prefs, while the record is shared with it and stays readable from the
    // fixture.
    void SetUp() override { Engine::Prefs::Use(std::make_unique<Testing::RecordingPrefStore>(record)); }
    // A memory store takes over, so later tests do not write into this record.
    void TearDown() override { Engine::Prefs::UseMemory(); }

    // Keys written since the last call (companions left out), "flush" for commits.
    std::vector<std::string> Writes() {
        // Companion entries are told by their key endings and dropped, which leaves one line for
        // each value saved.
        std::vector<std::string> out;
        for (const auto& e : record->events)
            if (!e.ends_with("_encryption_check") && !e.ends_with("_used_key")) out.push_back(e);
        // Emptying the record makes each call report only what came after the one before.
        record->events.clear();
        return out;
    }

    std::shared_ptr<Testing::PrefStoreRecord> record = std::make_shared<Testing::PrefStoreRecord>();
};

TEST_F(RecordsTest, CharactorFirstSaveWritesEveryValueInOneCommitEvenWhenItEqualsTheStartingCopy) {
    // If the first save only compared values it would find no change and write nothing, and Load
    // would then find no record for 7.
    CharactorParamModel model(7, "diarydiarydiary", "", -1, -1, -1);   // every value equals its starting copy
    model.Save();
    EXPECT_EQ(Writes(), (std::vector<std::string>{"ActorModelName7", "ActorModelStart7", "ActorModelStress7",
                                                  "ActorModelWeight7", "ActorModelTexture7", "flush"}));
    auto loaded = CharactorParamModel::Load(7);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->name, "diarydiarydiary");
    // The start is stored as an empty string and the record is still found: what counts is that
    // the entry exists, not what it holds.
    EXPECT_EQ(loaded->start, "");
    EXPECT_EQ(loaded->stress, -1);
    EXPECT_EQ(loaded->texture, -1);
}

TEST_F(RecordsTest, CharactorLaterSavesWriteOnlyWhatChangedAndNothingWhenNothingDid) {
    CharactorParamModel model(1, "hero", "2024-01-01", 3, 60, 2);
    model.Save();
    // Throws away the writes of the first save, so the next check sees the second one alone.
    Writes();
    model.Save();
    // Not even a commit is made when nothing has changed.
    EXPECT_TRUE(Writes().empty());
    model.stress = 4;
    model.start = "2024-02-01";
    model.Save();
    // Stress was changed first, but the start is written first: the order is that of the save, not
    // of the assignments.
    EXPECT_EQ(Writes(), (std::vector<std::string>{"ActorModelStart1", "ActorModelStress1", "flush"}));
    EXPECT_EQ(CharactorParamModel::Load(1)->stress, 4);
}

TEST_F(RecordsTest, CharactorLoadNeedsTheStartEntryWhateverElseIsStored) {
    PlayerPrefsEx::SetString("ActorModelName3", "someone", true);
    PlayerPrefsEx::SetInt("ActorModelStress3", 9, true);
    // A name and a stress value alone do not make a record.
    EXPECT_FALSE(CharactorParamModel::Load(3));
    PlayerPrefsEx::SetString("ActorModelStart3", "x", true);
    const auto loaded = CharactorParamModel::Load(3);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->name, "someone");
    EXPECT_EQ(loaded->weight, 0);   // absent ints read 0
}

TEST_F(RecordsTest, GrowthTimeSavedTwiceWritesOnceAndAMinusOneTimeStillSaves) {
    GrowthTimeModel timer(2, 1700000000);
    // The first save writes and commits; the second finds the time unchanged and does neither, so
    // a single key and a single flush are noted.
    timer.Save();
    timer.Save();
    EXPECT_EQ(Writes(), (std::vector<std::string>{"LastUpdateTime2", "flush"}));
    EXPECT_EQ(GrowthTimeModel::Load(2)->lastUpdateTime, 1700000000);

    EXPECT_FALSE(GrowthTimeModel::Load(5));
    GrowthTimeModel never(5, -1);   // equal to the "never saved" copy
    // Here too the first save must write although the value equals the starting copy, or Load
    // would go on reporting no timer for 5.
    never.Save();
    ASSERT_TRUE(GrowthTimeModel::Load(5));
    EXPECT_EQ(GrowthTimeModel::Load(5)->lastUpdateTime, -1);
}

}  // namespace
