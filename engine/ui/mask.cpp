/*
 * Finds the graphic that shapes a mask, treating an inactive or disabled one as absent.
 */
#include "engine/ui/mask.h"

#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"

namespace Engine {

Graphic* Mask::MaskGraphic() const {
    Graphic* g = GetComponent<Graphic>();
    return g && g->IsActiveAndEnabled() ? g : nullptr;
}

}  // namespace Engine
