#include <gtest/gtest.h>

#include "engine/core/utf.h"

namespace {

TEST(Utf, KanaAreOneUnitAndBadInputBecomesReplacementCharacters) {
    EXPECT_EQ(Engine::ToUtf16("きゃ"), std::u16string(u"きゃ"));
    EXPECT_EQ(Engine::ToUtf16("きゃ").size(), 2u);
    EXPECT_EQ(Engine::ToUtf8(u"クリア"), "クリア");
    EXPECT_EQ(Engine::ToUtf16("a\xff" "b"), std::u16string(u"a\uFFFDb"));
    // A lone surrogate (an input field cut mid-pair) can't be encoded.
    EXPECT_EQ(Engine::ToUtf8(std::u16string{u'x', char16_t(0xD83D)}), "x\xEF\xBF\xBD");
    EXPECT_EQ(Engine::ToUtf8(u"\U0001F600"), "\xF0\x9F\x98\x80");
}

}  // namespace
