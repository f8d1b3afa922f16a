// Canvases into the draw list.
#include "engine/render/internal/collect.h"

namespace Engine::Detail {

void CollectCanvases(DrawList& /*list*/) {}

}  // namespace Engine::Detail
