/*
 * Keeps one installed set of metrics for the whole program, plus a fallback that scales fixed
 * fractions by the font size and ignores font name and style.
 */
#include "engine/ui/font_metrics.h"

namespace Engine {

namespace {
struct Installed {
    std::shared_ptr<const FontMetrics> metrics = std::make_shared<FixedFontMetrics>();
    unsigned generation = 0;
};
// Built on first use, so Current never lacks metrics.
Installed& State() {
    static Installed s;
    return s;
}
}  // namespace

const FontMetrics& FontMetrics::Current() { return *State().metrics; }

// May destroy the previous metrics, so don't keep a reference from Current across this call.
void FontMetrics::SetCurrent(std::shared_ptr<const FontMetrics> metrics) {
    State().metrics = metrics ? std::move(metrics) : std::make_shared<FixedFontMetrics>();
    ++State().generation;
}

unsigned FontMetrics::Generation() { return State().generation; }

FixedFontMetrics::FixedFontMetrics(float narrowAdvance, float wideAdvance, float lineHeight, float ascent)
    : narrow_(narrowAdvance), wide_(wideAdvance), lineHeight_(lineHeight), ascent_(ascent) {}

// With the default advances at size 20, U+3042 is wide and takes 20 pixels; half-width U+FF71
// takes 10.
bool FixedFontMetrics::IsWide(char32_t c) {
    const bool halfWidthForms = c >= 0xFF61 && c <= 0xFFDC;
    return c >= 0x1100 && !halfWidthForms;
}

float FixedFontMetrics::Advance(const std::string&, int size, FontStyle, char32_t c) const {
    return static_cast<float>(size) * (IsWide(c) ? wide_ : narrow_);
}

float FixedFontMetrics::LineHeight(const std::string&, int size, FontStyle) const {
    return static_cast<float>(size) * lineHeight_;
}

float FixedFontMetrics::Ascent(const std::string&, int size, FontStyle) const { return static_cast<float>(size) * ascent_; }

}  // namespace Engine
