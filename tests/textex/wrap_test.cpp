// Line breaks for the widget's width, with fixed metrics (kana 10, Latin
// letters, digits and the space 5) and with the real font.
#include "Client/Framework/Localizations/LocalizeManager.h"
#include "tests/textex/textex_fixture.h"

namespace TextExTest {

TEST_F(TextExFixture, WrapsAtTheWidgetsWidth) {
    struct Case {
        float width;
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {30, "あいうえお", "あいう\nえお"},
        // 。 never begins a line: う goes down with it.
        {30, "あいう。", "あい\nう。"},
        {30, "「あいう」", "「あい\nう」"},
        // The lone space counts its width twice: ABC123 and the space make 40.
        {40, "ABC123 あい", "ABC123 \nあい"},
        {35, "ABC123 あい", "ABC123\n あい"},
        // A chunk wider than the widget stands alone and is not split.
        {30, "あい ABCDEFGHIJ い", "あい\n ABCDEFGHIJ\n い"},
        // ... also when it comes first: no empty first line.
        {30, "ABCDEFGHIJ あ", "ABCDEFGHIJ\n あ"},
        {5, "あいう", "あ\nい\nう"},
        // A line feed starts the width again.
        {30, "あい\nうえお", "あい\nうえお"},
        {20, "あ\nABC", "あ\nABC"},
        {20, "ああ\n\nい", "ああ\n\nい"},
        // Tags are kept and measure nothing.
        {30, "<b>あいうえ</b>", "<b>あいう\nえ</b>"},
        {30, "<color=#ff0000>あいう</color>えお", "<color=#ff0000>あいう</color>\nえお"},
        {30, "", ""},
    };
    for (const Case& c : cases) {
        TextEx* widget = Widget(c.width);
        EXPECT_EQ(Format(widget, c.text), c.expected) << c.text << " in " << c.width;
    }
}

TEST_F(TextExFixture, MeasuresWithoutTheFourTagsOnly) {
    Engine::Text* text = TextOf(Widget(100));
    EXPECT_FLOAT_EQ(TextEx::GetSpaceWidth(*text), 5);
    struct Case {
        const char* message;
        float width;
    };
    const Case cases[] = {
        {"<b>あ</b>", 10},
        {"<i>AB</i>", 10},
        {"<size=20>AB</size>", 10},   // measured at the Text's own size
        {"<color=red>AB</color>", 10},
        {"<color=#ff0000ff>AB</color>", 10},
        // Text between two tags is measured (a greedy pattern swallowed it).
        {"<color=red>ABC</color>DE<color=blue>FG</color>", 35},
        {"<u>A</u>", 40},              // not a tag here: shown, so measured
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(TextEx::GetTextWidth(*text, c.message), c.width) << c.message;
    // Without rich text the tags are shown, and measured.
    text->SetSupportRichText(false);
    EXPECT_FLOAT_EQ(TextEx::GetTextWidth(*text, "<b>A</b>"), 40);
    EXPECT_EQ(text->GetText(), "");   // measuring leaves the Text's own text alone
}

TEST_F(TextExFixture, ShowsTheKeysTextWhileOverridingAndTextOtherwise) {
    ASSERT_TRUE(LoadTable(R"([{"id":1,"key":"TALK","jp":"あいうえお","en":"x"}])"));
    Start();
    TextEx* widget = Widget(30);
    h.Step();
    widget->SetLocalizeKey("TALK");
    widget->SetText("かきくけこさ");
    EXPECT_EQ(widget->text(), "かきくけこさ");
    EXPECT_EQ(TextOf(widget)->GetText(), "あいう\nえお");
    widget->overrideLocalizeKey = false;
    h.Step();
    EXPECT_EQ(TextOf(widget)->GetText(), "かきく\nけこさ");
    // Without a key the text is shown whatever the flag says.
    TextEx* plain = Widget(30, 10, "Plain");
    plain->SetText("たちつてと");
    EXPECT_EQ(TextOf(plain)->GetText(), "たちつ\nてと");
    EXPECT_EQ(TextOf(plain)->HorizontalOverflow(), Engine::HorizontalWrapMode::Overflow);
}

TEST_F(TextExFixture, TakesUpAWidthChangeInTheNextFrameAndKeepsTheText) {
    ASSERT_TRUE(LoadTable(R"([{"id":1,"key":"UI_DIALOG_OK","jp":"OK","en":"OK"}])"));
    Start();
    TextEx* widget = Widget(30);
    widget->SetText("あいうえおかきくけこ");
    h.Step();
    const std::string narrow = TextOf(widget)->GetText();
    EXPECT_EQ(narrow, "あいう\nえおか\nきくけ\nこ");
    h.Step(3);
    EXPECT_EQ(TextOf(widget)->GetText(), narrow);   // the kept result, unchanged
    widget->SetTextWidth(50);
    EXPECT_FLOAT_EQ(widget->textWidth(), 50);
    h.Step();
    EXPECT_EQ(TextOf(widget)->GetText(), "あいうえお\nかきくけこ");
    widget->SetTextWidth(30);
    h.Step();
    EXPECT_EQ(TextOf(widget)->GetText(), narrow);
    // The font size and new metrics are taken up too.
    widget->SetFontSize(15);
    h.Step();
    EXPECT_EQ(TextOf(widget)->GetText(), "あい\nうえ\nおか\nきく\nけこ");
    Engine::FontMetrics::SetCurrent(std::make_shared<Engine::FixedFontMetrics>(0.5f, 0.5f));
    h.Step();
    EXPECT_EQ(TextOf(widget)->GetText(), "あいうえ\nおかきく\nけこ");
}

// The game's texts with the real font: 32 px, kana 32, digits 20, space 9,
// W = 320, so ten kana fill a line exactly.
TEST_F(TextExFixture, WrapsTheGamesTextsWithTheRealFont) {
    UseIpaexGothic();
    ASSERT_TRUE(Engine::Fonts::Available());
    TextEx* widget = Widget(320, 32);
    Engine::Text* text = TextOf(widget);
    ASSERT_FLOAT_EQ(TextEx::GetTextWidth(*text, "あ"), 32);
    ASSERT_FLOAT_EQ(TextEx::GetTextWidth(*text, "1"), 20);
    ASSERT_FLOAT_EQ(TextEx::GetTextWidth(*text, " "), 9);
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"15〜30秒程度の短い動画広告を視聴して完全なヒントを見ますか？",
         "15〜30秒程度の短い\n動画広告を視聴して完\n全なヒントを見ます\nか？"},
        {"プレイヤー名を入力してください（後からメニュー画面から変更ができます）",
         "プレイヤー名を入力し\nてください（後からメ\nニュー画面から変更が\nできます）"},
        {"処理軽減モードになりました。ゲームがカクカクする場合にご利用ください",
         "処理軽減モードになり\nました。ゲームがカク\nカクする場合にご利用\nください"},
        {"「ぶどう」x3を120枚で購入しますか？", "「ぶどう」x3を120枚\nで購入しますか？"},
    };
    for (const Case& c : cases) EXPECT_EQ(Format(widget, c.text), c.expected) << c.text;
    // A first chunk wider than the widget: no empty first line.
    TextEx* small = Widget(96, 32, "Small");
    EXPECT_EQ(Format(small, "15〜30秒程度の"), "15〜30\n秒程度\nの");
}

}  // namespace TextExTest
