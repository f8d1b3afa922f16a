/*
 * Checks the rank ladder worked out from a point total, and the lives that are spent, added and
 * regained as time passes. The rank tests call static functions, with an in-memory preference
 * store where points are saved. The lives tests share a fixture that sets the clock and installs a
 * store whose commits can be counted or made to fail. Such a test saves a state, takes the
 * controller, acts or steps a frame, then compares the controller's fields, the saved values and
 * the numbers its callbacks heard.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "Client/Framework/Core/PlayerPrefsEx.h"
#include "Client/Game/Controllers/RankManager.h"
#include "Client/Game/Controllers/Timer/LifeCountController.h"
#include "engine/core/engine.h"
#include "engine/prefs/prefs.h"
#include "engine/testing/harness.h"
#include "tests/support/pref_store_wrappers.h"

namespace {

using Client::Framework::Core::PlayerPrefsEx;
using Client::Game::Controllers::RankManager;
using Client::Game::Controllers::Timer::LifeCountController;

constexpr double kNow = 1'700'000'000;

// Rank r begins at 25 * r * (r - 1) points: 50 for rank 2, 150 for rank 3, 7650 for rank 18. The
// pairs 49/50, 149/150 and 7649/7650 stand on either side of a step. Negative totals stay at rank
// 1 and larger ones at 18.
TEST(RankManagerTest, RankLadder) {
    struct Case {
        int points, rank;
    } const cases[] = {{0, 1},     {49, 1},    {50, 2},         {149, 2}, {150, 3}, {7649, 17},
                       {7650, 18}, {1000000, 18}, {INT_MAX, 18}, {-5, 1},  {INT_MIN, 1}};
    for (const auto& c : cases) EXPECT_EQ(RankManager::GetRank(c.points), c.rank) << c.points;
    EXPECT_EQ(RankManager::GetRankUpPoint(3), 150);
    EXPECT_EQ(RankManager::GetRankUpPoint(INT_MAX), INT_MAX);
}

TEST(RankManagerTest, PointsAreSavedAndCountedFromTheStartOfTheRank) {
    Engine::Prefs::UseMemory();
    EXPECT_EQ(RankManager::GetCurrentPoint(), 0);
    RankManager::AddPoint(160);
    EXPECT_EQ(PlayerPrefsEx::GetInt("TotalCoin", 0), 160);
    EXPECT_EQ(RankManager::GetCurrentPointInRank(), 10);  // rank 3 begins at 150
    RankManager::AddPoint(INT_MAX);
    EXPECT_EQ(RankManager::GetCurrentPoint(), INT_MAX);   // saturates instead of wrapping negative
    // Rank 18 has no upper end, so only its start, 7650, is taken off however large the total is.
    EXPECT_EQ(RankManager::GetCurrentPointInRank(), INT_MAX - 25 * 18 * 17);
    Engine::Prefs::UseMemory();
}

TEST(RankManagerTest, LookOfARank) {
    // From rank 4 on, the stars expected here equal rank % 3, but rank 3 has three stars, not
    // none. The levels fit rank / 4 + 1, so 7 gives 2 and 18 gives 5.
    struct Case {
        int rank, stars, level;
        const char* image;
    } const cases[] = {{1, 1, 1, "rank1"}, {3, 3, 1, "rank3"}, {4, 1, 2, "rank1"},
                       {5, 2, 2, "rank2"}, {6, 0, 2, "rank0"}, {7, 1, 2, "rank1"}, {18, 0, 5, "rank0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rank);
        EXPECT_EQ(RankManager::GetStarCount(c.rank), c.stars);
        EXPECT_EQ(RankManager::GetRankLevel(c.rank), c.level);
        EXPECT_EQ(RankManager::GetStarImage(c.rank), c.image);
    }
    // Ranks outside 1 to 18 must still give an opaque colour, so -8, -100 and 40 are asked for as
    // well.
    struct ColorCase {
        int rank;
        Engine::Color32 color;
    } const colors[] = {{18, {209, 0, 211, 255}}, {1, {196, 112, 34, 255}}, {-8, {255, 255, 255, 255}},
                        {-100, {255, 255, 255, 255}}, {40, {211, 0, 0, 255}}};
    for (const auto& c : colors) {
        const Engine::Color32 got = RankManager::GetRankColor(c.rank);
        EXPECT_TRUE(got.r == c.color.r && got.g == c.color.g && got.b == c.color.b && got.a == 255) << c.rank;
    }
}

class Lives : public ::testing::Test {
protected:
    void SetUp() override {
        h.SetUnixTime(kNow);
        // The store goes to Prefs, while the shared record stays with the test, which reads
        // commits from it and can make them fail.
        Engine::Prefs::Use(std::make_unique<Testing::RecordingPrefStore>(record));
    }
    void TearDown() override { Engine::Prefs::UseMemory(); }

    // Saved lives and timer, as an earlier session left them.
    void Saved(int lives, std::int64_t start) {
        PlayerPrefsEx::SetInt("LifeCount", lives, true);
        PlayerPrefsEx::SetLong("LifeCountTimer", start, true);
        // Drops the commits made by this setup, so that a test counts only those of the
        // controller.
        record->CommitsSinceLastCall();
    }
    // The scene's controller, as a new scene makes it.
    LifeCountController* Controller() {
        auto* c = LifeCountController::Instance();
        c->onRecoverCallback = [this](int n) { recovered.push_back(n); };
        c->onUpdateCallback = [this](const std::string& t) { published.push_back(t); };
        return c;
    }
    void NewScene() {
        Engine::Destroy(LifeCountController::Instance()->GetGameObject());
        // The step also moves the clock on by a second, so callers set the time again afterwards.
        h.Step();
    }
    std::int64_t SavedTimer() { return PlayerPrefsEx::GetLong("LifeCountTimer"); }
    // The default of -1 tells a missing entry from a saved count of 0 lives.
    int SavedLives() { return PlayerPrefsEx::GetInt("LifeCount", -1); }

    Engine::Testing::Harness h{1.0f};  // one-second frames
    std::shared_ptr<Testing::PrefStoreRecord> record = std::make_shared<Testing::PrefStoreRecord>();
    std::vector<int> recovered;
    std::vector<std::string> published;
};

TEST_F(Lives, SpendingFromFullStartsTheTimerAndTheCountdown) {
    Saved(3, 0);
    auto* lives = Controller();
    EXPECT_TRUE(lives->DecLife(1));  // loads the saved lives first
    EXPECT_EQ(record->CommitsSinceLastCall(), 1);
    EXPECT_EQ(lives->currentLife, 2);
    EXPECT_EQ(SavedLives(), 2);
    EXPECT_EQ(SavedTimer(), static_cast<std::int64_t>(kNow));
    EXPECT_EQ(recovered, std::vector<int>{-1});
    h.SetUnixTime(kNow + 1);
    // A life takes 900 seconds, so one second after the start 14:59 is left.
    EXPECT_EQ(lives->RestTime(), "14:59");

    EXPECT_TRUE(lives->DecLife(2));  // not from full: the timer runs on
    EXPECT_EQ(SavedTimer(), static_cast<std::int64_t>(kNow));
    EXPECT_EQ(lives->RestTime(), "14:59");
}

TEST_F(Lives, SpendsThatAreNotPossibleChangeNothing) {
    Saved(2, static_cast<std::int64_t>(kNow) - 10);
    auto* lives = Controller();
    // Zero, negative counts and counts above the 2 lives held are refused as a whole; 3 does not
    // spend the 2 that are there.
    for (int count : {0, -1, 3, INT_MAX}) EXPECT_FALSE(lives->DecLife(count)) << count;
    EXPECT_TRUE(lives->DecLife(2));
    EXPECT_FALSE(lives->DecLife(1));  // 0 lives
    EXPECT_EQ(recovered, std::vector<int>{-2});
    EXPECT_EQ(SavedLives(), 0);
}

TEST_F(Lives, AddingFillsToThreeAndStopsTheTimer) {
    Saved(1, static_cast<std::int64_t>(kNow) - 100);
    auto* lives = Controller();
    lives->AddLife(0);
    lives->AddLife(-4);
    EXPECT_EQ(record->CommitsSinceLastCall(), 0);
    lives->AddLife(1);
    EXPECT_EQ(lives->currentLife, 2);
    EXPECT_EQ(SavedTimer(), static_cast<std::int64_t>(kNow) - 100);
    lives->AddLife(5);
    EXPECT_EQ(record->CommitsSinceLastCall(), 2);
    EXPECT_EQ(lives->currentLife, 3);
    EXPECT_EQ(SavedLives(), 3);
    EXPECT_EQ(SavedTimer(), 0);
    // The callback hears the amount asked for, 5, although only one life fitted below the limit of
    // 3.
    EXPECT_EQ(recovered, (std::vector<int>{1, 5}));
    lives->AddLife(INT_MAX);
    EXPECT_EQ(lives->currentLife, 3);
}

// The step takes one second, so the elapsed time is startAgo + 1. With 1000 that is 1001 seconds:
// one life is regained and the start moves on by 900, from kNow - 1000 to kNow - 100, which keeps
// the 101 seconds already waited. With 898 it is 899, one short of a life.
TEST_F(Lives, TheStepRegainsWholeIntervals) {
    struct Case {
        const char* name;
        int lives;
        std::int64_t startAgo;
        int livesAfter;
        std::int64_t startAfter;   // relative to the second before the step; -1 = stopped
        std::vector<int> recovered;
    } const cases[] = {
        {"two intervals", 1, 2000, 3, -1, {2}},
        {"one interval, the rest carries over", 1, 1000, 2, -100, {1}},
        {"not yet", 2, 898, 2, -898, {}},
        {"nothing saved: the intervals since the epoch", 0, 0, 3, -1, {static_cast<int>((kNow + 1) / 900)}},
        {"a start in the future restarts now", 1, -5000, 1, 1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        recovered.clear();
        // The row with 0 lives stores a start of 0, not kNow - 0, to stand for a game without a
        // saved timer.
        Saved(c.lives, c.lives == 0 ? 0 : static_cast<std::int64_t>(kNow) - c.startAgo);
        auto* lives = Controller();
        h.Step();
        EXPECT_EQ(lives->currentLife, c.livesAfter);
        EXPECT_EQ(SavedLives(), c.livesAfter);
        const std::int64_t now = static_cast<std::int64_t>(h.UnixTime());
        EXPECT_EQ(SavedTimer(), c.startAfter == -1 ? 0 : now - 1 + c.startAfter);
        EXPECT_EQ(recovered, c.recovered);
        // Each row needs a controller that loads its own saved values, and the clock back at kNow.
        NewScene();
        h.SetUnixTime(kNow);
    }
}

TEST_F(Lives, AtFullTheStepOnlyPublishesTheCountdown) {
    Saved(3, 0);
    Controller();
    h.Step(3);
    EXPECT_EQ(published, (std::vector<std::string>{"00:00", "00:00", "00:00"}));
    EXPECT_EQ(record->CommitsSinceLastCall(), 0);
    EXPECT_TRUE(recovered.empty());
}

// The spend starts the timer at kNow. The later step sees 1801 seconds, two whole intervals, so
// the 1 life left becomes 3 and the timer stops.
TEST_F(Lives, LivesComeBackWhileTheGameIsClosed) {
    Saved(3, 0);
    EXPECT_TRUE(Controller()->DecLife(2));
    NewScene();  // the game closes
    h.SetUnixTime(kNow + 1800);
    auto* lives = Controller();
    h.Step();
    EXPECT_EQ(lives->currentLife, 3);
    EXPECT_EQ(recovered, (std::vector<int>{-2, 2}));
    EXPECT_EQ(SavedTimer(), 0);
}

// A spend counts only once it is committed: on failure the call returns false, the fields keep
// their old values and no callback is made.
TEST_F(Lives, AFailedCommitLeavesTheSavedLives) {
    Saved(3, 0);
    auto* lives = Controller();
    record->failCommits = true;
    EXPECT_FALSE(lives->DecLife(1));
    EXPECT_EQ(lives->currentLife, 3);
    EXPECT_EQ(lives->startTime, 0);
    EXPECT_TRUE(recovered.empty());
    record->failCommits = false;
    EXPECT_EQ(SavedLives(), 3);
}

TEST_F(Lives, SettingTheRecoverCallbackCallsItWithZero) {
    auto* lives = Controller();
    std::vector<int> heard;
    lives->SetRecoverCallback([&](int n) { heard.push_back(n); });
    EXPECT_EQ(heard, std::vector<int>{0});
}

}  // namespace
