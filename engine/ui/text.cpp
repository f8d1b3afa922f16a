/*
 * Turns a string with optional rich-text tags into positioned lines and runs. ParseRichText splits
 * the decoded text into spans of one look, Build measures each character, BreakLines divides the
 * glyphs into lines, and Build then regroups them into runs and aligns them in the rect. Layout
 * caches the result and rebuilds it when an input has changed. The preferred sizes call Build
 * directly, without truncation, and leave the cache alone.
 */
#include "engine/ui/text.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <iterator>
#include <limits>
#include <utf8.h>

#include "engine/ui/rect_transform.h"

namespace Engine {

namespace {

// Malformed bytes are replaced before the conversion, because utf8to32 throws on invalid input.
// Working in code points lets the later steps treat one element as one character.
std::u32string Decode(const std::string& utf8) {
    std::string valid;
    utf8::replace_invalid(utf8.begin(), utf8.end(), std::back_inserter(valid));
    std::u32string out;
    utf8::utf8to32(valid.begin(), valid.end(), std::back_inserter(out));
    return out;
}

std::string Encode(std::u32string_view text) {
    std::string out;
    utf8::utf32to8(text.begin(), text.end(), std::back_inserter(out));
    return out;
}

// ---- Rich text tags ---------------------------------------------------------------

// The longest text between '<' and '>' that can be a tag: a quoted colour
// with alpha. A '>' is looked for no further than this after a '<', so a text
// of many '<' and one far '>' is still read in one pass.
constexpr std::size_t kLongestTag = std::u32string_view(U"color=\"#RRGGBBAA\"").size();

// Returns -1 for anything that is not a hex digit; ParseColor relies on that to reject the tag.
int HexDigit(char32_t c) {
    if (c >= '0' && c <= '9') return static_cast<int>(c - '0');
    if (c >= 'a' && c <= 'f') return static_cast<int>(c - 'a') + 10;
    if (c >= 'A' && c <= 'F') return static_cast<int>(c - 'A') + 10;
    return -1;
}

// Accepts #RRGGBB, #RRGGBBAA or a lower-case name from the table, bare or in matching quotes. out
// is written only on success.
bool ParseColor(std::u32string_view v, Color& out) {
    // The length test keeps a lone quote, which is both front and back, from making size() - 2
    // wrap around.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) v = v.substr(1, v.size() - 2);
    if (!v.empty() && v[0] == '#') {
        // These two lengths leave an even number of digits after '#', so v[i + 1] below stays in
        // range. Alpha keeps its preset 1 when only six are given: #FF8000 gives 1, 128/255, 0, 1.
        if (v.size() != 7 && v.size() != 9) return false;
        float channels[4] = {1, 1, 1, 1};
        for (std::size_t i = 1, k = 0; i < v.size(); i += 2, ++k) {
            const int hi = HexDigit(v[i]), lo = HexDigit(v[i + 1]);
            if (hi < 0 || lo < 0) return false;
            channels[k] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        out = {channels[0], channels[1], channels[2], channels[3]};
        return true;
    }
    static const struct {
        const char* name;
        Color color;
    } kNames[] = {
        {"black", {0, 0, 0, 1}},          {"blue", {0, 0, 1, 1}},           {"cyan", {0, 1, 1, 1}},
        {"gray", {0.5f, 0.5f, 0.5f, 1}},  {"grey", {0.5f, 0.5f, 0.5f, 1}},  {"green", {0, 0.5f, 0, 1}},
        {"lime", {0, 1, 0, 1}},           {"magenta", {1, 0, 1, 1}},        {"orange", {1, 0.647f, 0, 1}},
        {"purple", {0.5f, 0, 0.5f, 1}},   {"red", {1, 0, 0, 1}},            {"white", {1, 1, 1, 1}},
        {"yellow", {1, 1, 0, 1}},
    };
    const std::string name = Encode(v);
    for (const auto& n : kNames)
        if (name == n.name) {
            out = n.color;
            return true;
        }
    return false;
}

// The whole text must be a positive integer that fits an int: "12px", "0", "-3" and an overflowing
// number all fail, and the tag is then shown as text.
bool ParseSize(std::u32string_view v, int& out) {
    const std::string digits = Encode(v);
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size() || value <= 0) return false;
    out = value;
    return true;
}

FontStyle StyleOf(bool bold, bool italic) {
    if (bold && italic) return FontStyle::BoldAndItalic;
    if (bold) return FontStyle::Bold;
    return italic ? FontStyle::Italic : FontStyle::Normal;
}

// ---- Line breaking ----------------------------------------------------------------

struct Glyph {
    char32_t c;
    // Index into the span list, from which Build takes the glyph's colour, size and style.
    int span;
    float advance;
};

struct LineRange {
    std::size_t begin, end;  // glyphs [begin, end)
};

bool Wide(char32_t c) { return FixedFontMetrics::IsWide(c); }

// Greedy breaking: each line takes glyphs until the next would pass maxWidth, then goes back to
// the last break opportunity. With advances of 10 and a width of 50, "ab cdef" overflows at 'e';
// the lines become "ab" and "cdef", and the space belongs to neither.
std::vector<LineRange> BreakLines(const std::vector<Glyph>& g, float maxWidth) {
    std::vector<LineRange> lines;
    std::size_t start = 0;
    std::size_t breakEnd = 0, breakNext = 0;  // last break opportunity: line ends at breakEnd, next starts at breakNext
    bool haveBreak = false;
    float width = 0;
    auto widthOf = [&](std::size_t from, std::size_t to) {
        float w = 0;
        for (std::size_t k = from; k < to; ++k) w += g[k].advance;
        return w;
    };
    for (std::size_t i = 0; i < g.size(); ++i) {
        const char32_t c = g[i].c;
        if (c == '\n') {
            // The newline itself is in no range; two in a row give an empty range, which becomes a
            // blank line.
            lines.push_back({start, i});
            start = i + 1;
            width = 0;
            haveBreak = false;
            continue;
        }
        // i > start keeps at least one glyph on a line, so a glyph wider than maxWidth still makes
        // progress.
        if (width + g[i].advance > maxWidth && i > start) {
            if (c == ' ') {
                // The space that overflows ends the line and disappears.
                lines.push_back({start, i});
                start = i + 1;
                width = 0;
                haveBreak = false;
                continue;
            }
            if (haveBreak) {
                lines.push_back({start, breakEnd});
                start = breakNext;
            } else {
                // No opportunity on this line: the word is split before the current glyph.
                lines.push_back({start, i});
                start = i;
            }
            // The glyphs between the new start and i move to the new line, so their width is
            // counted again.
            width = widthOf(start, i);
            haveBreak = false;
        }
        width += g[i].advance;
        if (c == ' ') {
            haveBreak = true;
            breakEnd = i;
            breakNext = i + 1;
        } else if (Wide(c) || (i + 1 < g.size() && Wide(g[i + 1].c))) {
            // A line may break before or after a wide character. Nothing is dropped there, so the
            // end and the next start coincide.
            haveBreak = true;
            breakEnd = breakNext = i + 1;
        }
    }
    // Runs even when nothing follows the last newline, so text ending in one gets a final blank
    // line.
    lines.push_back({start, g.size()});
    return lines;
}

}  // namespace

std::vector<Text::Span> Text::ParseRichText(const std::string& text, bool richText, Color color, int fontSize,
                                            FontStyle style) {
    const std::u32string chars = Decode(text);
    std::vector<Span> spans;
    const bool baseBold = style == FontStyle::Bold || style == FontStyle::BoldAndItalic;
    const bool baseItalic = style == FontStyle::Italic || style == FontStyle::BoldAndItalic;
    // Counters, not flags, so nested tags need as many closings: in <b><b>x</b>y</b> the y is
    // still bold. Bold or italic from the base style is kept apart and cannot be closed by a tag.
    int bold = 0, italic = 0;
    // Stacks: the innermost open colour or size wins, and closing it restores the one around it.
    std::vector<Color> colors;
    std::vector<int> sizes;
    // The look is worked out again only after a tag: a new span starts when
    // it differs from the last span's.
    bool restyled = true;
    auto append = [&](char32_t c) {
        if (restyled) {
            restyled = false;
            const Color col = colors.empty() ? color : colors.back();
            const int size = sizes.empty() ? fontSize : sizes.back();
            const FontStyle st = StyleOf(baseBold || bold > 0, baseItalic || italic > 0);
            // Comparing with the last span keeps tags without effect from splitting the text:
            // a<b></b>c stays one span.
            if (spans.empty() || !(spans.back().color == col) || spans.back().fontSize != size || spans.back().style != st)
                spans.push_back({{}, col, size, st});
        }
        spans.back().text.push_back(c);
    };
    const std::u32string_view all(chars);
    for (std::size_t i = 0; i < chars.size(); ++i) {
        if (richText && chars[i] == '<') {
            // close is counted from i + 1, so it is also the length of the tag text.
            const std::size_t close = all.substr(i + 1, kLongestTag + 1).find('>');
            if (close != std::u32string_view::npos) {
                const std::u32string_view tag = all.substr(i + 1, close);
                bool ok = true;
                Color c;
                int size = 0;
                if (tag == U"b") {
                    ++bold;
                } else if (tag == U"/b" && bold > 0) {
                    --bold;
                } else if (tag == U"i") {
                    ++italic;
                } else if (tag == U"/i" && italic > 0) {
                    --italic;
                } else if (tag.starts_with(U"color=") && ParseColor(tag.substr(6), c)) {
                    colors.push_back(c);
                } else if (tag == U"/color" && !colors.empty()) {
                    colors.pop_back();
                } else if (tag.starts_with(U"size=") && ParseSize(tag.substr(5), size)) {
                    sizes.push_back(size);
                } else if (tag == U"/size" && !sizes.empty()) {
                    sizes.pop_back();
                } else {
                    // Unknown tags, bad values and closings without an opening are not consumed.
                    ok = false;
                }
                if (ok) {
                    restyled = true;
                    // Moves to the '>', and the loop's ++i passes it: for "<b>x", close is 1, i
                    // becomes 2 and the next character read is x.
                    i += close + 1;
                    continue;
                }
            }
        }
        // Of a rejected tag only the '<' is added here; the rest is scanned again, so "<<b>" gives
        // a literal '<' followed by a working bold tag.
        append(chars[i]);
    }
    return spans;
}

// ---- Properties -----------------------------------------------------------------------

void Text::SetCharacterLooks(std::u16string source, std::vector<CharacterLook> looks) {
    // Build does not use the looks, so the cached layout stays valid and no Invalidate is needed.
    lookSource_ = std::move(source);
    looks_ = std::move(looks);
}

void Text::ClearCharacterLooks() {
    lookSource_.clear();
    looks_.clear();
}

void Text::SetText(std::string text) {
    // Setting the same text again keeps the cached layout.
    if (text == text_) return;
    text_ = std::move(text);
    Invalidate();
}

void Text::SetFont(std::string font) {
    font_ = std::move(font);
    Invalidate();
}

void Text::SetFontSize(int size) {
    // Sizes below 1 are raised to 1.
    fontSize_ = std::max(1, size);
    Invalidate();
}

void Text::SetFontStyle(FontStyle style) {
    style_ = style;
    Invalidate();
}

void Text::SetAlignment(TextAnchor anchor) {
    alignment_ = anchor;
    Invalidate();
}

void Text::SetLineSpacing(float spacing) {
    lineSpacing_ = spacing;
    Invalidate();
}

void Text::SetSupportRichText(bool on) {
    richText_ = on;
    Invalidate();
}

void Text::SetHorizontalOverflow(HorizontalWrapMode mode) {
    hOverflow_ = mode;
    Invalidate();
}

void Text::SetVerticalOverflow(VerticalWrapMode mode) {
    vOverflow_ = mode;
    Invalidate();
}

void Text::PopulateMesh(UIMesh&) const {}

// ---- Layout ---------------------------------------------------------------------------

TextLayout Text::Build(const std::string& source, float wrapWidth, bool truncate, const Rect& rect) const {
    // Takes the text, width and truncation as parameters, so that the preferred sizes can measure
    // without touching the component's state.
    const FontMetrics& metrics = FontMetrics::Current();
    const std::vector<Span> spans = ParseRichText(source, richText_, GetColor(), fontSize_, style_);
    std::vector<Glyph> glyphs;
    for (std::size_t s = 0; s < spans.size(); ++s)
        for (char32_t c : spans[s].text) {
            // A newline takes no width, whatever the font says.
            const float advance = c == '\n' ? 0.0f : metrics.Advance(font_, spans[s].fontSize, spans[s].style, c);
            glyphs.push_back({c, static_cast<int>(s), advance});
        }

    TextLayout layout;
    // Text with no visible characters, such as tags alone, gives no lines and a zero size.
    if (glyphs.empty()) return layout;
    for (const LineRange& range : BreakLines(glyphs, wrapWidth)) {
        TextLine line;
        line.height = metrics.LineHeight(font_, fontSize_, style_);
        line.ascent = metrics.Ascent(font_, fontSize_, style_);
        // The base font's metrics stand only for blank lines. A line with glyphs starts from 0 and
        // takes the largest of its own spans, so one wholly in a smaller size is lower than a base
        // line.
        if (range.end > range.begin) line.height = line.ascent = 0;
        float x = 0;
        for (std::size_t k = range.begin; k < range.end; ++k) {
            const Glyph& g = glyphs[k];
            const Span& span = spans[static_cast<std::size_t>(g.span)];
            line.height = std::max(line.height, metrics.LineHeight(font_, span.fontSize, span.style));
            line.ascent = std::max(line.ascent, metrics.Ascent(font_, span.fontSize, span.style));
            // A run never crosses a line or a span: a span wrapped over two lines gives one run on
            // each. Its x counts from the line's left edge until alignment adds the offset.
            if (line.runs.empty() || k == range.begin || glyphs[k - 1].span != g.span)
                line.runs.push_back({{}, span.color, span.fontSize, span.style, x, 0});
            TextRun& run = line.runs.back();
            utf8::append(static_cast<std::uint32_t>(g.c), std::back_inserter(run.text));
            run.width += g.advance;
            x += g.advance;
        }
        line.width = x;
        layout.lines.push_back(std::move(line));
    }

    // Vertical: keep what fits (when truncating), then stack from the top.
    float total = 0;
    std::size_t keep = 0;
    for (const TextLine& line : layout.lines) {
        const float next = total + line.height * lineSpacing_;
        // Stops at the first line that does not fit, even if a later one would. With three lines
        // of 20, spacing 1 and a rect 50 high, the totals are 20, 40 and 60, so two are kept. The
        // small margin absorbs rounding errors.
        if (truncate && next > rect.height + 0.001f) break;
        total = next;
        ++keep;
    }
    layout.lines.resize(keep);
    // A negative line spacing could make the total negative.
    layout.height = std::max(0.0f, total);

    // Relies on TextAnchor listing its values row by row, three to a row: value 5 gives column 2
    // and row 1, so right and middle.
    const int column = static_cast<int>(alignment_) % 3;  // left, centre, right
    const int row = static_cast<int>(alignment_) / 3;     // upper, middle, lower
    float top = rect.yMax();
    // y grows upwards: a block 40 high around a centre at 0 starts at 20, and each line then
    // lowers top.
    if (row == 1) top = rect.center().y + layout.height * 0.5f;
    if (row == 2) top = rect.yMin() + layout.height;
    for (TextLine& line : layout.lines) {
        float left = rect.xMin();
        if (column == 1) left = rect.center().x - line.width * 0.5f;
        if (column == 2) left = rect.xMax() - line.width;
        // Runs move from line-relative to rect coordinates; each line is aligned by its own width.
        for (TextRun& run : line.runs) run.x += left;
        line.top = top;
        line.baseline = top - line.ascent;
        top -= line.height * lineSpacing_;
        layout.width = std::max(layout.width, line.width);
    }
    return layout;
}

// The returned reference is to the cache, so its contents change when a later call rebuilds it.
const TextLayout& Text::Layout() const {
    RectTransform* rt = GetRectTransform();
    const Rect rect = rt ? rt->GetRect() : Rect{};
    // The setters above call Invalidate, while rect, colour and font metrics are compared here on
    // each call. Colour counts because it is stored in the runs, and the rect because it sets both
    // wrapping and position.
    if (!cacheValid_ || !(rect == cacheRect_) || !(GetColor() == cacheColor_) ||
        cacheGeneration_ != FontMetrics::Generation()) {
        const bool wrap = hOverflow_ == HorizontalWrapMode::Wrap;
        // An infinite width turns wrapping off, leaving newlines as the only line breaks.
        cache_ = Build(text_, wrap ? rect.width : std::numeric_limits<float>::infinity(), vOverflow_ == VerticalWrapMode::Truncate,
                       rect);
        cacheValid_ = true;
        cacheRect_ = rect;
        cacheColor_ = GetColor();
        cacheGeneration_ = FontMetrics::Generation();
    }
    return cache_;
}

float Text::PreferredWidth() const { return PreferredWidth(text_); }

float Text::PreferredWidth(const std::string& text) const {
    // The empty rect affects only positions, since nothing is wrapped or truncated; the width is
    // that of the widest line.
    return Build(text, std::numeric_limits<float>::infinity(), false, Rect{}).width;
}

float Text::PreferredHeight() const {
    RectTransform* rt = GetRectTransform();
    const Rect rect = rt ? rt->GetRect() : Rect{};
    const bool wrap = hOverflow_ == HorizontalWrapMode::Wrap;
    // With wrapping the height depends on the rect's present width, so the width must be settled
    // before this is asked. Truncation is off, so lines beyond the rect count too.
    return Build(text_, wrap ? rect.width : std::numeric_limits<float>::infinity(), false, rect).height;
}

}  // namespace Engine
