#pragma once
// The game's font: one face at a time, found through fontconfig and
// measured and rendered with SDL_ttf. Sizes are pixels. No window is needed.
//
// The face follows the text language (SetLanguage): fontconfig's sans-serif
// faces for ja, ko, zh-cn or zh-tw are tried in its order, and the first that
// holds the kana and a sample of that language's own characters is taken
// (with its index inside a collection file). Japanese, and every language
// without a face of its own, uses the Japanese face; so does a language whose
// face is missing, with one log line. When not even a Japanese face with the
// kana exists, the error is logged once, widths and heights are 0 and
// nothing is rendered. Main thread only.

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/application.h"
#include "engine/render/draw_list.h"
#include "engine/render/text_style.h"
#include "engine/resources/sprite.h"
#include "engine/ui/font_metrics.h"

namespace Engine {

struct WrappedLine {
    std::string text;
    float width = 0;     // pixels
};

// A run broken into lines at one pixel size.
struct WrappedText {
    std::vector<WrappedLine> lines;
    float lineHeight = 0;     // baseline to baseline, line spacing applied
    float width = 0;          // the widest line
    float height = 0;         // lines x lineHeight
};

class Fonts {
public:
    // ---- The face ---------------------------------------------------------
    // Found on first use; an empty path when there is none.
    static const std::filesystem::path& FontPath();
    static int FontIndex();   // the face's index inside its file (0 for a single-face file)
    // Uses this file's face instead (empty: search again). Clears the caches.
    static void SetFontPath(const std::filesystem::path& file, int index = 0);
    // Picks the face for the language (Japanese at first). A change of face
    // clears the caches and, when this face's metrics are the UI's, tells
    // the UI to lay its texts out again.
    static void SetLanguage(SystemLanguage language);
    static SystemLanguage Language();
    static bool Available() { return !FontPath().empty(); }
    // Whether the face holds every character of the UTF-8 text.
    static bool HasGlyphs(std::string_view utf8);

    // ---- Measuring --------------------------------------------------------
    static float TextWidth(std::string_view utf8, int pixelSize, FontStyle style = FontStyle::Normal);
    static float LineHeight(int pixelSize);
    static float Ascent(int pixelSize);    // a line's top down to its baseline
    // One character's advance; kerning is off, so a line is as wide as the
    // sum of its characters' advances.
    static float Advance(char32_t character, int pixelSize, FontStyle style = FontStyle::Normal);
    // Lines of a run in a width (the width matters only with wrap). An empty
    // text gives no lines.
    static WrappedText Layout(const TextBlock& run, float width);

    // ---- Rendering --------------------------------------------------------
    // One line, white with the glyphs' coverage in alpha, its top at the
    // line's top (Ascent above the baseline), as wide as its TextWidth. Null for an empty
    // text or without a face. The textures are cached by (text, size, style);
    // the least recently used go first once the cache is full.
    static std::shared_ptr<const Texture> RenderLine(std::string_view utf8, int pixelSize, FontStyle style = FontStyle::Normal);
    static std::size_t CachedLines();
    static void ClearCache();

    // ---- For the UI ---------------------------------------------------------
    // This face's metrics for the UI's text layout (every font name maps to
    // the one face); install with FontMetrics::SetCurrent.
    static std::shared_ptr<const FontMetrics> Metrics();
};

}  // namespace Engine
