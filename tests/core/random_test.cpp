/*
 * Pins the generator's contract: integer ranges leave out the upper bound, float ranges may reach
 * both ends, and the same seed replays the same numbers.
 */
#include "engine/core/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>

namespace {

TEST(Random, IntRangeExcludesUpperAndAnswersLowerWhenEmpty) {
    Engine::Random::InitState(7);
    std::set<int> seen;
    // With three values, 200 draws miss one with a chance near 3 x (2/3)^200, and the fixed seed
    // makes the outcome repeatable.
    for (int i = 0; i < 200; ++i) seen.insert(Engine::Random::Range(0, 3));
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
    EXPECT_EQ(Engine::Random::Range(5, 5), 5);
    EXPECT_EQ(Engine::Random::Range(5, 2), 5);
    // The width of this range, 4294967295, does not fit an int.
    const int wide = Engine::Random::Range(INT_MIN, INT_MAX);
    EXPECT_LT(wide, INT_MAX);
}

TEST(Random, SameSeedSameSequenceAndFloatRangeInclusive) {
    Engine::Random::InitState(42);
    const int a = Engine::Random::Range(0, 1000000);
    Engine::Random::InitState(42);
    EXPECT_EQ(Engine::Random::Range(0, 1000000), a);
    for (int i = 0; i < 100; ++i) {
        const float f = Engine::Random::Range(1.0f, 2.0f);
        EXPECT_GE(f, 1.0f);
        EXPECT_LE(f, 2.0f);
    }
    EXPECT_EQ(Engine::Random::Range(3.0f, 3.0f), 3.0f);
}

}  // namespace
