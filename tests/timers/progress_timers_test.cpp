/*
 * Runs one-shot and repeating timers against a clock set by the tests, and checks both their
 * answers and what they leave in the saved preferences. The fixture keeps one save file per test;
 * a restart drops everything held in memory and opens that file again, so whatever a timer still
 * knows afterwards came from the save. The first group asks ProgressData about single keys. The
 * second goes through ProgressTimer, where Initialize picks up the saved key list and a frame step
 * or ForceUpdate then raises onFinished with the intervals that have passed.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "Client/Framework/Core/PlayerPrefsEx.h"
#include "Client/Framework/Servers/ProgressData.h"
#include "Client/Framework/Servers/ProgressTimer.h"
#include "engine/core/engine.h"
#include "engine/prefs/prefs.h"
#include "engine/testing/harness.h"
#include "tests/support/temp_dir.h"

using Client::Framework::Core::PlayerPrefsEx;
using Client::Framework::Servers::ProgressData;
using Client::Framework::Servers::ProgressTimer;

namespace {

constexpr double kStart = 1704067200.0;   // 2024-01-01 00:00:00 UTC

// A game process on a save file in a temporary folder, at a set clock;
// Restart ends it (the world and the timers' tables go) and opens the file
// again, as the next launch would.
class Timers : public ::testing::Test {
protected:
    // ASSERT needs a function returning void, so the work is in Launch. If opening the file fails,
    // Launch returns early and h stays null.
    Timers() { Launch(kStart); }
    ~Timers() override {
        // The world ends first, while its data and preferences still exist. The preferences then
        // move to memory, so the file is no longer in use when the temporary folder is removed,
        // which happens after this body as members are destroyed.
        h.reset();
        ProgressData::ResetInstanceForTests();
        Engine::Prefs::UseMemory();
    }

    void Launch(double now) {
        // Opened before the harness is built, so that whatever starts with it reads this test's
        // save. The path is the same for each launch, which is what carries timers across Restart.
        ASSERT_TRUE(Engine::Prefs::UseFile(dir / "prefs.sqlite3"));
        h = std::make_unique<Engine::Testing::Harness>();
        h->SetUnixTime(now);
    }
    void Restart(double now) {
        h.reset();
        ProgressData::ResetInstanceForTests();
        Launch(now);
    }
    void At(double now) { h->SetUnixTime(now); }

    static ProgressData& Data() { return *ProgressData::Instance(); }
    static ProgressTimer& Timer() { return *ProgressTimer::Instance(); }

    // Collects onFinished calls as "key:count".
    void Listen() {
        // The handler holds the fixture and belongs to the current timer, so tests that restart
        // call this after Restart. The collected texts stay in the fixture.
        Timer().onFinished.Add([this](const std::string& key, int count) { raised.push_back(key + ":" + std::to_string(count)); });
    }

    Testing::TempDir dir;
    std::unique_ptr<Engine::Testing::Harness> h;
    std::vector<std::string> raised;
};

// ---- ProgressData ---------------------------------------------------------------

TEST_F(Timers, AOneShotFinishesAtItsEndInTheSameProcessAndAfterARestart) {
    Data().SetOnce("bonus", 30);
    EXPECT_TRUE(Data().HasKey("bonus"));
    EXPECT_FALSE(Data().IsFinished("bonus"));
    At(kStart + 29);
    EXPECT_FALSE(Data().IsFinished("bonus"));
    // The end itself counts as finished: 29 seconds is too early and 30 is enough.
    At(kStart + 30);
    EXPECT_TRUE(Data().IsFinished("bonus"));
    // One-shots have no interval count, even when finished; IsFinished is the question to ask
    // them.
    EXPECT_EQ(Data().GetAddNum("bonus"), 0);

    // Goes back to before the end, which shows that the end time is saved and not the finished
    // state.
    Restart(kStart + 29);
    EXPECT_FALSE(Data().IsFinished("bonus"));
    Restart(kStart + 31);
    EXPECT_TRUE(Data().HasKey("bonus"));
    EXPECT_TRUE(Data().IsFinished("bonus"));
    EXPECT_EQ(PlayerPrefsEx::GetString("ProgressTypebonus"), "Once");
}

TEST_F(Timers, ARepeatingTimerCountsWholeIntervalsUpToItsEnd) {
    Data().SetRepeat("endless", 0, 600);
    Data().SetRepeat("capped", 1800, 600);
    EXPECT_FALSE(Data().IsFinished("endless"));   // no end time: never finished
    At(kStart + 25 * 60);
    // 1500 s holds two intervals of 600 s, with 300 s left over.
    EXPECT_EQ(Data().GetAddNum("endless"), 2);
    Data().UpdateRepeat("endless");
    EXPECT_EQ(Data().GetAddNum("endless"), 0);

    Restart(kStart + 2 * 3600);
    // Two hours would hold 12 intervals, but counting stops at the end time: 1800 / 600 = 3.
    EXPECT_EQ(Data().GetAddNum("capped"), 3);       // counted only to its end
    EXPECT_TRUE(Data().IsFinished("capped"));
    // UpdateRepeat moved the start to 25 minutes, so 5700 / 600 gives 9. Had the leftover 300 s
    // been kept, it would be 10.
    EXPECT_EQ(Data().GetAddNum("endless"), 9);      // collected at 25 min, saved
    EXPECT_FALSE(Data().IsFinished("endless"));
}

TEST_F(Timers, BadKeysIntervalsAndTotalTimesAreRefusedAndChangeNothing) {
    // Of the eleven calls below, four have a bad key, six a bad interval or one-shot time, and one
    // a negative total. A comma is refused because the saved key list is joined with commas.
    Engine::LogCapture log;
    Data().SetOnce("", 30);
    Data().SetOnce("a,b", 30);
    Data().SetOnce("zero", 0);
    Data().SetOnce("negative", -5);
    Data().SetRepeat("zero", 0, 0.0f);
    Data().SetRepeat("negative", 0, -1.0f);
    Data().SetRepeat("nan", 0, std::numeric_limits<float>::quiet_NaN());
    Data().SetRepeat("inf", 0, std::numeric_limits<float>::infinity());
    Data().SetRepeat("past", -1, 60.0f);
    Timer().SetRepeat("t,u", 0, 60.0f);
    Timer().SetOnce("", 10);
    for (const char* key : {"", "a,b", "zero", "negative", "nan", "inf", "past", "t,u"}) {
        EXPECT_FALSE(Data().HasKey(key)) << key;
        // A refusal must leave no trace in the save either, or a later launch could pick up half a
        // record.
        EXPECT_FALSE(PlayerPrefsEx::HasKey(std::string("ProgressType") + key)) << key;
    }
    EXPECT_EQ(Timer().GetProgressCount(), 0);
    EXPECT_EQ(PlayerPrefsEx::GetString("KeyList"), "");
    EXPECT_EQ(log.Count("needs an interval above 0"), 6);
    EXPECT_EQ(log.Count("needs a total time of 0 or more"), 1);
    EXPECT_EQ(log.Count("must not be empty or hold"), 4);
}

TEST_F(Timers, AClockBeforeTheStartCountsNothingAndHugeCountsSaturate) {
    Data().SetRepeat("tick", 0, 60);
    At(kStart - 3600);   // the clock was set back
    EXPECT_EQ(Data().GetAddNum("tick"), 0);
    // The count is also asked for directly with a time before the start, where -3600 / 60 would be
    // -60 without the lower bound.
    EXPECT_EQ(ProgressTimer::GetDiffCount(Data()._GetProgressWork("tick"), static_cast<std::int64_t>(kStart) - 3600), 0);

    // The smallest positive float passes the check for an interval above 0, but 7200 s divided by
    // it is far beyond an int, and converting such a value unchecked is undefined.
    Data().SetRepeat("tiny", 0, std::numeric_limits<float>::denorm_min());
    At(kStart + 3600);
    EXPECT_EQ(Data().GetAddNum("tiny"), INT_MAX);
}

TEST_F(Timers, TimesPastTheInt32RangeAreStoredAsItsLargestValue) {
    At(2147483600.0);
    Data().SetOnce("late", 100);
    // The end is 2147483700, which is 53 past the largest 32-bit value, so the save gets
    // 2147483647 instead.
    EXPECT_EQ(PlayerPrefsEx::GetInt("ProgressFinishTimelate", 0), INT_MAX);
    At(2147483699.0);
    EXPECT_FALSE(Data().IsFinished("late"));   // this process holds the whole time
    // Adding the current time to this total would overflow 64 bits, so the sum has to stop at the
    // limit; wrapped to a negative time, the timer would count as finished at once.
    Data().SetOnce("forever", std::numeric_limits<std::int64_t>::max());
    EXPECT_FALSE(Data().IsFinished("forever"));
    EXPECT_EQ(PlayerPrefsEx::GetInt("ProgressFinishTimeforever", 0), INT_MAX);
}

TEST_F(Timers, SettingAKeyAgainReplacesTheWholeRecordTypeIncluded) {
    Data().SetRepeat("slot", 0, 60);
    At(kStart + 100);
    Data().SetOnce("slot", 30);
    At(kStart + 400);
    EXPECT_EQ(Data().GetAddNum("slot"), 0);   // a one-shot now: no count
    EXPECT_TRUE(Data().IsFinished("slot"));
    EXPECT_EQ(PlayerPrefsEx::GetString("ProgressTypeslot"), "Once");
    // The old interval of 60 is overwritten too, so the saved one-shot holds nothing of the
    // repeating timer.
    EXPECT_EQ(PlayerPrefsEx::GetFloat("ProgressIntervalslot"), 0.0f);
    EXPECT_EQ(PlayerPrefsEx::GetInt("ProgressStartTimeslot", 0), static_cast<int>(kStart) + 100);

    // Set at 400 s and read at 700 s: 300 / 100 = 3. The one-shot's end at 130 s must be gone as
    // well, or it would cut the count off before the new start.
    Data().SetRepeat("slot", 0, 100);
    Restart(kStart + 700);
    EXPECT_EQ(Data().GetAddNum("slot"), 3);
}

TEST_F(Timers, ClearingAKeyOfAnEarlierProcessClearsIt) {
    Data().SetOnce("gift", 30);
    Restart(kStart + 10);
    // Nothing in this process has asked for the key yet, so clearing has to work on the saved
    // record too.
    Data().ClearKey("gift");
    EXPECT_FALSE(Data().HasKey("gift"));
    EXPECT_EQ(PlayerPrefsEx::GetString("ProgressTypegift"), "");
    // The default of -1 isn't returned, so the entry still exists with 0: clearing here blanks the
    // record and doesn't delete it.
    EXPECT_EQ(PlayerPrefsEx::GetInt("ProgressFinishTimegift", -1), 0);
    // Past the old end, where a record that had survived would report finished.
    Restart(kStart + 60);
    EXPECT_FALSE(Data().HasKey("gift"));
    EXPECT_FALSE(Data().IsFinished("gift"));
    Data().ClearKey("never");   // nothing to clear: nothing written
    EXPECT_FALSE(PlayerPrefsEx::HasKey("ProgressTypenever"));
}

// ---- ProgressTimer -----------------------------------------------------------------

TEST_F(Timers, TheTimerKeeperCountsWhatPassedWhileTheGameWasClosed) {
    Timer().Initialize();
    Timer().SetRepeat("stamina", 0, 60);
    Restart(kStart + 150);
    Timer().Initialize();
    Listen();
    // The handler has to be added before this step, which raises the count for the closed time:
    // 150 / 60 = 2.
    h->Step();
    EXPECT_EQ(raised, (std::vector<std::string>{"stamina:2"}));
    // The next interval runs from the raise at 150 s, so 59 s later nothing is due.
    At(kStart + 150 + 59);   // the 30 s left over were dropped
    h->Step();
    EXPECT_EQ(raised.size(), 1u);
    At(kStart + 150 + 60);
    h->Step();
    EXPECT_EQ(raised, (std::vector<std::string>{"stamina:2", "stamina:1"}));
    EXPECT_EQ(Timer().GetProgressCount(), 1);
    EXPECT_EQ(Timer().GetProgressKeyByIndex(0), "stamina");
    // An index past the end gives an empty text.
    EXPECT_EQ(Timer().GetProgressKeyByIndex(1), "");
}

TEST_F(Timers, TimersWithAnEndRaiseTheirLastCountAndAreCleared) {
    Timer().Initialize();
    Listen();
    Timer().SetOnce("egg", 60);
    // Its end comes in the middle of the second interval, so it can raise only one: 90 / 60 = 1,
    // although the clock stands at 100.
    Timer().SetRepeat("feed", 90, 60);
    At(kStart + 59);
    h->Step();
    EXPECT_TRUE(raised.empty());
    At(kStart + 100);
    h->Step();
    // A one-shot is raised with count 1, and timers are raised in the order they were set.
    EXPECT_EQ(raised, (std::vector<std::string>{"egg:1", "feed:1"}));
    EXPECT_EQ(Timer().GetProgressCount(), 0);
    EXPECT_EQ(PlayerPrefsEx::GetString("KeyList"), "");
    // The timer keeper deletes the saved entries of an ended timer, where ProgressData's ClearKey
    // leaves blank ones.
    EXPECT_FALSE(PlayerPrefsEx::HasKey("ProgressTypeegg"));
    EXPECT_FALSE(PlayerPrefsEx::HasKey("ProgressIntervalfeed"));
    h->Step(10);
    EXPECT_EQ(raised.size(), 2u);
}

TEST_F(Timers, TheKeyListFollowsSetsAndClears) {
    Timer().Initialize();
    Timer().SetRepeat("a", 0, 60);
    Timer().SetRepeat("b", 0, 60);
    Timer().SetRepeat("a", 0, 30);   // already listed
    EXPECT_EQ(PlayerPrefsEx::GetString("KeyList"), "a,b");
    Timer().ClearKey("a");
    EXPECT_EQ(PlayerPrefsEx::GetString("KeyList"), "b");
    EXPECT_EQ(Timer().GetProgressCount(), 1);
    PlayerPrefsEx::SetString("KeyList", ",", true);   // a list whose first entry is empty
    Timer().AddKeyList("c");
    // The empty entries are dropped when a key is added, so the result is "c" and not ",,c".
    EXPECT_EQ(PlayerPrefsEx::GetString("KeyList"), "c");
}

TEST_F(Timers, AListedKeyWithoutAValidRecordIsSkippedWithALogLine) {
    Timer().SetRepeat("a", 0, 60);
    Timer().SetRepeat("b", 0, 60);
    // Written straight to the save, past the checks in SetRepeat: "lost" has no record, "odd" gets
    // an unknown type, "bad" repeats without an interval, and one entry is empty. Valid keys stand
    // on both sides, so a load that stopped at the first bad one would lose "b".
    PlayerPrefsEx::SetString("KeyList", "a,lost,odd,bad,,b", true);
    PlayerPrefsEx::SetString("ProgressTypeodd", "Sometimes", true);
    PlayerPrefsEx::SetString("ProgressTypebad", "Repeat", true);   // interval 0
    Restart(kStart + 60);
    Engine::LogCapture log;
    Timer().Initialize();
    EXPECT_EQ(Timer().GetProgressCount(), 2);
    EXPECT_EQ(Timer().GetProgressKeyByIndex(0), "a");
    EXPECT_EQ(Timer().GetProgressKeyByIndex(1), "b");
    EXPECT_TRUE(log.Contains("lost"));
    EXPECT_TRUE(log.Contains("odd"));
    EXPECT_TRUE(log.Contains("bad"));
    Listen();
    h->Step();
    EXPECT_EQ(raised, (std::vector<std::string>{"a:1", "b:1"}));
}

TEST_F(Timers, HandlersSeeASnapshotAndMayBeAddedAndRemoved) {
    Timer().Initialize();
    Timer().SetRepeat("a", 0, 60);
    Timer().SetRepeat("b", 0, 60);
    std::vector<std::string> second;
    // Declared before the first handler, which captures it by reference; its value is set when the
    // second handler is added, before any event is raised.
    int secondToken = 0;
    Timer().onFinished.Add([&](const std::string& key, int) {
        raised.push_back(key);
        if (key == "a") {
            Timer().ClearKey("b");              // b is gone before the walk reaches it
            Timer().SetRepeat("c", 0, 1);       // set during the walk: not in this one
            Timer().onFinished.Remove(secondToken);
        }
    });
    secondToken = Timer().onFinished.Add([&](const std::string& key, int) { second.push_back(key); });
    // Both timers are due now, but "a" is raised first and its handler clears "b", so a key must
    // be checked again before it is raised.
    At(kStart + 60);
    Timer().ForceUpdate();
    EXPECT_EQ(raised, (std::vector<std::string>{"a"}));
    EXPECT_TRUE(second.empty());   // removed by the first handler before its turn
    At(kStart + 62);
    Timer().ForceUpdate();
    // "c" started at 60 s during the first walk and is due at 62 s, while "a" has only 2 of its 60
    // s behind it.
    EXPECT_EQ(raised, (std::vector<std::string>{"a", "c"}));
}

}  // namespace
