#pragma once
// Text placement and face styles shared by the UI, the GUI pass, 3D text
// meshes and the draw list.

namespace Engine {

// Where text sits in its rectangle.
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

// 0 left/upper, 1 centre/middle, 2 right/lower.
constexpr int HorizontalIndex(TextAnchor a) { return static_cast<int>(a) % 3; }
constexpr int VerticalIndex(TextAnchor a) { return static_cast<int>(a) / 3; }

}  // namespace Engine
