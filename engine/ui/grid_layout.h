#pragma once
// Grid layouts: the active children of an element placed in rows of
// `columns` cells, each cellSize large and spacing apart, the grid centred
// across the element's width and starting `top` units below its top edge;
// the element's height then follows its rows (top + rows + bottom), so a
// scroll view's content grows with what it holds (give it a top pivot to
// keep its top edge in place). Children are laid out in sibling order with
// their anchors and pivot at the centre of their cell.
//
// The layout runs whenever the canvases follow the screen (before the
// pointer is handled and before every draw), after the content size
// fitters; Apply runs it at once.

#include "engine/core/component.h"
#include "engine/math/vector.h"

namespace Engine {

class GridLayout : public Component {
    ENGINE_COMPONENT(GridLayout, "Engine.GridLayout")

public:
    Vector2 cellSize{100, 100};
    Vector2 spacing{0, 0};
    int columns = 1;          // less than 1 counts as 1
    float top = 0;
    float bottom = 0;
    bool fitHeight = true;

    void Apply();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Engine
