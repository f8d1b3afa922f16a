/*
 * Tests how rich text is parsed into styled spans and how Text lays characters out into lines. The
 * parser is called directly and its spans are flattened into strings for comparison. The layout
 * tests create Text objects under the fixture's canvas, then change text, rectangle or settings
 * and ask for the layout again, which must reflect the change. The expected numbers rest on fixed
 * character metrics, so they can be worked out by hand. The last test adds the ContentSizeFitter,
 * which feeds the preferred size back into the rectangle.
 */
#include <algorithm>
#include <cmath>
#include <cstring>

#include "tests/ui/ui_fixture.h"

// Fixed metrics (the default): size 20 gives narrow characters 10 wide,
// kana 20 wide, lines 20 tall with the baseline 16 below the top.

namespace UITest {
namespace {

class TextLayoutTest : public UIFixture {
protected:
    // Sets the font size to 20, on which the expected widths and heights below depend.
    Text* MakeText(const std::string& s, Vector2 size) {
        auto* rt = GameObject::Create<RectTransform>("Text", root)->GetTransformAs<RectTransform>();
        rt->SetSizeDelta(size);
        auto* t = rt->GetGameObject()->AddComponent<Text>();
        t->SetFontSize(20);
        t->SetText(s);
        return t;
    }
    // Joins the runs of each line, so a change of style within a line doesn't show here; only the
    // line breaks do.
    static Strings Lines(const Text* t) {
        Strings out;
        for (const TextLine& line : t->Layout().lines) {
            std::string s;
            for (const TextRun& run : line.runs) s += run.text;
            out.push_back(s);
        }
        return out;
    }
};

// Writes each span as [text|size|style|red,alpha] with colours scaled to 0-255, so alpha 80 in hex
// prints as 128. Characters are narrowed to char, so this suits ASCII input only. Green and blue
// are left out.
std::string Describe(const std::vector<Text::Span>& spans) {
    std::string out;
    for (const auto& s : spans) {
        std::string text;
        for (char32_t c : s.text) text.push_back(static_cast<char>(c));
        out += "[" + text + "|" + std::to_string(s.fontSize) + "|" + std::to_string(static_cast<int>(s.style)) + "|" +
               std::to_string(std::lround(s.color.r * 255)) + "," + std::to_string(std::lround(s.color.a * 255)) + "]";
    }
    return out;
}

TEST(RichText, TagsStyleSpansAndAnythingMalformedStaysText) {
    const Color black{0, 0, 0, 1};
    // In the style column 1 is bold and 3 is bold plus italic. A closing tag ends its own kind
    // even when tags overlap: after "</i>", y keeps only bold. The length limit shows in the two
    // long tags: 17 characters between the brackets are accepted, while 18 stay text even though
    // the number would read as 40.
    const struct {
        const char* in;
        bool rich;
        const char* spans;
    } cases[] = {
        {"a<b>b</b>c", true, "[a|20|0|0,255][b|20|1|0,255][c|20|0|0,255]"},
        {"<i><b>x</i>y</b>", true, "[x|20|3|0,255][y|20|1|0,255]"},
        {"<color=#FF000080>r</color>k", true, "[r|20|0|255,128][k|20|0|0,255]"},
        {"<color=\"red\">r", true, "[r|20|0|255,255]"},  // left open: to the end
        {"<size=40>B</size>s", true, "[B|40|0|0,255][s|20|0|0,255]"},
        {"</b>x", true, "[</b>x|20|0|0,255]"},
        {"<color=nope>x</color>", true, "[<color=nope>x</color>|20|0|0,255]"},
        {"<size=0>x<size=-3>", true, "[<size=0>x<size=-3>|20|0|0,255]"},
        {"a<b", true, "[a<b|20|0|0,255]"},
        {"<<b>x</b>", true, "[<|20|0|0,255][x|20|1|0,255]"},
        {"<x<b>y", true, "[<x|20|0|0,255][y|20|1|0,255]"},
        // The longest tag, and one character more between the brackets: text.
        {"<color=\"#FF000080\">r", true, "[r|20|0|255,128]"},
        {"<size=0000000000040>x", true, "[<size=0000000000040>x|20|0|0,255]"},
        {"<b>x</b>", false, "[<b>x</b>|20|0|0,255]"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Describe(Text::ParseRichText(c.in, c.rich, black, 20, FontStyle::Normal)), c.spans) << c.in;
}

TEST_F(TextLayoutTest, WrapsAtSpacesBetweenKanaAndInsideLongWords) {
    // At width 100, "hello world" needs 110, so the line breaks at the space, which is dropped.
    // "ab あいう" takes 20 + 10 + 60 = 90, and one more kana would make 110.
    const struct {
        const char* in;
        Strings lines;
    } cases[] = {
        {"hello world foo", {"hello", "world foo"}},
        {"abcdefghijklmn", {"abcdefghij", "klmn"}},
        {"あいうえおかきくけこ", {"あいうえお", "かきくけこ"}},
        {"ab あいうえお", {"ab あいう", "えお"}},
        {"a\n\nb", {"a", "", "b"}},
    };
    for (const auto& c : cases) {
        // 500 is tall enough for all the lines, so vertical truncation can't hide any.
        Text* t = MakeText(c.in, {100, 500});
        EXPECT_EQ(Lines(t), c.lines) << c.in;
        t->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
        // Without wrapping only newlines split lines. Counting bytes works for the kana too, since
        // '\n' never occurs inside a multi-byte UTF-8 character.
        EXPECT_EQ(Lines(t).size(), std::count(c.in, c.in + std::strlen(c.in), '\n') + 1u) << c.in;
    }
}

TEST_F(TextLayoutTest, PreferredSizeAndTruncation) {
    Text* t = MakeText("hello world foo", {100, 30});
    // The preferred width ignores wrapping, 15 characters x 10. The preferred height is that of
    // the two lines wrapped at width 100, even though the rectangle is only 30 tall.
    EXPECT_EQ(t->PreferredWidth(), 150.0f);
    EXPECT_EQ(t->PreferredHeight(), 40.0f);
    EXPECT_EQ(Lines(t), (Strings{"hello"}));  // the second line doesn't fit 30
    t->SetVerticalOverflow(VerticalWrapMode::Overflow);
    EXPECT_EQ(Lines(t).size(), 2u);
    t->SetLineSpacing(1.5f);
    // Two lines x 20 x 1.5.
    EXPECT_EQ(t->PreferredHeight(), 60.0f);
    t->SetText("");
    EXPECT_EQ(t->PreferredWidth(), 0.0f);
    // Empty text has no height at all, not that of one blank line.
    EXPECT_EQ(t->PreferredHeight(), 0.0f);
}

TEST_F(TextLayoutTest, LinesAlignInTheRectAndMixedSizesShareABaseline) {
    Text* t = MakeText("abc", {200, 100});  // local rect (-100, -50) to (100, 50)
    // The text is 30 x 20. Centred, it starts at -15 with its top at 10; at the lower right it
    // starts at 100 - 30 = 70 with its top at -50 + 20 = -30.
    const struct {
        TextAnchor anchor;
        float x, top;
    } cases[] = {
        {TextAnchor::UpperLeft, -100, 50},
        {TextAnchor::MiddleCenter, -15, 10},
        {TextAnchor::LowerRight, 70, -30},
    };
    for (const auto& c : cases) {
        t->SetAlignment(c.anchor);
        const TextLine& line = t->Layout().lines.at(0);
        EXPECT_EQ(line.runs.at(0).x, c.x);
        EXPECT_EQ(line.top, c.top);
        EXPECT_EQ(line.baseline, c.top - 16);
    }

    t->SetAlignment(TextAnchor::UpperLeft);
    t->SetText("a<size=40>B</size>");
    const TextLine& line = t->Layout().lines.at(0);
    // The largest run sets the line: 40 tall with the baseline 32 below the top, twice the values
    // for size 20. B starts after the 10 wide "a", at -100 + 10 = -90.
    EXPECT_EQ(line.height, 40.0f);
    EXPECT_EQ(line.ascent, 32.0f);
    ASSERT_EQ(line.runs.size(), 2u);
    EXPECT_EQ(line.runs[1].x, -90.0f);
    EXPECT_EQ(line.runs[1].width, 20.0f);
    EXPECT_EQ(line.runs[1].fontSize, 40);
}

TEST_F(TextLayoutTest, LayoutFollowsTheRectTheMetricsAndBadBytes) {
    Text* t = MakeText("abcdefghij", {100, 100});
    // Ten characters fill the 100 exactly, and an exact fit doesn't wrap.
    EXPECT_EQ(Lines(t).size(), 1u);
    t->GetGameObject()->GetTransformAs<RectTransform>()->SetSizeDelta({50, 100});
    EXPECT_EQ(Lines(t).size(), 2u);
    FontMetrics::SetCurrent(std::make_shared<FixedFontMetrics>(1.0f, 1.0f, 1.0f, 0.8f));
    // The new metrics make narrow characters as wide as the font size: 10 x 20. The existing Text
    // must notice the change without being touched.
    EXPECT_EQ(t->PreferredWidth(), 200.0f);
    t->GetGameObject()->GetTransformAs<RectTransform>()->SetSizeDelta({300, 100});
    // The literal is split because "\xffb" would be read as one hex escape. A lone 0xFF byte is
    // never valid UTF-8.
    t->SetText("a\xff" "b");
    EXPECT_EQ(Lines(t), (Strings{"a\xEF\xBF\xBD" "b"}));  // a replacement character
}

TEST_F(TextLayoutTest, AContentSizeFitterMakesTheRectFollowThePreferredSizeBeforeTheNextDraw) {
    Text* t = MakeText("aaaa", {100, 300});
    auto* rt = t->GetGameObject()->GetTransformAs<RectTransform>();
    auto* fitter = t->GetGameObject()->AddComponent<ContentSizeFitter>();
    // Only the height is fitted, so the width stays 100 while 300 shrinks to 20.
    fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    h.Step();
    EXPECT_EQ(rt->Size(), (Vector2{100, 20}));
    t->SetText("aaaa\nbbbb");   // one more line: one line height more
    h.Step();
    EXPECT_EQ(rt->Size(), (Vector2{100, 40}));
    t->SetText(std::string(15, 'a'));   // wraps at the rect's width
    // Brings the rectangle up to date without running a frame. Fifteen characters wrap into 10 +
    // 5, two lines.
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(rt->Size(), (Vector2{100, 40}));

    fitter->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;   // width first, then the height at it
    h.Step();
    // The width grows to 150 first, so the text fits on one line. Measuring the height at the old
    // width would give 40.
    EXPECT_EQ(rt->Size(), (Vector2{150, 20}));

    fitter->SetEnabled(false);
    t->SetText("a\nb\nc");
    h.Step();
    // With the fitter off, the three lines, 60 tall, no longer move the rectangle.
    EXPECT_EQ(rt->Size(), (Vector2{150, 20}));
}

}  // namespace
}  // namespace UITest
