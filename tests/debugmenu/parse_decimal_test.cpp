// The debug entries' number fields take whole decimal ints only.
#ifdef KANAGRID_DEBUG

#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include "Client/Game/Scene/CommonSceneDebug.h"

namespace {

using Client::Game::Scene::CommonSceneDebug;

// Runs a table of texts through CommonSceneDebug::ParseDecimal and compares each answer with the
// expected int, or with nullopt for a refusal. Both bounds count as inside the range: the two int
// limits are accepted as they stand, while 2147483648, one past the maximum, is refused rather
// than wrapped.
TEST(ParseDecimal, TakesWholeDecimalIntsInItsRangeOnly) {
    constexpr int kMin = std::numeric_limits<int>::min();
    constexpr int kMax = std::numeric_limits<int>::max();
    struct Case {
        const char* text;
        int min, max;
        std::optional<int> expected;
    };
    const Case cases[] = {
        {"9", 0, kMax, 9},
        {"0009", 0, kMax, 9},
        {"-5", kMin, kMax, -5},
        {"-1", 0, kMax, std::nullopt},   // below the range
        {"51", 1, 50, std::nullopt},     // above it
        {"2147483647", kMin, kMax, kMax},
        {"-2147483648", kMin, kMax, kMin},
        {"2147483648", kMin, kMax, std::nullopt},   // beyond an int
        {"99999999999", kMin, kMax, std::nullopt},
        {"", kMin, kMax, std::nullopt},
        {"-", kMin, kMax, std::nullopt},
        {"+5", kMin, kMax, std::nullopt},
        {" 5", kMin, kMax, std::nullopt},
        {"5 ", kMin, kMax, std::nullopt},
        {"1.5", kMin, kMax, std::nullopt},
        {"abc", kMin, kMax, std::nullopt},
        {"９", kMin, kMax, std::nullopt},   // a full-width digit
    };
    // An empty optional never equals one that holds a value, so a refusal cannot pass for a 0; the
    // text is streamed to tell the cases apart.
    for (const Case& c : cases) EXPECT_EQ(CommonSceneDebug::ParseDecimal(c.text, c.min, c.max), c.expected) << c.text;
}

}  // namespace

#endif  // KANAGRID_DEBUG
