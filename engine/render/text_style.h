#pragma once
// Text placement and face styles, shared with the UI (TextAnchor from its
// texts, FontStyle from its font metrics), and the anchor's two axes.

#include "engine/ui/font_metrics.h"
#include "engine/ui/text.h"

namespace Engine {

// 0 left/upper, 1 centre/middle, 2 right/lower.
constexpr int HorizontalIndex(TextAnchor a) { return static_cast<int>(a) % 3; }
constexpr int VerticalIndex(TextAnchor a) { return static_cast<int>(a) / 3; }

}  // namespace Engine
