#pragma once
// A text widget that wraps Japanese lines itself: the text is cut into
// unbreakable chunks, each chunk is measured with the widget's own Text, and
// a line break goes before every chunk that would pass the widget's width.
//
// Characters are grapheme clusters (a surrogate pair, a letter with its
// combining marks), never split, and a whole rich-text tag of the four kinds
// below counts as one Latin character; the tables test a character's first
// code point. With a the character, c the one before it and b the one after
// it (NUL at the ends), a chunk ends after a when
//   1. a is not in HYP_LATIN, c is in HYP_BACK and b is not in HYP_FRONT (an
//      opening bracket stays with the character after it, and so does what
//      may not begin a line: 「えっ」 stays whole);
//   2. b is in neither HYP_LATIN nor HYP_FRONT, and a is not in HYP_BACK (a
//      break before b is allowed);
//   3. a is the last character.
// A line feed (or CR LF) is always a chunk of its own and starts the line's
// width again. Runs of HYP_LATIN never break; a space ends the run before it
// and joins the Latin run after it.
//
// Wrapping adds each chunk's width (a lone space adds the space width once
// more) and breaks before the chunk when the line would pass the width W,
// unless the line is still empty: a chunk wider than W stands alone on its
// line and overflows it. Rich-text tags (<color=…>, <size=N>, <b>, <i> and
// their closing tags) are removed before measuring and kept in the text.
//
// The widget formats and writes its text every frame once the text service
// is ready (it never counts as written), so a change of width shows in the
// next frame; the last result is kept and reused while the text, the width,
// the font, its size and style, the rich-text setting and the installed
// font metrics stay the same.

#include <string>
#include <vector>

#include "Client/Framework/Localizations/LocalizeObserver.h"
#include "engine/math/color.h"
#include "engine/ui/font_metrics.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

class TextEx : public Client::Framework::Localizations::LocalizeObserver {
    ENGINE_COMPONENT(TextEx, "TextEx")

public:
    // ---- Tables (UTF-16 characters; repeats are harmless) ---------------------
    static const std::u16string HYP_FRONT;    // may not begin a line (61)
    static const std::u16string HYP_BACK;     // may not end a line (17)
    static const std::u16string HYP_LATIN;    // unbreakable runs (70)
    static const char* const RITCH_TEXT_REPLACE;   // the tags removed for measuring (RE2)

    // When true and a localisation key is set, the key's text is shown
    // instead of text().
    bool overrideLocalizeKey = true;

    // ---- The text ---------------------------------------------------------------
    const std::string& text() const { return _text; }
    // Stores the text and shows UpdateText(GetText()).
    void SetText(std::string value);

    // text() without a key or with overrideLocalizeKey off, else the key's text.
    std::string GetText() override;
    // Writes GetFormatedText(text component, str) without marking the widget
    // written, so the polling formats it again next frame.
    void UpdateText(const std::string& str) override;

    // ---- Wrapping -----------------------------------------------------------------
    // msg with line breaks inserted for this widget's width; "" for "". Sets
    // textComp to overflow horizontally (it must not wrap by itself).
    std::string GetFormatedText(Engine::Text& textComp, const std::string& msg);
    // The chunks of tmpText in order; together they are tmpText (bad UTF-8
    // comes out as U+FFFD).
    static std::vector<std::string> GetWordList(const std::string& tmpText);
    static bool IsLatin(char32_t c);
    static bool CHECK_HYP_FRONT(char32_t c);
    static bool CHECK_HYP_BACK(char32_t c);
    // message's preferred width in textComp (tags removed first when
    // textComp takes rich text); textComp keeps its own text.
    static float GetTextWidth(const Engine::Text& textComp, const std::string& message);
    // GetTextWidth("m m") - GetTextWidth("mm").
    static float GetSpaceWidth(const Engine::Text& textComp);

    // ---- Look -------------------------------------------------------------------
    float textWidth();                 // the widget rectangle's width
    void SetTextWidth(float width);    // with the current anchors
    int fontSize();
    void SetFontSize(int size);
    Engine::Color color();
    void SetColor(Engine::Color value);

private:
    Engine::RectTransform* rectTransform();

    struct Formatted {
        std::string msg;
        float width = 0;
        std::string font;
        int size = 0;
        Engine::FontStyle style = Engine::FontStyle::Normal;
        bool richText = false;
        unsigned metrics = 0;
        std::string result;
        bool valid = false;
    };

    std::string _text;
    Engine::Ref<Engine::RectTransform> _rectTransform;
    Formatted cache;
};
