#include "engine/tween/material_tweens.h"

#include "engine/render/material.h"
#include "engine/tween/internal/tween_core.h"

namespace Engine::Tweens {

namespace {
// The getter and setter use a raw pointer: the core checks its weak hold on
// the material before every use, so they never run once it is gone.
Tween Held(Tween tween, const std::shared_ptr<Material>& material) {
    if (auto core = tween.Lock()) {
        core->held = material;
        core->heldBound = true;
    }
    return tween;
}
}  // namespace

Tween ColorTo(const std::shared_ptr<Material>& material, Color to, float duration) {
    if (!material) return {};
    Material* m = material.get();
    return Held(To<Color>([m] { return m->Color(); }, [m](Color c) { m->SetColor(c); }, to, duration), material);
}

Tween Fade(const std::shared_ptr<Material>& material, float alpha, float duration) {
    if (!material) return {};
    Material* m = material.get();
    return Held(To<float>([m] { return m->Color().a; },
                          [m](float a) {
                              Color c = m->Color();
                              c.a = a;
                              m->SetColor(c);
                          },
                          alpha, duration),
                material);
}

}  // namespace Engine::Tweens
