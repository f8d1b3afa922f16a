// Paths, shakes and punches: tweens that follow a list of points rather than
// a straight line from start to end.

#include <algorithm>
#include <cmath>

#include "engine/core/random.h"
#include "engine/math/quaternion.h"
#include "engine/tween/internal/tween_service.h"

namespace Engine {

namespace {

using Detail::SingleTween;

// A polyline with its cumulative lengths, followed at an even speed.
struct Polyline {
    std::vector<Vector3> points;
    std::vector<double> lengths;  // lengths[i]: distance from points[0] to points[i]

    void Measure() {
        lengths.assign(points.size(), 0.0);
        for (std::size_t i = 1; i < points.size(); ++i)
            lengths[i] = lengths[i - 1] + Vector3::Distance(points[i - 1], points[i]);
    }
    // The point at fraction e of the length (the last point from e = 1 on).
    Vector3 At(float e) const {
        if (points.empty()) return {};
        const double total = lengths.back();
        if (e >= 1.0f || total <= 0) return points.back();
        const double d = std::max(0.0, static_cast<double>(e) * total);
        const auto it = std::upper_bound(lengths.begin(), lengths.end(), d);
        const std::size_t i = std::min<std::size_t>(static_cast<std::size_t>(it - lengths.begin()), points.size() - 1);
        const double span = lengths[i] - lengths[i - 1];
        const float f = span > 0 ? static_cast<float>((d - lengths[i - 1]) / span) : 1.0f;
        return Vector3::LerpUnclamped(points[i - 1], points[i], f);
    }
};

Vector3 CatmullRom(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
    const float t2 = t * t;
    const float t3 = t2 * t;
    return 0.5f * (2.0f * p1 + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3);
}

// Catmull-Rom through the start value and the given points.
class PathTween final : public SingleTween {
public:
    PathTween(std::function<Vector3()> getter, std::function<void(Vector3)> setter, std::vector<Vector3> points,
              double duration, int resolution)
        : SingleTween(duration),
          getter_(std::move(getter)),
          setter_(std::move(setter)),
          waypoints_(std::move(points)),
          resolution_(std::max(1, resolution)) {}

protected:
    void Startup() override {
        if (!OwnTargetAlive() || !getter_) return;
        std::vector<Vector3> knots{getter_()};
        knots.insert(knots.end(), waypoints_.begin(), waypoints_.end());
        const std::size_t n = knots.size();
        curve_.points = {knots.front()};
        for (std::size_t i = 0; i + 1 < n; ++i) {
            // Mirrored end knots keep the curve's ends straight on.
            const Vector3 p0 = i > 0 ? knots[i - 1] : 2.0f * knots[0] - knots[1];
            const Vector3 p3 = i + 2 < n ? knots[i + 2] : 2.0f * knots[n - 1] - knots[n - 2];
            for (int k = 1; k <= resolution_; ++k)
                curve_.points.push_back(k == resolution_ ? knots[i + 1]
                                                         : CatmullRom(p0, knots[i], knots[i + 1], p3,
                                                                      static_cast<float>(k) / resolution_));
        }
        curve_.Measure();
    }
    void Apply(float e, int loop) override {
        if (!OwnTargetAlive() || !setter_ || curve_.points.empty()) return;
        setter_(curve_.At(e) + (curve_.points.back() - curve_.points.front()) * static_cast<float>(loop));
    }

private:
    std::function<Vector3()> getter_;
    std::function<void(Vector3)> setter_;
    std::vector<Vector3> waypoints_;
    int resolution_;
    Polyline curve_;
};

// Offsets from the start value, reached at even steps of time; the first and
// the last are zero, so the value ends where it began.
class OffsetTween final : public SingleTween {
public:
    OffsetTween(std::function<Vector3()> getter, std::function<void(Vector3)> setter, std::vector<Vector3> offsets,
                double duration, bool snapping)
        : SingleTween(duration, Ease::Linear),
          getter_(std::move(getter)),
          setter_(std::move(setter)),
          offsets_(std::move(offsets)),
          snapping_(snapping) {}

protected:
    void Startup() override {
        if (OwnTargetAlive() && getter_) origin_ = getter_();
    }
    void Apply(float e, int /*loop*/) override {
        if (!OwnTargetAlive() || !setter_) return;
        const float steps = static_cast<float>(offsets_.size() - 1);
        const float at = Mathf::Clamp(e, 0.0f, 1.0f) * steps;
        const std::size_t i = std::min(static_cast<std::size_t>(at), offsets_.size() - 2);
        Vector3 v = origin_ + Vector3::LerpUnclamped(offsets_[i], offsets_[i + 1], at - static_cast<float>(i));
        if (snapping_) v = {Mathf::Round(v.x), Mathf::Round(v.y), Mathf::Round(v.z)};
        setter_(e >= 1.0f ? origin_ : v);
    }

private:
    std::function<Vector3()> getter_;
    std::function<void(Vector3)> setter_;
    std::vector<Vector3> offsets_;
    bool snapping_;
    Vector3 origin_;
};

// Number of moves of a shake or punch: vibrato per second, at least two and
// at most kMaxMoves (an endless or huge setting would otherwise ask for
// unbounded memory; NaN counts as none).
int MoveCount(float duration, int vibrato) {
    constexpr float kMaxMoves = 100000;
    const float moves = static_cast<float>(std::max(0, vibrato)) * duration;
    if (!(moves > 2)) return 2;
    return static_cast<int>(std::min(moves, kMaxMoves));
}

Vector3 Direction(float degrees) {
    const float r = degrees * Mathf::Deg2Rad;
    return {std::cos(r), std::sin(r), 0};
}

}  // namespace

namespace Tweens {

Tween Path(std::function<Vector3()> getter, std::function<void(Vector3)> setter, std::vector<Vector3> points,
           float duration, int resolution) {
    return Detail::Register(
        std::make_shared<PathTween>(std::move(getter), std::move(setter), std::move(points), duration, resolution));
}

Tween Shake(std::function<Vector3()> getter, std::function<void(Vector3)> setter, float duration, Vector3 strength,
            int vibrato, float randomness, bool snapping, bool fadeOut, bool planar) {
    const int n = MoveCount(duration, vibrato);
    randomness = Mathf::Clamp(randomness, 0.0f, 180.0f);
    std::vector<Vector3> offsets{Vector3::Zero()};
    // Each move heads roughly opposite the last one, turned by up to randomness.
    float angle = Random::Range(0.0f, 360.0f);
    for (int i = 0; i < n - 1; ++i) {
        if (i > 0) angle = angle - 180.0f + Random::Range(-randomness, randomness);
        Vector3 dir = Direction(angle);
        if (!planar) dir = Quaternion::AngleAxis(Random::Range(-randomness, randomness), Vector3::Up()) * dir;
        const float fade = fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(n) : 1.0f;
        offsets.push_back(Vector3::Scale(dir, strength) * fade);
    }
    offsets.push_back(Vector3::Zero());
    return Detail::Register(
        std::make_shared<OffsetTween>(std::move(getter), std::move(setter), std::move(offsets), duration, snapping));
}

Tween Punch(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 punch, float duration,
            int vibrato, float elasticity) {
    const int n = MoveCount(duration, vibrato);
    elasticity = Mathf::Clamp01(elasticity);
    std::vector<Vector3> offsets{Vector3::Zero()};
    for (int i = 0; i < n - 1; ++i) {
        const float fade = 1.0f - static_cast<float>(i) / static_cast<float>(n);
        offsets.push_back(i % 2 == 0 ? punch * fade : punch * (-elasticity * fade));
    }
    offsets.push_back(Vector3::Zero());
    return Detail::Register(
        std::make_shared<OffsetTween>(std::move(getter), std::move(setter), std::move(offsets), duration, false));
}

}  // namespace Tweens

}  // namespace Engine
