/*
 * Feeds the core helpers literal input and compares the answers with literal text, numbers or
 * bits. It covers durations, HTML colours, single bits, flag objects, searches for extremes and
 * joins. The tests share no state, but within a bit test the later expectations rest on the value
 * that earlier steps left behind.
 */
#include "Client/Framework/Core/Utility.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "Client/Framework/Core/BitFlag.h"
#include "Client/Framework/Core/ClientExtensions.h"
#include "Client/Framework/Core/IEnumerableExtensions.h"
#include "engine/core/log.h"

namespace {

using Client::Framework::Core::BitFlag;
using Client::Framework::Core::Utility;

TEST(Utility, DurationTextsDoNotWrapTheLeadingField) {
    EXPECT_EQ(Utility::UnixToHHMMSS(25 * 3600 + 61), "25:01:01");
    EXPECT_EQ(Utility::UnixToHHMMSS(0), "00:00:00");
    EXPECT_EQ(Utility::UnixToHHMMSS(123LL * 3600 + 59 * 60 + 59), "123:59:59");
    EXPECT_EQ(Utility::UnixToMMSS(3599), "59:59");
    // With no hours field the minutes keep counting: 3600 s is 60 full minutes and 0 seconds.
    EXPECT_EQ(Utility::UnixToMMSS(3600), "60:00");
    EXPECT_EQ(Utility::UnixToMMSS(75), "01:15");
    // Division towards zero gives 0 minutes and -5 seconds; the sign stands before two padded
    // digits.
    EXPECT_EQ(Utility::UnixToMMSS(-5), "00:-05");
}

TEST(Utility, HtmlColoursInEveryWrittenFormAndShortInputGivesWhite) {
    for (const char* text : {"#FF8000", "0xFF8000", "FF8000", "#ff8000", "#FF8000CC"}) {
        const Engine::Color c = Utility::ColorTranslator_FromHtml(text);
        EXPECT_NEAR(c.r, 1.0f, 1e-6f) << text;
        // 0x80 is 128, and 128 / 255 is 0.50196.
        EXPECT_NEAR(c.g, 0.50196f, 1e-5f) << text;
        EXPECT_NEAR(c.b, 0.0f, 1e-6f) << text;
        // Alpha stays 1 even for the eight-digit form, whose CC is ignored.
        EXPECT_EQ(c.a, 1.0f) << text;
    }
    Engine::LogCapture cap;
    for (const char* text : {"", "#", "#FF80", "#FF800", "0x", "#GG8000", "#FF 000"})
        EXPECT_TRUE(Utility::ColorTranslator_FromHtml(text) == Engine::Color::White) << '"' << text << '"';
    EXPECT_TRUE(cap.Contains("ColorTranslator_FromHtml"));
}

TEST(Utility, BitsAndLineBreaks) {
    int flag = 0b1011;
    EXPECT_TRUE(Utility::IsBit(flag, 0b0010));
    Utility::ClearBit(flag, 0b0010);
    EXPECT_EQ(flag, 0b1001);
    EXPECT_FALSE(Utility::IsBit(flag, 0b0110));
    // The yen sign takes two bytes in UTF-8, so a byte left over from the replacement would fail
    // here.
    EXPECT_EQ(Utility::ConvertString("a\u00A5nb\u00A5n"), "a\nb\n");
    EXPECT_EQ(Utility::ConvertString("a\\nb"), "a\\nb");   // a backslash is not the yen sign
}

TEST(BitFlag, PrintsThirtyTwoBitsFromTheTop) {
    BitFlag f;
    f.Set(5);
    EXPECT_EQ(f.ToString(), std::string(29, '0') + "101");
    f.Set(INT_MIN);
    EXPECT_EQ(f.ToString(), "1" + std::string(31, '0'));
    f.Set(-1);
    EXPECT_EQ(f.ToString(), std::string(32, '1'));
    f.Set(0b0110);
    f.Remove(0b0010);
    f.Add(0b1000);
    EXPECT_TRUE(f.IsEqual(0b1100));
    // One shared bit is enough: 1100 and 0101 have only 0100 in common.
    EXPECT_TRUE(f.IsContain(0b0101));
    EXPECT_FALSE(f.IsContain(0b0011));
}

TEST(Extensions, FindMinMaxTakeTheFirstOfEqualsAndJoinWrites) {
    // b and d tie for the minimum 1, c and e for the maximum 5, so the answers show which of two
    // equals wins.
    const std::vector<std::pair<char, int>> items{{'a', 3}, {'b', 1}, {'c', 5}, {'d', 1}, {'e', 5}};
    const auto second = [](const std::pair<char, int>& p) { return p.second; };
    EXPECT_EQ(IEnumerableExtensions::FindMin(items, second)->first, 'b');
    EXPECT_EQ(IEnumerableExtensions::FindMax(items, second)->first, 'c');
    EXPECT_FALSE(IEnumerableExtensions::FindMin(std::vector<int>{}, [](int v) { return v; }));
    const std::vector<std::string> words{"a", "b", "c"};
    EXPECT_EQ(ClientExtensions::Join(words, ", "), "a, b, c");
    EXPECT_EQ(ClientExtensions::Join({}, ","), "");
    EXPECT_EQ(ClientExtensions::ToStrings(std::vector<int>{1, -2}), (std::vector<std::string>{"1", "-2"}));
    BitFlag f;
    f.Set(1);
    EXPECT_EQ(ClientExtensions::ToStrings(std::vector<BitFlag>{f})[0].back(), '1');
}

}  // namespace
