#pragma once
// The render service's fillers for one frame.

#include "engine/render/draw_list.h"

namespace Engine::Detail {

// Every visible SpriteRenderer through each camera (increasing depth), by
// sorting layer, then sorting order, then distance (farther first).
void CollectSprites(DrawList& list);
// Every canvas, in sorting order.
void CollectCanvases(DrawList& list);

}  // namespace Engine::Detail
