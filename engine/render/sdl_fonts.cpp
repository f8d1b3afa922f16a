// The game's font through fontconfig and SDL_ttf, with the line texture cache.
#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <cstring>
#include <fmt/format.h>
#include <list>
#include <map>
#include <set>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/render/fonts.h"
#include "engine/render/internal/utf8.h"

namespace Engine {

namespace {

// Characters every face must hold to be taken: hiragana, katakana, the long mark.
constexpr char32_t kKanaProbe[] = {U'あ', U'ん', U'ア', U'ン', U'ー', U'ゃ'};
// RenderLine drops its oldest lines as soon as either limit is passed: 2048 lines, or 64 MiB (64 x
// 1,048,576 bytes) of pixels.
constexpr std::size_t kCacheEntries = 2048;
constexpr std::size_t kCacheBytes = 64u << 20;

// The faces there are: fontconfig's language and a sample of characters of
// that language's own (hangul; simplified and traditional forms that a
// Japanese face may lack).
enum class Script { Japanese, Korean, Simplified, Traditional };
struct ScriptFace {
    const char* pattern;
    std::u32string_view sample;
};
// FindFace indexes this table with the Script value, so the rows must stay in the order of the
// enumerators.
constexpr ScriptFace kScriptFaces[] = {
    {"sans-serif:lang=ja", U"漢字"},
    {"sans-serif:lang=ko", U"한국어가나다"},
    {"sans-serif:lang=zh-cn", U"简体中文这说们"},
    {"sans-serif:lang=zh-tw", U"繁體中文這說們"},
};

// Plain Chinese counts as Simplified, and a language without a case of its own shares the Japanese
// face.
Script ScriptOf(SystemLanguage language) {
    switch (language) {
        case SystemLanguage::Korean: return Script::Korean;
        case SystemLanguage::Chinese:
        case SystemLanguage::ChineseSimplified: return Script::Simplified;
        case SystemLanguage::ChineseTraditional: return Script::Traditional;
        default: return Script::Japanese;
    }
}

// The index matters for collection files, which hold several faces under one path.
struct FaceFile {
    std::filesystem::path path;   // empty: none
    int index = 0;
};

// The pattern after fontconfig's rules; the caller destroys it.
FcPattern* Substituted(FcConfig* config, const char* name) {
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(name));
    if (!pattern) return nullptr;
    // Both substitutions must run before FcFontSort: the first applies the configured rules, the
    // second fills in what the pattern still leaves open.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    return pattern;
}

// The strings belong to the pattern, so they are copied into the set and outlive it. A null
// pattern gives an empty set.
std::set<std::string> Families(FcPattern* pattern) {
    std::set<std::string> out;
    FcChar8* family = nullptr;
    for (int i = 0; pattern && FcPatternGetString(pattern, FC_FAMILY, i, &family) == FcResultMatch; ++i)
        out.insert(reinterpret_cast<const char*>(family));
    return out;
}

// Walks fontconfig's sorted list and keeps two candidates: the first face that holds all the
// characters, and the first such face whose family is the language's own. An empty path means that
// no face passed or fontconfig gave no configuration.
FaceFile FindFace(Script script) {
    const ScriptFace& want = kScriptFaces[static_cast<int>(script)];
    FaceFile found, first;
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return found;
    FcPattern* pattern = Substituted(config, want.pattern);
    // Fontconfig also applies its rules for the desktop's own language, so a
    // Japanese desktop gets its Japanese face first for Korean too, and
    // strong rules for Chinese can win over Japanese. A language's own faces
    // are the families its rules add that no other of the four adds: the
    // first of them that passes is taken, else the first face that passes.
    std::set<std::string> own = Families(pattern);
    for (const ScriptFace& other : kScriptFaces) {
        // Comparing the wanted entry with itself would erase all of its own families.
        if (&other == &want) continue;
        FcPattern* otherPattern = Substituted(config, other.pattern);
        for (const std::string& family : Families(otherPattern)) own.erase(family);
        if (otherPattern) FcPatternDestroy(otherPattern);
    }
    FcResult result = FcResultNoMatch;
    // FcFalse turns trimming off, so faces that add no new characters to the earlier ones stay in
    // the list and can still be tested.
    FcFontSet* set = pattern ? FcFontSort(config, pattern, FcFalse, nullptr, &result) : nullptr;
    for (int i = 0; set && i < set->nfont && found.path.empty(); ++i) {
        FcPattern* font = set->fonts[i];
        FcChar8* file = nullptr;
        FcChar8* family = nullptr;
        FcCharSet* chars = nullptr;
        int index = 0;
        if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch) continue;
        if (FcPatternGetCharSet(font, FC_CHARSET, 0, &chars) != FcResultMatch) continue;
        if (FcPatternGetInteger(font, FC_INDEX, 0, &index) != FcResultMatch) index = 0;
        bool all = true;
        // Kana is asked of Korean and Chinese faces too, so a face with hangul but no kana is
        // passed over.
        for (char32_t c : kKanaProbe) all = all && FcCharSetHasChar(chars, static_cast<FcChar32>(c));
        for (char32_t c : want.sample) all = all && FcCharSetHasChar(chars, static_cast<FcChar32>(c));
        if (!all) continue;
        const FaceFile face{reinterpret_cast<const char*>(file), index};
        // This is kept as the fallback while the loop goes on looking for a face from one of the
        // language's own families.
        if (first.path.empty()) first = face;
        if (FcPatternGetString(font, FC_FAMILY, 0, &family) == FcResultMatch &&
            own.count(reinterpret_cast<const char*>(family)))
            found = face;
    }
    // The file and family pointers point into these patterns; the path was copied into a FaceFile
    // before they go.
    if (set) FcFontSetDestroy(set);
    if (pattern) FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    return found.path.empty() ? first : found;
}

// The key is stored here as well as in the index, so that dropping the last list node can also
// find its index entry.
struct CachedLine {
    std::string key;
    std::shared_ptr<const Texture> texture;
    std::size_t bytes;
};

// The index holds iterators into lru, one for each cached line, and bytes is the sum of the lines'
// sizes. Code that changes one of the three must change the others.
struct FontState {
    bool searched = false;
    bool ttfReady = false;
    SystemLanguage language = SystemLanguage::Japanese;
    std::filesystem::path path;
    int faceIndex = 0;                                 // the face inside its file
    std::map<std::pair<int, int>, TTF_Font*> faces;   // (size, style)
    std::list<CachedLine> lru;                         // most recent first
    std::unordered_map<std::string, std::list<CachedLine>::iterator> index;
    std::size_t bytes = 0;

    ~FontState() { CloseFaces(); }

    // The cached lines must go together with the faces: their keys hold size, style and text but
    // not the font file, so pictures of the old face would be found under the same keys.
    void CloseFaces() {
        for (auto& [key, face] : faces) TTF_CloseFont(face);
        faces.clear();
        lru.clear();
        index.clear();
        bytes = 0;
    }
};

FontState& S() {
    static FontState s;
    return s;
}

int TtfStyle(FontStyle style) {
    switch (style) {
        case FontStyle::Bold: return TTF_STYLE_BOLD;
        case FontStyle::Italic: return TTF_STYLE_ITALIC;
        case FontStyle::BoldAndItalic: return TTF_STYLE_BOLD | TTF_STYLE_ITALIC;
        default: return TTF_STYLE_NORMAL;
    }
}

// Opens a face for each pair of size and style on first use and keeps it until CloseFaces. Null
// means no usable font; a failed start or open is not remembered, so the next call tries again.
TTF_Font* Face(int pixelSize, FontStyle style) {
    auto& s = S();
    // FontPath runs the font search when none has been made yet, so s.path and s.faceIndex are
    // filled in before they are used below.
    if (pixelSize <= 0 || Fonts::FontPath().empty()) return nullptr;
    if (!s.ttfReady) {
        if (TTF_Init() != 0) {
            Log::Error(fmt::format("Fonts: can't start SDL_ttf: {}", TTF_GetError()));
            return nullptr;
        }
        s.ttfReady = true;
    }
    // The key holds SDL_ttf's style bits. Style is a setting of an open font, so separate entries
    // spare switching it back and forth.
    const auto key = std::make_pair(pixelSize, TtfStyle(style));
    if (auto it = s.faces.find(key); it != s.faces.end()) return it->second;
    TTF_Font* face = TTF_OpenFontIndex(s.path.c_str(), pixelSize, s.faceIndex);
    if (!face) {
        Log::Error(fmt::format("Fonts: can't open {}: {}", s.path.string(), TTF_GetError()));
        return nullptr;
    }
    TTF_SetFontStyle(face, key.second);
    TTF_SetFontHinting(face, TTF_HINTING_LIGHT);
    // Without kerning a character's advance doesn't depend on its neighbour, which is what
    // WrapParagraph assumes when it adds up single advances.
    TTF_SetFontKerning(face, 0);
    s.faces.emplace(key, face);
    return face;
}

float GlyphAdvance(TTF_Font* face, char32_t c) {
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(face, static_cast<Uint32>(c), &minx, &maxx, &miny, &maxy, &advance) != 0) return 0;
    return static_cast<float>(advance);
}

// Breaks one paragraph (no '\n') into lines no wider than width: at the last
// space that fits, else before the character that overflows.
void WrapParagraph(TTF_Font* face, std::string_view text, float width, std::vector<std::string>& out) {
    // With advances of 10 and a width of 50, "ab cdef" reaches 50 after d; e would make 60, so
    // "ab" is emitted. x becomes 50 - 30 = 20, the width of "cd" already on the new line, and the
    // rest ends as "cdef".
    std::size_t lineStart = 0;
    std::size_t lastSpace = std::string_view::npos;
    float x = 0, xAfterSpace = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t at = i;
        const char32_t c = Utf8::Next(text, i);
        const float adv = GlyphAdvance(face, c);
        // A space never starts a break, so it may hang past the width. Requiring at > lineStart
        // leaves at least one character on a line, even when that character alone is wider than
        // width.
        if (c != U' ' && x + adv > width && at > lineStart) {
            if (lastSpace != std::string_view::npos) {
                out.emplace_back(text.substr(lineStart, lastSpace - lineStart));
                // The space at the break belongs to neither line; it is one byte in UTF-8, hence
                // the 1.
                lineStart = lastSpace + 1;
                x -= xAfterSpace;
            } else {
                out.emplace_back(text.substr(lineStart, at - lineStart));
                lineStart = at;
                x = 0;
            }
            lastSpace = std::string_view::npos;
        }
        x += adv;
        if (c == U' ') {
            lastSpace = at;
            xAfterSpace = x;
        }
    }
    // The remainder is emitted even when empty, so an empty paragraph still gives one line and
    // keeps its height.
    out.emplace_back(text.substr(lineStart));
}

}  // namespace

namespace {
// The font name is ignored: whatever name a text carries, it is measured with the one face in use.
// The object holds no data, so its answers follow a change of face.
class FaceMetrics final : public FontMetrics {
public:
    float Advance(const std::string&, int size, FontStyle style, char32_t c) const override { return Fonts::Advance(c, size, style); }
    float LineHeight(const std::string&, int size, FontStyle) const override { return Fonts::LineHeight(size); }
    float Ascent(const std::string&, int size, FontStyle) const override { return Fonts::Ascent(size); }
};

// The face for the language: its own, else the Japanese one.
FaceFile ResolveFace(SystemLanguage language) {
    const Script script = ScriptOf(language);
    if (script != Script::Japanese) {
        FaceFile own = FindFace(script);
        if (!own.path.empty()) return own;
        Log::Warning(fmt::format("Fonts: no face for {} was found; using the Japanese face (install fonts-noto-cjk)",
                                 ToString(language)));
    }
    FaceFile japanese = FindFace(Script::Japanese);
    if (japanese.path.empty()) Log::Error("Fonts: no Japanese font with kana was found (install fonts-ipaexfont-gothic)");
    return japanese;
}

void UseFace(FaceFile face) {
    auto& s = S();
    // Set even when no face was found; otherwise each later FontPath call would go through
    // fontconfig again.
    s.searched = true;
    // The same file and index keep the open faces and the cached lines.
    if (face.path == s.path && face.index == s.faceIndex) return;
    const bool hadFace = !s.path.empty();
    s.CloseFaces();
    s.path = std::move(face.path);
    s.faceIndex = face.index;
    // Texts laid out with the old face's metrics must measure again. The
    // first search may run inside a measurement: nothing was measured before
    // it, and the metrics object in use must stay.
    if (hadFace && dynamic_cast<const FaceMetrics*>(&FontMetrics::Current())) FontMetrics::SetCurrent(Fonts::Metrics());
}
}  // namespace

// The first call may run the whole font search. The reference is to the shared state, so its value
// changes when another face is taken.
const std::filesystem::path& Fonts::FontPath() {
    auto& s = S();
    if (!s.searched) UseFace(ResolveFace(s.language));
    return s.path;
}

int Fonts::FontIndex() {
    // Called for its search: before it, faceIndex would still be the initial 0.
    FontPath();
    return S().faceIndex;
}

// An empty file clears the choice, and the next FontPath call searches again for the current
// language.
void Fonts::SetFontPath(const std::filesystem::path& file, int index) {
    auto& s = S();
    s.CloseFaces();
    s.path = file;
    s.faceIndex = file.empty() ? 0 : index;
    s.searched = !file.empty();
}

// Searches at once when nothing was searched before. A file given to SetFontPath stays while the
// script is the same and is replaced when the script changes.
void Fonts::SetLanguage(SystemLanguage language) {
    auto& s = S();
    // The same script keeps the face without asking fontconfig again.
    const bool sameFace = s.searched && ScriptOf(language) == ScriptOf(s.language);
    s.language = language;
    if (!sameFace) UseFace(ResolveFace(language));
}

SystemLanguage Fonts::Language() { return S().language; }

// Line breaks are skipped because Layout splits at them and never draws them. An empty string
// gives true as long as a face can be opened.
bool Fonts::HasGlyphs(std::string_view utf8) {
    TTF_Font* face = Face(16, FontStyle::Normal);
    if (!face) return false;
    std::size_t i = 0;
    while (i < utf8.size()) {
        const char32_t c = Utf8::Next(utf8, i);
        if (c == U'\n') continue;
        if (!TTF_GlyphIsProvided32(face, static_cast<Uint32>(c))) return false;
    }
    return true;
}

float Fonts::TextWidth(std::string_view utf8, int pixelSize, FontStyle style) {
    TTF_Font* face = Face(pixelSize, style);
    if (!face || utf8.empty()) return 0;
    int w = 0, h = 0;
    // The view need not end in a zero byte, which SDL_ttf's string calls require.
    const std::string text(utf8);
    if (TTF_SizeUTF8(face, text.c_str(), &w, &h) != 0) return 0;
    return static_cast<float>(w);
}

float Fonts::LineHeight(int pixelSize) {
    TTF_Font* face = Face(pixelSize, FontStyle::Normal);
    return face ? static_cast<float>(TTF_FontLineSkip(face)) : 0.0f;
}

float Fonts::Ascent(int pixelSize) {
    TTF_Font* face = Face(pixelSize, FontStyle::Normal);
    return face ? static_cast<float>(TTF_FontAscent(face)) : 0.0f;
}

float Fonts::Advance(char32_t character, int pixelSize, FontStyle style) {
    TTF_Font* face = Face(pixelSize, style);
    return face ? GlyphAdvance(face, character) : 0.0f;
}

// Splits at '\n' first, then wraps each paragraph if asked to and width is above 0. "a\n" gives
// two lines, the second one empty. Without a face or text the layout has no lines and no size.
WrappedText Fonts::Layout(const TextBlock& run, float width) {
    WrappedText layout;
    TTF_Font* face = Face(run.fontSize, run.style);
    if (!face || run.text.empty()) return layout;
    layout.lineHeight = static_cast<float>(TTF_FontLineSkip(face)) * run.lineSpacing;
    std::vector<std::string> lines;
    std::string_view rest = run.text;
    while (true) {
        const std::size_t nl = rest.find('\n');
        const std::string_view paragraph = rest.substr(0, nl);
        if (run.wrap && width > 0) WrapParagraph(face, paragraph, width, lines);
        else lines.emplace_back(paragraph);
        if (nl == std::string_view::npos) break;
        rest.remove_prefix(nl + 1);
    }
    for (auto& text : lines) {
        // The finished line is measured as a whole, so the width used for alignment comes from
        // SDL_ttf and not from the sum made while wrapping.
        const float w = TextWidth(text, run.fontSize, run.style);
        layout.width = std::max(layout.width, w);
        layout.lines.push_back({std::move(text), w});
    }
    layout.height = layout.lineHeight * static_cast<float>(layout.lines.size());
    return layout;
}

// Returns the line's picture from the cache or renders and stores it. Null for empty text, without
// a face, or when SDL fails; failures are not stored.
std::shared_ptr<const Texture> Fonts::RenderLine(std::string_view utf8, int pixelSize, FontStyle style) {
    if (utf8.empty()) return nullptr;
    auto& s = S();
    // The text comes last, after two numbers with separators, so no content of the text can make
    // two different requests share a key.
    std::string key = fmt::format("{}\x1f{}\x1f{}", pixelSize, static_cast<int>(style), utf8);
    if (auto it = s.index.find(key); it != s.index.end()) {
        // Splicing moves the node to the front without invalidating the iterator that the index
        // holds.
        s.lru.splice(s.lru.begin(), s.lru, it->second);
        return it->second->texture;
    }
    TTF_Font* face = Face(pixelSize, style);
    if (!face) return nullptr;
    const std::string text(utf8);
    // White glyphs let one cached picture serve all text colours: the tint is multiplied in when
    // it is drawn.
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(face, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!rendered) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!rgba) return nullptr;
    auto texture = std::make_shared<Texture>();
    texture->width = rgba->w;
    texture->height = rgba->h;
    texture->path = "text:" + text;
    // A surface's pitch may be longer than its pixels, so rows are copied one by one into the
    // tightly packed texture.
    const std::size_t rowBytes = static_cast<std::size_t>(rgba->w) * 4;
    texture->rgba.resize(rowBytes * static_cast<std::size_t>(rgba->h));
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(texture->rgba.data() + rowBytes * static_cast<std::size_t>(y),
                    static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch, rowBytes);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);

    const std::size_t bytes = texture->rgba.size();
    s.lru.push_front({key, texture, bytes});
    s.index.emplace(std::move(key), s.lru.begin());
    s.bytes += bytes;
    // The newest line stays even when it alone is over the byte limit. Lines dropped here live on
    // for callers that still hold the pointer.
    while (s.lru.size() > 1 && (s.lru.size() > kCacheEntries || s.bytes > kCacheBytes)) {
        s.bytes -= s.lru.back().bytes;
        // The index entry goes first, since its key is read from the node that pop_back destroys.
        s.index.erase(s.lru.back().key);
        s.lru.pop_back();
    }
    return texture;
}

std::shared_ptr<const FontMetrics> Fonts::Metrics() { return std::make_shared<FaceMetrics>(); }

std::size_t Fonts::CachedLines() { return S().lru.size(); }

// The open faces stay; only the pictures go, and those already handed out remain valid for their
// holders.
void Fonts::ClearCache() {
    auto& s = S();
    s.lru.clear();
    s.index.clear();
    s.bytes = 0;
}

}  // namespace Engine
