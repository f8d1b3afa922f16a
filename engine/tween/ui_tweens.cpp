/*
 * Builds tweens over UI elements by pairing a getter and a setter with an end value or a shake or
 * punch. Each function returns an empty handle for a null element; otherwise its lambdas capture
 * the raw pointer, so SetTarget must bind the tween to that same element for it to end before the
 * pointer goes stale. Moves, colours and amounts go through To, while shakes and punches share one
 * pair of Vector3 accessors.
 */
#include "engine/tween/ui_tweens.h"

#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace Engine::Tweens {

namespace {
std::function<Vector3()> AnchoredGetter(RectTransform* r) {
    // Shakes and punches work on Vector3 values, so the 2D position is widened here and narrowed
    // again by the setter.
    return [r] { return Vector3::FromVector2(r->AnchoredPosition()); };
}
std::function<void(Vector3)> AnchoredSetter(RectTransform* r) {
    return [r](Vector3 v) { r->SetAnchoredPosition(v); };
}
}  // namespace

Tween AnchorPos(RectTransform* r, Vector2 to, float duration) {
    if (!r) return {};
    return To<Vector2>([r] { return r->AnchoredPosition(); }, [r](Vector2 v) { r->SetAnchoredPosition(v); }, to,
                       duration)
        .SetTarget(r);
}

Tween ShakeAnchorPos(RectTransform* r, float duration, Vector2 strength, int vibrato, float randomness, bool snapping,
                     bool fadeOut) {
    if (!r) return {};
    return Shake(AnchoredGetter(r), AnchoredSetter(r), duration, strength, vibrato, randomness, snapping, fadeOut, true)
        .SetTarget(r);
}

Tween ShakeAnchorPos(RectTransform* r, float duration, float strength, int vibrato, float randomness, bool snapping,
                     bool fadeOut) {
    // No null check is needed here, because the Vector2 overload makes it.
    return ShakeAnchorPos(r, duration, Vector2{strength, strength}, vibrato, randomness, snapping, fadeOut);
}

Tween PunchAnchorPos(RectTransform* r, Vector2 punch, float duration, int vibrato, float elasticity) {
    if (!r) return {};
    return Punch(AnchoredGetter(r), AnchoredSetter(r), punch, duration, vibrato, elasticity).SetTarget(r);
}

Tween ColorTo(Graphic* g, Color to, float duration) {
    if (!g) return {};
    return To<Color>([g] { return g->GetColor(); }, [g](Color c) { g->SetColor(c); }, to, duration).SetTarget(g);
}

Tween Fade(Graphic* g, float alpha, float duration) {
    if (!g) return {};
    return To<float>([g] { return g->GetColor().a; },
                     [g](float a) {
                         // The colour is read again at each step and only its alpha replaced; a
                         // copy kept from the start would write old r, g and b values over changes
                         // made meanwhile.
                         Color c = g->GetColor();
                         c.a = a;
                         g->SetColor(c);
                     },
                     alpha, duration)
        .SetTarget(g);
}

Tween Fade(CanvasGroup* group, float alpha, float duration) {
    if (!group) return {};
    return To<float>([group] { return group->Alpha(); }, [group](float a) { group->SetAlpha(a); }, alpha, duration)
        .SetTarget(group);
}

Tween FillAmount(Image* image, float to, float duration) {
    if (!image) return {};
    return To<float>([image] { return image->FillAmount(); }, [image](float v) { image->SetFillAmount(v); }, to,
                     duration)
        .SetTarget(image);
}

}  // namespace Engine::Tweens
