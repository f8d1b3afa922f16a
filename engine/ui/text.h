#pragma once
// Texts: a UTF-8 text laid out in the element's rect with the installed
// font metrics (engine/ui/font_metrics.h).
//
// Rich text (on by default): <b>…</b>, <i>…</i>, <size=N>…</size> (N > 0
// pixels) and <color=V>…</color> with V "#RRGGBB", "#RRGGBBAA" or a name
// (black, blue, cyan, gray, grey, green, lime, magenta, orange, purple, red,
// white, yellow); quotes around V are allowed. Tags nest; a tag left open
// lasts to the end; anything else that looks like a tag (unknown name, bad
// value, a closing tag with nothing open, more than 17 characters between
// the brackets) is shown as written. A tag's colour replaces the Text's
// colour for its characters.
//
// Lines break at "\n"; with Wrap they also break where the next character
// would pass the rect's width: after a space (the space is dropped) or
// between characters next to a wide (CJK) character, else inside the word.
// Each line is as tall as its largest character's line height, times the
// line spacing. With Truncate the lines that don't fit the rect's height are
// dropped (from the bottom). Lines are then aligned in the rect.
//
// Preferred width: the widest line without wrapping. Preferred height: the
// height of all lines, wrapped at the rect's width when wrapping.

#include <string>
#include <vector>

#include "engine/ui/font_metrics.h"
#include "engine/ui/graphic.h"

namespace Engine {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

// ---- Layout results (rect-local coordinates, y up) --------------------------
struct TextRun {
    std::string text;       // UTF-8, tags removed
    Color color;
    int fontSize = 0;
    FontStyle style = FontStyle::Normal;
    float x = 0;            // left edge
    float width = 0;
};

struct TextLine {
    std::vector<TextRun> runs;
    float width = 0;
    float height = 0;       // line height before spacing
    float ascent = 0;       // largest ascent on the line
    float top = 0;          // y of the line's top edge
    float baseline = 0;     // top - ascent
};

struct TextLayout {
    std::vector<TextLine> lines;
    float width = 0;        // widest line
    float height = 0;       // sum of the lines' heights times the spacing
};

// How one character is drawn at the moment (captions): its alpha, its scale
// about its centre, and its offset (y up).
struct CharacterLook {
    float alpha = 1;
    float scale = 1;
    Vector2 offset;
};

class Text : public Graphic {
    ENGINE_COMPONENT(Text, "Engine.Text")

public:
    const std::string& GetText() const { return text_; }
    void SetText(std::string text);
    const std::string& Font() const { return font_; }
    void SetFont(std::string font);
    int FontSize() const { return fontSize_; }
    void SetFontSize(int size);             // at least 1
    FontStyle GetFontStyle() const { return style_; }
    void SetFontStyle(FontStyle style);
    TextAnchor Alignment() const { return alignment_; }
    void SetAlignment(TextAnchor anchor);
    float LineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float spacing);
    bool SupportRichText() const { return richText_; }
    void SetSupportRichText(bool on);
    HorizontalWrapMode HorizontalOverflow() const { return hOverflow_; }
    void SetHorizontalOverflow(HorizontalWrapMode mode);
    VerticalWrapMode VerticalOverflow() const { return vOverflow_; }
    void SetVerticalOverflow(VerticalWrapMode mode);

    float PreferredWidth() const;
    // The preferred width this Text would have with `text` instead of its own
    // (same font, size, style and rich-text setting); nothing changes.
    float PreferredWidth(const std::string& text) const;
    float PreferredHeight() const;
    // The text laid out in the current rect (cached until something changes).
    const TextLayout& Layout() const;

    void PopulateMesh(UIMesh& mesh) const override;   // nothing: the renderer draws Layout()

    // ---- Per-character looks ------------------------------------------------
    // A character animation on the object sets one look per UTF-16 unit of
    // source (the text it animates) while it runs; the renderer then draws the
    // laid-out characters one by one, matching them to source in order.
    // Without looks (empty), the runs are drawn whole.
    void SetCharacterLooks(std::u16string source, std::vector<CharacterLook> looks);
    void ClearCharacterLooks();
    const std::u16string& CharacterLookSource() const { return lookSource_; }
    const std::vector<CharacterLook>& CharacterLooks() const { return looks_; }

    // The characters' styled spans, tags removed (for tests and tools).
    struct Span {
        std::u32string text;
        Color color;
        int fontSize;
        FontStyle style;
    };
    static std::vector<Span> ParseRichText(const std::string& text, bool richText, Color color, int fontSize,
                                           FontStyle style);

private:
    TextLayout Build(const std::string& source, float wrapWidth, bool truncate, const Rect& rect) const;
    void Invalidate() { cacheValid_ = false; }

    std::string text_;
    std::string font_;
    int fontSize_ = 14;
    FontStyle style_ = FontStyle::Normal;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    float lineSpacing_ = 1.0f;
    bool richText_ = true;
    HorizontalWrapMode hOverflow_ = HorizontalWrapMode::Wrap;
    VerticalWrapMode vOverflow_ = VerticalWrapMode::Truncate;

    std::u16string lookSource_;
    std::vector<CharacterLook> looks_;

    mutable TextLayout cache_;
    mutable bool cacheValid_ = false;
    mutable Rect cacheRect_;
    mutable Color cacheColor_;
    mutable unsigned cacheGeneration_ = 0;
};

}  // namespace Engine
