#pragma once
// Tweens of UI elements: anchored positions (moves, shakes, punches),
// colours and alphas of graphics (images, raw images, texts) and canvas
// groups, and image fill amounts. Each is bound to its element (it ends
// quietly once the element's object is destroyed) and reads its start from
// the element when it starts. A null element gives an empty handle.

#include "engine/tween/tween.h"

namespace Engine {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;

namespace Tweens {

Tween AnchorPos(RectTransform* rect, Vector2 to, float duration);
// Shakes and punches of the anchored position (see Tweens::Shake and
// Tweens::Punch); a float strength shakes both axes by that much.
Tween ShakeAnchorPos(RectTransform* rect, float duration, Vector2 strength, int vibrato = 10, float randomness = 90,
                     bool snapping = false, bool fadeOut = true);
Tween ShakeAnchorPos(RectTransform* rect, float duration, float strength = 100, int vibrato = 10,
                     float randomness = 90, bool snapping = false, bool fadeOut = true);
Tween PunchAnchorPos(RectTransform* rect, Vector2 punch, float duration, int vibrato = 10, float elasticity = 1);

// The whole colour, alpha included.
Tween ColorTo(Graphic* graphic, Color to, float duration);
// The alpha alone: the colour's other channels are read at each step, so a
// colour tween on them may run at the same time.
Tween Fade(Graphic* graphic, float alpha, float duration);
Tween Fade(CanvasGroup* group, float alpha, float duration);
Tween FillAmount(Image* image, float to, float duration);

}  // namespace Tweens

}  // namespace Engine
