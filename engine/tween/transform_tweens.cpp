/*
 * Builds tweens that drive a transform's position, rotation or scale. The functions wrap the
 * transform in a getter and a setter, hand these to a general tween (To, Path, Shake, Punch or the
 * rotation tween here) and bind the result to the transform. The getter runs when the delay has
 * passed, not at the call, so the tween starts from wherever the transform is by then. A null
 * transform gives an empty handle and registers nothing.
 */
#include "engine/tween/transform_tweens.h"

#include "engine/core/transform.h"
#include "engine/tween/internal/tween_service.h"

namespace Engine {

namespace {

class RotationTween final : public Detail::ValueTween<Vector3> {
public:
    RotationTween(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end, double duration,
                  RotateMode mode)
        : ValueTween(std::move(getter), std::move(setter), end, duration), mode_(mode) {}

protected:
    // Runs once, from Startup, when change holds end minus start. It swaps that for the shortest
    // turn per axis: from 350 to 10 the change of -340 becomes 20, and the angle runs on to 370.
    // Relative tweens and FastBeyond360 keep the plain difference, so turns of 360 degrees or more
    // survive.
    void AdjustChange(const Vector3& start, Vector3& change) override {
        if (relative || mode_ == RotateMode::FastBeyond360) return;
        for (int axis = 0; axis < 3; ++axis) change[axis] = Mathf::DeltaAngle(start[axis], start[axis] + change[axis]);
    }

private:
    RotateMode mode_;
};

// The lambdas hold a raw pointer; the tweens test their target before they call them, so a tween
// left unbound could reach a destroyed transform.
Tween Bound(Tween tween, Transform* transform) { return tween.SetTarget(transform); }

}  // namespace

namespace Tweens {

Tween Move(Transform* t, Vector3 to, float duration) {
    if (!t) return {};
    return Bound(To<Vector3>([t] { return t->Position(); }, [t](Vector3 v) { t->SetPosition(v); }, to, duration), t);
}

Tween LocalMove(Transform* t, Vector3 to, float duration) {
    if (!t) return {};
    return Bound(
        To<Vector3>([t] { return t->LocalPosition(); }, [t](Vector3 v) { t->SetLocalPosition(v); }, to, duration), t);
}

Tween Scale(Transform* t, Vector3 to, float duration) {
    if (!t) return {};
    return Bound(To<Vector3>([t] { return t->LocalScale(); }, [t](Vector3 v) { t->SetLocalScale(v); }, to, duration),
                 t);
}

Tween Scale(Transform* t, float to, float duration) { return Scale(t, Vector3{to, to, to}, duration); }

Tween Rotate(Transform* t, Vector3 eulerTo, float duration, RotateMode mode) {
    if (!t) return {};
    // The Euler angles are read back only at the start; later frames are computed from that
    // reading, so a different but equal set of angles from the transform can't disturb the run.
    return Bound(Detail::Register(std::make_shared<RotationTween>(
                     [t] { return t->EulerAngles(); }, [t](Vector3 v) { t->SetRotation(Quaternion::Euler(v)); },
                     eulerTo, duration, mode)),
                 t);
}

Tween LocalRotate(Transform* t, Vector3 eulerTo, float duration, RotateMode mode) {
    if (!t) return {};
    return Bound(Detail::Register(std::make_shared<RotationTween>(
                     [t] { return t->LocalEulerAngles(); },
                     [t](Vector3 v) { t->SetLocalRotation(Quaternion::Euler(v)); }, eulerTo, duration, mode)),
                 t);
}

Tween LocalPath(Transform* t, std::vector<Vector3> points, float duration, int resolution) {
    if (!t) return {};
    // The curve begins at the transform's own position, so points holds only what follows; an
    // empty list keeps it where it started.
    return Bound(Path([t] { return t->LocalPosition(); }, [t](Vector3 v) { t->SetLocalPosition(v); },
                      std::move(points), duration, resolution),
                 t);
}

Tween ShakePosition(Transform* t, float duration, Vector3 strength, int vibrato, float randomness, bool snapping,
                    bool fadeOut) {
    if (!t) return {};
    // The setter writes the start position plus an offset, so another move of the same transform
    // is overwritten while the shake runs. A zero in strength keeps that axis still.
    return Bound(Shake([t] { return t->LocalPosition(); }, [t](Vector3 v) { t->SetLocalPosition(v); }, duration,
                       strength, vibrato, randomness, snapping, fadeOut),
                 t);
}

Tween ShakePosition(Transform* t, float duration, float strength, int vibrato, float randomness, bool snapping,
                    bool fadeOut) {
    return ShakePosition(t, duration, Vector3{strength, strength, strength}, vibrato, randomness, snapping, fadeOut);
}

Tween ShakeScale(Transform* t, float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
    if (!t) return {};
    // Snapping is off because rounding would make the scale jump between whole numbers.
    return Bound(Shake([t] { return t->LocalScale(); }, [t](Vector3 v) { t->SetLocalScale(v); }, duration, strength,
                       vibrato, randomness, false, fadeOut),
                 t);
}

Tween ShakeScale(Transform* t, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
    return ShakeScale(t, duration, Vector3{strength, strength, strength}, vibrato, randomness, fadeOut);
}

Tween PunchPosition(Transform* t, Vector3 punch, float duration, int vibrato, float elasticity) {
    if (!t) return {};
    return Bound(Punch([t] { return t->LocalPosition(); }, [t](Vector3 v) { t->SetLocalPosition(v); }, punch,
                       duration, vibrato, elasticity),
                 t);
}

Tween PunchScale(Transform* t, Vector3 punch, float duration, int vibrato, float elasticity) {
    if (!t) return {};
    // With a duration of 0.5 and vibrato 10 there are five moves: to 1, -0.8, 0.6 and -0.4 times
    // punch, the negative ones also multiplied by elasticity, then back to the start scale.
    return Bound(
        Punch([t] { return t->LocalScale(); }, [t](Vector3 v) { t->SetLocalScale(v); }, punch, duration, vibrato,
              elasticity),
        t);
}

}  // namespace Tweens

}  // namespace Engine
