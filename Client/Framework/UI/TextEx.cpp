/*
 * Breaks a string into lines that fit a width. SetText stores the string, GetText picks it or the
 * localised one, and UpdateText sends the given string through GetFormatedText to the text
 * component. GetFormatedText cuts with GetWordList, measures the chunks with GetTextWidth and
 * joins them again with line feeds added. Cutting works on UTF-16 views and measuring on UTF-8, so
 * the text is converted both ways. The last result is cached together with the inputs it came
 * from.
 */
#include "Client/Framework/UI/TextEx.h"

#include <re2/re2.h>

#include "Client/Framework/Localizations/LocalizeManager.h"
#include "engine/core/utf.h"

using Client::Framework::Localizations::LocalizeManager;

// ---- Tables ------------------------------------------------------------------------

const std::u16string TextEx::HYP_FRONT =
    u",)]｝、。）〕〉》」』】〙〗〟’”｠»ァィゥェォッャュョヮヵヶっぁぃぅぇぉっゃゅょゎ‐゠–〜ー?!！？‼⁇⁈⁉・:;。.";
const std::u16string TextEx::HYP_BACK = u"(（[｛〔〈《「『【〘〖〝‘“｟«";
const std::u16string TextEx::HYP_LATIN = u"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789<>=/().,";
const char* const TextEx::RITCH_TEXT_REPLACE = "<color=[^>]*>|</color>|<size=[0-9]+>|</size>|<b>|</b>|<i>|</i>";

namespace {

// A code point above U+FFFF must be refused before the cast: U+10041 would be cut to 0x0041 and
// pass as the Latin letter A. NUL is in none of the tables, so it can stand for a missing
// neighbour.
bool In(const std::u16string& table, char32_t c) { return c <= 0xFFFF && table.find(static_cast<char16_t>(c)) != std::u16string::npos; }

// CR LF is one grapheme cluster, so it arrives here as a single piece.
bool IsLineFeed(std::u16string_view cluster) { return cluster == u"\n" || cluster == u"\r\n"; }

// Compiled once, on the first call, because compiling the pattern for every chunk would be slow.
const RE2& RichTextTags() {
    static const RE2 pattern(TextEx::RITCH_TEXT_REPLACE);
    return pattern;
}

}  // namespace

bool TextEx::IsLatin(char32_t c) { return In(HYP_LATIN, c); }
bool TextEx::CHECK_HYP_FRONT(char32_t c) { return In(HYP_FRONT, c); }
bool TextEx::CHECK_HYP_BACK(char32_t c) { return In(HYP_BACK, c); }

// ---- Chunks ------------------------------------------------------------------------

namespace {

// The longest tag kept whole ("<color=#RRGGBBAA>" is 17), so a text of many
// '<' costs one short look each.
constexpr std::size_t kLongestTag = 64;

// The characters of a text: its grapheme clusters, except that a whole
// rich-text tag is one character (it begins with '<', so it counts as Latin),
// which keeps a tag such as <color=#ff0000> in one chunk where it can be
// removed for measuring.
std::vector<std::u16string_view> Characters(const std::u16string& text) {
    // The clusters, and the views returned from here, point into text, so text must outlive them
    // unchanged.
    std::vector<std::u16string_view> clusters = Engine::GraphemeClusters(text);
    std::vector<std::u16string_view> out;
    out.reserve(clusters.size());
    std::size_t close = 0;   // the first '>' after the current '<' (0: not looked for yet)
    for (std::size_t i = 0; i < clusters.size(); ++i) {
        if (clusters[i] == u"<" && close != std::u16string::npos) {
            const std::size_t start = static_cast<std::size_t>(clusters[i].data() - text.data());
            // A '>' found earlier is reused until the scan has passed it. In "<<<b>" the first '<'
            // finds index 4, the second keeps it, and the third matches "<b>". Once the search
            // gives npos, no later '<' searches again.
            if (close <= start) close = text.find(u'>', start);
            if (close != std::u16string::npos && close - start < kLongestTag &&
                RE2::FullMatch(Engine::ToUtf8(std::u16string_view(text).substr(start, close + 1 - start)), RichTextTags())) {
                // The tag goes out as one view, and the loop below skips the clusters it covers,
                // up to and including the '>'.
                out.push_back(std::u16string_view(text).substr(start, close + 1 - start));
                while (i + 1 < clusters.size() && static_cast<std::size_t>(clusters[i + 1].data() - text.data()) <= close) ++i;
                continue;
            }
        }
        out.push_back(clusters[i]);
    }
    return out;
}

}  // namespace

std::vector<std::string> TextEx::GetWordList(const std::string& tmpText) {
    // Must stay alive and unmodified for the whole loop, since chars holds views into it.
    const std::u16string text = Engine::ToUtf16(tmpText);
    const std::vector<std::u16string_view> chars = Characters(text);
    std::vector<std::string> list;
    std::u16string chunk;
    const auto end = [&] {
        if (chunk.empty()) return;
        list.push_back(Engine::ToUtf8(chunk));
        chunk.clear();
    };
    for (std::size_t i = 0; i < chars.size(); ++i) {
        const char32_t a = Engine::FirstCodePoint(chars[i]);
        const char32_t c = i > 0 ? Engine::FirstCodePoint(chars[i - 1]) : 0;
        const char32_t b = i + 1 < chars.size() ? Engine::FirstCodePoint(chars[i + 1]) : 0;
        // The first end() closes a chunk still open, as after an opening bracket, and the second
        // emits the line feed alone: "(\n" gives "(" and "\n".
        if (IsLineFeed(chars[i])) {
            end();
            chunk = chars[i];
            end();
            continue;
        }
        chunk += chars[i];
        // "abc あい" gives "abc", " ", "あ", "い", while "a b" gives "a" and " b", because a Latin
        // character after the space keeps the chunk open.
        if ((!IsLatin(a) && CHECK_HYP_BACK(c) && !CHECK_HYP_FRONT(b)) ||
            (!IsLatin(b) && !CHECK_HYP_FRONT(b) && !CHECK_HYP_BACK(a)) || i + 1 == chars.size())
            end();
    }
    end();
    return list;
}

// ---- Measuring -----------------------------------------------------------------------

float TextEx::GetTextWidth(const Engine::Text& textComp, const std::string& message) {
    // Without rich text the tags are drawn as plain characters, so they must count in the width.
    // With it, "<b>Hi</b>" measures as "Hi".
    if (!textComp.SupportRichText()) return textComp.PreferredWidth(message);
    std::string plain = message;
    RE2::GlobalReplace(&plain, RichTextTags(), "");
    return textComp.PreferredWidth(plain);
}

float TextEx::GetSpaceWidth(const Engine::Text& textComp) {
    return GetTextWidth(textComp, "m m") - GetTextWidth(textComp, "mm");
}

// ---- Wrapping --------------------------------------------------------------------------

std::string TextEx::GetFormatedText(Engine::Text& textComp, const std::string& msg) {
    if (msg.empty()) return "";
    Engine::RectTransform* rt = rectTransform();
    // Without a rect the width is 0, so a break goes before any chunk that follows one with width
    // on the same line.
    const float W = rt ? rt->GetRect().width : 0;
    // Done before the cache test, so the mode is also put right when the cached text is returned.
    if (textComp.HorizontalOverflow() != Engine::HorizontalWrapMode::Overflow)
        textComp.SetHorizontalOverflow(Engine::HorizontalWrapMode::Overflow);

    const unsigned metrics = Engine::FontMetrics::Generation();
    // There is one cache entry, so two messages used in turn are formatted afresh each time. The
    // metrics generation is compared because newly installed metrics can change widths while the
    // other inputs stay equal.
    if (cache.valid && cache.msg == msg && cache.width == W && cache.font == textComp.Font() &&
        cache.size == textComp.FontSize() && cache.style == textComp.GetFontStyle() &&
        cache.richText == textComp.SupportRichText() && cache.metrics == metrics)
        return cache.result;

    const float s = GetSpaceWidth(textComp);
    std::string built;
    float line = 0;
    for (const std::string& chunk : GetWordList(msg)) {
        const float w = GetTextWidth(textComp, chunk);
        if (chunk == "\n" || chunk == "\r\n") {
            line = 0;
        } else {
            // A line that holds nothing yet takes the chunk however wide it is.
            const bool empty = line == 0;
            line += w + (chunk == " " ? s : 0);
            // With W 100 and chunks of 60, 30 and 20 the line grows to 60, 90 and 110, so the
            // break goes before the third and the line restarts at 20. A line of exactly 100 still
            // fits. A chunk of only tags has no width and leaves an empty line empty.
            if (W < line && !empty) {
                built += '\n';
                line = w;
            }
        }
        built += chunk;
    }
    // The values follow the order in which Formatted declares its fields; a field added there
    // needs its value at the same place here.
    cache = {msg, W, textComp.Font(), textComp.FontSize(), textComp.GetFontStyle(), textComp.SupportRichText(), metrics, built, true};
    return built;
}

// ---- The text ------------------------------------------------------------------------------

void TextEx::SetText(std::string value) {
    _text = std::move(value);
    // Passes GetText() and not the new value: while a localisation key is in force, the new text
    // is stored but the key's text stays on screen.
    UpdateText(GetText());
}

std::string TextEx::GetText() {
    const std::string key = localizeKey();
    if (!overrideLocalizeKey || key.empty()) return _text;
    return LocalizeManager::Instance()->GetText(key);
}

void TextEx::UpdateText(const std::string& str) {
    if (Engine::Text* comp = textComponent()) comp->SetText(GetFormatedText(*comp, str));
}

// ---- Look ------------------------------------------------------------------------------------

Engine::RectTransform* TextEx::rectTransform() {
    // Looks the transform up again whenever the stored reference is empty.
    if (Engine::RectTransform* cached = _rectTransform.Get()) return cached;
    if (auto* go = GetGameObject()) _rectTransform = go->GetTransformAs<Engine::RectTransform>();
    return _rectTransform.Get();
}

float TextEx::textWidth() {
    Engine::RectTransform* rt = rectTransform();
    return rt ? rt->GetRect().width : 0;
}

void TextEx::SetTextWidth(float width) {
    // Does not format the text itself; the changed width no longer equals the cached one, so the
    // next GetFormatedText call wraps anew.
    if (Engine::RectTransform* rt = rectTransform()) rt->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Horizontal, width);
}

int TextEx::fontSize() {
    Engine::Text* comp = textComponent();
    return comp ? comp->FontSize() : 0;
}

void TextEx::SetFontSize(int size) {
    // The size is part of the cache key, so the next formatting measures again.
    if (Engine::Text* comp = textComponent()) comp->SetFontSize(size);
}

Engine::Color TextEx::color() {
    Engine::Text* comp = textComponent();
    return comp ? comp->GetColor() : Engine::Color::White;
}

void TextEx::SetColor(Engine::Color value) {
    // Colour has no effect on widths and is not in the cache key, so the line breaks are kept.
    if (Engine::Text* comp = textComponent()) comp->SetColor(value);
}
