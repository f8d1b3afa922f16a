/*
 * Breaks a text mesh's rich text into styled runs and places them around the anchor point, in font
 * pixels with y down. One pass over the parsed spans measures runs and lines, and a second sums
 * the box. Only then can a third align the lines and set the runs on their baselines, since both
 * need the finished totals.
 */
#include "engine/render/text_mesh.h"

#include <algorithm>
#include <iterator>
#include <utf8.h>

#include "engine/ui/font_metrics.h"
#include "engine/ui/text.h"

namespace Engine {

namespace {

struct Line {
    std::vector<TextMesh::Run> runs;
    float width = 0, height = 0, ascent = 0;
};

}  // namespace

TextMesh::Laid TextMesh::Layout() const {
    const FontMetrics& metrics = FontMetrics::Current();
    const int size = fontSize > 0 ? fontSize : kDefaultFontSize;
    const int tab = std::clamp(tabSize, 0, 64);
    const std::vector<Text::Span> spans = Text::ParseRichText(text, richText, color, size, fontStyle);

    // One line exists from the start, so lines.back() is valid before any newline.
    std::vector<Line> lines(1);
    for (const Text::Span& span : spans) {
        const float spanHeight = metrics.LineHeight(font, span.fontSize, span.style);
        const float spanAscent = metrics.Ascent(font, span.fontSize, span.style);
        Run* run = nullptr;
        for (char32_t c : span.text) {
            if (c == '\n') {
                lines.emplace_back();
                run = nullptr;
                continue;
            }
            Line& line = lines.back();
            // Opened at the first character after a span start or newline, so x is the width
            // already on the line.
            if (!run) {
                line.runs.push_back({{}, span.color, span.fontSize, span.style, line.width, 0, 0, spanHeight});
                run = &line.runs.back();
                line.height = std::max(line.height, spanHeight);
                line.ascent = std::max(line.ascent, spanAscent);
            }
            // A tab size of 0 leaves the run's text empty; it is dropped below, yet its height
            // still counts.
            const int copies = c == '\t' ? tab : 1;
            if (c == '\t') c = ' ';
            const float advance = metrics.Advance(font, span.fontSize, span.style, c);
            for (int k = 0; k < copies; ++k) {
                utf8::append(static_cast<std::uint32_t>(c), std::back_inserter(run->text));
                run->width += advance;
                line.width += advance;
            }
        }
    }

    // Empty lines are as tall as the text's own size.
    float boxWidth = 0, boxHeight = 0;
    for (Line& line : lines) {
        if (line.runs.empty()) {
            line.height = metrics.LineHeight(font, size, fontStyle);
            line.ascent = metrics.Ascent(font, size, fontStyle);
        }
        boxWidth = std::max(boxWidth, line.width);
        boxHeight += line.height * lineSpacing;
    }
    const float column[3] = {0, 0.5f, 1};
    Laid laid;
    // Indices of 1 put a 100 by 40 box at -50, -20.
    laid.box = {-boxWidth * column[HorizontalIndex(anchor)], -boxHeight * column[VerticalIndex(anchor)], boxWidth, boxHeight};
    const float align = alignment == TextAlignment::Left ? 0 : alignment == TextAlignment::Center ? 0.5f : 1;
    float top = laid.box.y;
    for (Line& line : lines) {
        const float left = laid.box.x + (boxWidth - line.width) * align;
        for (Run& run : line.runs) {
            if (run.text.empty()) continue;
            run.x += left;
            // Runs share a baseline: with ascents 30 and 20, the smaller one starts 10 lower.
            run.top = top + line.ascent - metrics.Ascent(font, run.fontSize, run.style);
            laid.runs.push_back(std::move(run));
        }
        top += line.height * lineSpacing;
    }
    return laid;
}

}  // namespace Engine
