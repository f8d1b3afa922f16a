#pragma once
// Font metrics: how wide characters are and how tall lines are, for text
// layout. The app installs the real font's metrics (the renderer's SDL_ttf
// fonts); tests and headless runs use FixedFontMetrics.
//
// All values are in pixels at the given font size (UI units on the canvas).
// `font` is the Text's font name ("" for the default font).

#include <memory>
#include <string>

namespace Engine {

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

class FontMetrics {
public:
    virtual ~FontMetrics() = default;
    // Horizontal advance of one character (a Unicode code point).
    virtual float Advance(const std::string& font, int size, FontStyle style, char32_t character) const = 0;
    // Distance from one line's top to the next line's top (before the
    // Text's line spacing).
    virtual float LineHeight(const std::string& font, int size, FontStyle style) const = 0;
    // Distance from a line's top down to its baseline.
    virtual float Ascent(const std::string& font, int size, FontStyle style) const = 0;

    // ---- The installed metrics ----------------------------------------------
    static const FontMetrics& Current();
    static void SetCurrent(std::shared_ptr<const FontMetrics> metrics);  // null: FixedFontMetrics()
    // Changes with every SetCurrent, so layout caches can tell.
    static unsigned Generation();
};

// Every character is narrow (Latin, digits, punctuation, half-width forms)
// or wide (from U+1100 on: kana, kanji, full-width forms); the advances and
// line sizes are fractions of the font size.
class FixedFontMetrics : public FontMetrics {
public:
    explicit FixedFontMetrics(float narrowAdvance = 0.5f, float wideAdvance = 1.0f, float lineHeight = 1.0f,
                              float ascent = 0.8f);
    float Advance(const std::string& font, int size, FontStyle style, char32_t character) const override;
    float LineHeight(const std::string& font, int size, FontStyle style) const override;
    float Ascent(const std::string& font, int size, FontStyle style) const override;
    static bool IsWide(char32_t character);

private:
    float narrow_, wide_, lineHeight_, ascent_;
};

}  // namespace Engine
