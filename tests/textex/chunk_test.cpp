// Cutting texts into unbreakable chunks.
#include <vector>

#include "tests/textex/textex_fixture.h"

namespace TextExTest {

TEST(TextExTables, HoldEveryListedCharacterWithTheirRepeats) {
    EXPECT_EQ(TextEx::HYP_FRONT.size(), 61u);
    EXPECT_EQ(TextEx::HYP_BACK.size(), 17u);
    EXPECT_EQ(TextEx::HYP_LATIN.size(), 70u);
    // Look-alikes: the hyphen U+2010 and the en dash may not begin a line,
    // the ASCII hyphen-minus may.
    EXPECT_TRUE(TextEx::CHECK_HYP_FRONT(U'\u2010'));
    EXPECT_TRUE(TextEx::CHECK_HYP_FRONT(U'\u2013'));
    EXPECT_FALSE(TextEx::CHECK_HYP_FRONT(U'-'));
    EXPECT_TRUE(TextEx::CHECK_HYP_FRONT(U'〜'));
    EXPECT_TRUE(TextEx::CHECK_HYP_BACK(U'（'));
    EXPECT_TRUE(TextEx::IsLatin(U'(') && TextEx::CHECK_HYP_BACK(U'('));
    EXPECT_FALSE(TextEx::IsLatin(U' '));
    EXPECT_FALSE(TextEx::CHECK_HYP_FRONT(U'\U0001F600'));
}

TEST(TextExChunks, FollowTheBreakRules) {
    struct Case {
        const char* text;
        std::vector<std::string> chunks;
    };
    const Case cases[] = {
        {"あいう。", {"あ", "い", "う。"}},
        {"「あいう」", {"「あ", "い", "う」"}},
        {"ABC123 あい", {"ABC123", " ", "あ", "い"}},
        {"ab cd", {"ab", " cd"}},
        {"<b>あ</b>い", {"<b>", "あ</b>", "い"}},
        {"通信エラーが発生しました。", {"通", "信", "エ", "ラー", "が", "発", "生", "し", "ま", "し", "た。"}},
        {"「ぶどう」x3を120枚", {"「ぶ", "ど", "う」x3", "を120", "枚"}},
        {"ユーザーID : 240101-1230", {"ユー", "ザーID", " :", " 240101", "-1230"}},
        // What may not begin a line stays with the opening bracket before it.
        {"「えっ」と『本』", {"「えっ」", "と", "『本』"}},
        {"【注】", {"【注】"}},
        {"「あ」", {"「あ」"}},
        // A line feed is a chunk of its own, whatever follows it.
        {"あ\nい", {"あ", "\n", "い"}},
        {"あ\nABC", {"あ", "\n", "ABC"}},
        {"あ\nー", {"あ", "\n", "ー"}},
        {"「\nあ", {"「", "\n", "あ"}},
        {"あ\r\nい", {"あ", "\r\n", "い"}},
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(Joined(TextEx::GetWordList(c.text)), Joined(c.chunks)) << c.text;
}

TEST(TextExChunks, NeverSplitAGraphemeCluster) {
    struct Case {
        const char* text;
        std::vector<std::string> chunks;
    };
    const Case cases[] = {
        // An emoji in a player name is a surrogate pair in UTF-16.
        {"あ😀い", {"あ", "😀", "い"}},
        {"😀😀", {"😀", "😀"}},
        // A kana with a combining sound mark, a Latin letter with an accent.
        {"か\u3099き", {"か\u3099", "き"}},
        {"cafe\u0301 あ", {"cafe\u0301", " ", "あ"}},
        // A family emoji (joined by zero-width joiners) and a flag.
        {"👨\u200D👩\u200D👧あ🇯🇵", {"👨\u200D👩\u200D👧", "あ", "🇯🇵"}},
        // Bad UTF-8 shows as U+FFFD and breaks like any other character.
        {"あ\xffい", {"あ", "\uFFFD", "い"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Joined(TextEx::GetWordList(c.text)), Joined(c.chunks)) << c.text;
}

TEST(TextExChunks, KeepAWholeTagInOneChunk) {
    // A colour written in hex holds '#', which is not Latin: the tag still
    // stays in one chunk, so it can be taken out for measuring.
    EXPECT_EQ(Joined(TextEx::GetWordList("<color=#ff0000>あい</color>う")),
              Joined({"<color=#ff0000>", "あ", "い</color>", "う"}));
    EXPECT_EQ(Joined(TextEx::GetWordList("<color=\"#00ff00\">え</color>")), Joined({"<color=\"#00ff00\">", "え</color>"}));
    // Only the four tags: anything else that looks like one breaks as text.
    EXPECT_EQ(Joined(TextEx::GetWordList("<u>あ</u>")), Joined({"<u>", "あ</u>"}));
    EXPECT_EQ(Joined(TextEx::GetWordList("<#>あ")), Joined({"<", "#>", "あ"}));
}

}  // namespace TextExTest
