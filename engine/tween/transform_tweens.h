#pragma once
// Tweens of a transform: moves, scales, rotations, local paths, shakes and
// punches. Each is bound to the transform (it ends quietly once the
// transform's object is destroyed) and reads its start from the transform
// when it starts. A null transform gives an empty handle.

#include <vector>

#include "engine/tween/tween.h"

namespace Engine {

class Transform;

// How a rotation tween turns to its end angles (Euler degrees).
enum class RotateMode {
    Fast,           // each axis the shortest way round (never more than 180 degrees)
    FastBeyond360,  // each axis by the plain difference of the angles, so 360 is a full turn
};

namespace Tweens {

Tween Move(Transform* transform, Vector3 to, float duration);        // world position
Tween LocalMove(Transform* transform, Vector3 to, float duration);
Tween Scale(Transform* transform, Vector3 to, float duration);       // local scale
Tween Scale(Transform* transform, float to, float duration);         // uniform
// SetRelative makes `to` an offset from the start angles, turned in full.
Tween Rotate(Transform* transform, Vector3 eulerTo, float duration, RotateMode mode = RotateMode::Fast);
Tween LocalRotate(Transform* transform, Vector3 eulerTo, float duration, RotateMode mode = RotateMode::Fast);
// From the local position at the start through points (in the parent's space).
Tween LocalPath(Transform* transform, std::vector<Vector3> points, float duration, int resolution = 10);

// Shakes and punches of the local position or scale (see Tweens::Shake and
// Tweens::Punch); a float strength shakes every axis by that much.
Tween ShakePosition(Transform* transform, float duration, Vector3 strength, int vibrato = 10, float randomness = 90,
                    bool snapping = false, bool fadeOut = true);
Tween ShakePosition(Transform* transform, float duration, float strength = 1, int vibrato = 10,
                    float randomness = 90, bool snapping = false, bool fadeOut = true);
Tween ShakeScale(Transform* transform, float duration, Vector3 strength, int vibrato = 10, float randomness = 90,
                 bool fadeOut = true);
Tween ShakeScale(Transform* transform, float duration, float strength = 1, int vibrato = 10, float randomness = 90,
                 bool fadeOut = true);
Tween PunchPosition(Transform* transform, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);
Tween PunchScale(Transform* transform, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);

}  // namespace Tweens

}  // namespace Engine
