/*
 * Runs the interval timer against a fixed wall clock and a memory store. Setting an interval puts
 * the finish time, in whole seconds, into both the timer's cache and the prefs entry; the rest
 * time is that finish time less the clock's. The timer is one shared instance, while clock and
 * store are new for each test.
 */
#include "Client/Framework/Timer/IntervalTimer.h"

#include <gtest/gtest.h>

#include "Client/Framework/Core/PlayerPrefsEx.h"
#include "engine/core/time.h"
#include "engine/prefs/prefs.h"

namespace {

using Client::Framework::Core::PlayerPrefsEx;
using Client::Framework::Timer::IntervalTimer;

// The timer caches per key for the whole process, so each test uses keys of
// its own.
class IntervalTimerTest : public ::testing::Test {
protected:
    // Members are initialised before this body runs, so clock already exists when it is installed.
    IntervalTimerTest() {
        Engine::Prefs::UseMemory();
        Engine::Time::SetWallClock(clock);
    }
    ~IntervalTimerTest() override { Engine::Time::SetWallClock(nullptr); }

    // The fraction shows the rounding: 1700000000.75 plus 60 gives a finish time of 1700000060, so
    // it is dropped.
    std::shared_ptr<Engine::FixedWallClock> clock = std::make_shared<Engine::FixedWallClock>(1700000000.75);
    IntervalTimer& timer = IntervalTimer::Instance();
};

TEST_F(IntervalTimerTest, CountsDownToTheFinishTime) {
    EXPECT_TRUE(timer.IsFinished("never"));
    EXPECT_EQ(timer.GetFinishTime("never"), 0);

    timer.SetIntreval("cool", 60);
    EXPECT_EQ(timer.GetFinishTime("cool"), 1700000060);
    EXPECT_EQ(PlayerPrefsEx::GetInt("cool", 0), 1700000060);
    EXPECT_EQ(timer.GetRestTime("cool"), 60);
    EXPECT_FALSE(timer.IsFinished("cool"));
    clock->Advance(59);
    EXPECT_EQ(timer.GetRestTime("cool"), 1);
    EXPECT_FALSE(timer.IsFinished("cool"));
    clock->Advance(1);
    EXPECT_EQ(timer.GetRestTime("cool"), 0);
    EXPECT_TRUE(timer.IsFinished("cool"));
    clock->Advance(5);
    // The rest time is not held at 0 but goes on below it.
    EXPECT_EQ(timer.GetRestTime("cool"), -5);
}

TEST_F(IntervalTimerTest, LoadsOnceAndKeepsItsCache) {
    // The first read fills the cache, so the change below goes unnoticed until SetIntreval.
    PlayerPrefsEx::SetInt("saved", 1700000100, false);  // from an earlier run
    EXPECT_EQ(timer.GetRestTime("saved"), 100);
    PlayerPrefsEx::SetInt("saved", 0, false);  // other code changes the entry
    EXPECT_EQ(timer.GetFinishTime("saved"), 1700000100);
    timer.SetIntreval("saved", 10);  // SetIntreval refreshes it
    EXPECT_EQ(timer.GetFinishTime("saved"), 1700000010);
}

TEST_F(IntervalTimerTest, FinishTimesPast2038KeepOnlyTheirLow32BitsInTheStore) {
    clock->Set(2147483600.0);
    timer.SetIntreval("late", 100);
    EXPECT_EQ(timer.GetFinishTime("late"), 2147483700);  // the cache holds the whole value
    // Wraps to -2147483596, the same low 32 bits read as a signed int.
    EXPECT_EQ(PlayerPrefsEx::GetInt("late", 0), static_cast<int>(2147483700 - 4294967296));
    EXPECT_EQ(timer.GetRestTime("late"), 100);
}

}  // namespace
