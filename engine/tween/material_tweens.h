#pragma once
// Tweens of a material's colour. The tween holds the material weakly: it ends
// quietly once no renderer shares the material any more. A null material
// gives an empty handle.

#include <memory>

#include "engine/tween/tween.h"

namespace Engine {

class Material;

namespace Tweens {

Tween ColorTo(const std::shared_ptr<Material>& material, Color to, float duration);  // alpha included
Tween Fade(const std::shared_ptr<Material>& material, float alpha, float duration);  // the alpha alone

}  // namespace Tweens

}  // namespace Engine
