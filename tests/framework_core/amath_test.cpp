/*
 * Pins down the exact results of the math helpers, including the places where they differ from the
 * usual library functions: rounding below zero, random ranges with both ends included, and big
 * powers kept as exact integers. The random tests seed the shared generator first, so their draws
 * repeat from run to run. They then check which values appear, or rough shares, and not single
 * draws.
 */
#include "Client/Framework/Core/AMath.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <set>
#include <string>

#include "engine/core/log.h"
#include "engine/core/random.h"

namespace {

using Client::Framework::Core::AMath;

// Half is added above zero and 0.4 taken away below, then the fraction is cut off: -2.5 - 0.4 =
// -2.9 gives -2, while -2.6 - 0.4 = -3 gives -3. Values beyond int stop at its limits, and NaN
// gives 0.
TEST(AMath, RoundToIntAddsHalfAboveZeroAndTakesFourTenthsBelow) {
    const struct {
        float in;
        int out;
    } cases[] = {
        {2.5f, 3}, {-2.5f, -2}, {-2.6f, -3}, {-0.5f, 0}, {0.0f, 0}, {0.49f, 0}, {1.5f, 2},
        {-0.59f, 0}, {-0.61f, -1}, {3e9f, INT_MAX}, {-3e9f, INT_MIN},
    };
    for (const auto& c : cases) EXPECT_EQ(AMath::RoundToInt(c.in), c.out) << c.in;
    EXPECT_EQ(AMath::RoundToInt(std::nanf("")), 0);
}

TEST(AMath, RandIncludesBothEndsAndSurvivesIntLimits) {
    Engine::Random::InitState(1);
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(AMath::Rand(3, 3), 3);
        seen.insert(AMath::Rand(0, 1));
        // With both ends included, an upper bound formed as max + 1 in int would overflow here.
        const int top = AMath::Rand(INT_MAX - 1, INT_MAX);
        EXPECT_GE(top, INT_MAX - 1);
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1}));
    EXPECT_EQ(AMath::Rand(INT_MAX, INT_MAX), INT_MAX);
    // With the ends reversed the first argument is returned.
    EXPECT_EQ(AMath::Rand(5, 2), 5);
}

// A per of 10 means steps of a tenth, so 0.5 to 1.0 has six possible results, both ends among
// them.
TEST(AMath, FRandDrawsOnTheGridOfItsPer) {
    Engine::Random::InitState(2);
    std::set<int> tenths;
    for (int i = 0; i < 400; ++i) {
        const float f = AMath::FRand(0.5f, 1.0f, 10);
        const float scaled = f * 10;
        EXPECT_NEAR(scaled, std::round(scaled), 1e-4f) << f;
        tenths.insert(static_cast<int>(std::lround(scaled)));
    }
    EXPECT_EQ(tenths, (std::set<int>{5, 6, 7, 8, 9, 10}));
}

TEST(AMath, LotsSkipsZeroWeightsAndAnswersMinusOneWhenNoneIsPositive) {
    Engine::Random::InitState(3);
    const std::vector<int> onlyLast{0, 0, 5};
    const std::vector<int> zeros{0, 0};
    const std::vector<int> split{1, 0, 3};
    int counts[3] = {};
    for (int i = 0; i < 400; ++i) {
        EXPECT_EQ(AMath::Lots(onlyLast), 2);
        EXPECT_EQ(AMath::Lots(zeros), -1);
        // The answer can serve as an index because split has positive weights. They share 400
        // draws as 1 to 3, so about 100 and 300 are expected and the limit of 50 leaves ample
        // room.
        ++counts[AMath::Lots(split)];
    }
    EXPECT_EQ(AMath::Lots({}), -1);
    EXPECT_EQ(counts[1], 0);
    EXPECT_GT(counts[0], 50);
    EXPECT_GT(counts[2], counts[0]);
}

TEST(AMath, LotsDictonaryKeepsInsertionOrderAndHandlesZeroAndEmpty) {
    Engine::Random::InitState(4);
    const std::vector<std::pair<std::string, int>> allZero{{"b", 0}, {"a", 0}, {"c", 0}};
    const std::vector<std::pair<std::string, int>> onlyC{{"b", 0}, {"a", 0}, {"c", 7}};
    for (int i = 0; i < 100; ++i) {
        // With nothing but zero weights the first inserted key wins, not the smallest one and not
        // a failure as in Lots.
        EXPECT_EQ(AMath::LotsDictonary(allZero), "b");
        EXPECT_EQ(AMath::LotsDictonary(onlyC), "c");
    }
    EXPECT_FALSE(AMath::LotsDictonary(std::vector<std::pair<int, int>>{}));
}

TEST(AMath, PowIsExactFarBeyondSixtyFourBits) {
    EXPECT_EQ(AMath::Pow(3.0f, 100, 1, 1).get_str(), "515377520732011331036461129765621272702107522001");
    EXPECT_EQ(AMath::Pow(2.0f, 64, 1, 1).get_str(), "18446744073709551616");
    // 1.1^10 = 2.5937424601: fixed point with 1000 as one.
    EXPECT_EQ(AMath::Pow(1.1f, 10, 10, 1000), 2593);
    // Truncated toward zero: (-3)^3 / 2^3 = -3.375.
    EXPECT_EQ(AMath::Pow(-1.5f, 3, 2, 1), -3);
    // A power of zero gives one, which is 1000 in this fixed point.
    EXPECT_EQ(AMath::Pow(7.0f, 0, 10, 1000), 1000);
    Engine::LogCapture cap;
    // A scale of 0 would mean dividing by zero, so the answer is 0 with a log line.
    EXPECT_EQ(AMath::Pow(2.0f, 3, 0, 1), 0);
    EXPECT_TRUE(cap.Contains("AMath.Pow"));
}

TEST(AMath, AnglesOnThePlane) {
    using Engine::Vector3;
    // The height of 5 is ignored; turning from +z towards +x counts as positive.
    EXPECT_NEAR(AMath::AngleY({0, 0, 1}, {1, 5, 0}), 90.0f, 1e-4f);
    EXPECT_NEAR(AMath::AngleY({0, 0, 1}, {-1, 0, 1}), -45.0f, 1e-4f);
    EXPECT_NEAR(AMath::Angle2DDeg({0, -1}, {1, 0}), 90.0f, 1e-4f);
    // Values above 180 are brought down by full turns, 200 to -160, while -190 stays as it is.
    EXPECT_NEAR(AMath::RoundDeg(-190), -190.0f, 1e-4f);
    EXPECT_NEAR(AMath::RoundDeg(540), 180.0f, 1e-4f);
    EXPECT_NEAR(AMath::RoundDeg(200), -160.0f, 1e-4f);
    // 25 lies halfway between 10 and 40, so the result is halfway from 128 down to 64.
    EXPECT_NEAR(AMath::Liner(25, 10, 40, 128, 64), 96.0f, 1e-4f);
    const Vector3 clamped = AMath::Range(Vector3{0, 0, 0}, Vector3{-1, 5, 0.5f}, Vector3{1, 1, 1});
    EXPECT_TRUE(clamped == (Vector3{0, 1, 0.5f}));
}

}  // namespace
