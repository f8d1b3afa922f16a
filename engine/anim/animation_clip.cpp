/*
 * Builds keyframe curves, evaluates them by cubic Hermite interpolation, and gathers curves and
 * timed events into clips. The curve factories all pass their keys through one constructor, which
 * sorts them and keeps one key per time; Evaluate relies on both. A clip holds its events in time
 * order and derives its length from its contents unless a positive one is set.
 */
#include "engine/anim/animation_clip.h"

#include <algorithm>

namespace Engine {

// ---- Curves ---------------------------------------------------------------------

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
    // The stable sort keeps keys of equal time in the order given, so the last one given wins
    // below, tangents included.
    std::stable_sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    for (const Keyframe& k : keys) {
        if (!keys_.empty() && keys_.back().time == k.time) keys_.back() = k;
        else keys_.push_back(k);
    }
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Also avoids dividing by zero: both keys fall on t0 and merge into one, so the curve is v1
    // everywhere.
    if (t1 <= t0) return Constant(t0, t0, v1);
    const float slope = (v1 - v0) / (t1 - t0);
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    return AnimationCurve({{t0, value, 0, 0}, {t1, value, 0, 0}});
}

AnimationCurve AnimationCurve::Lines(std::vector<std::pair<float, float>> points) {
    // Sorted before the slopes are taken, since each slope joins neighbours in time.
    std::stable_sort(points.begin(), points.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Keyframe> keys;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const auto slope = [&](std::size_t a, std::size_t b) {
            const float dt = points[b].first - points[a].first;
            return dt > 0 ? (points[b].second - points[a].second) / dt : 0.0f;
        };
        Keyframe k{points[i].first, points[i].second, 0, 0};
        if (i > 0) k.inTangent = slope(i - 1, i);
        // The outer tangents of the first and last key stay 0; Evaluate does not read them.
        if (i + 1 < points.size()) k.outTangent = slope(i, i + 1);
        keys.push_back(k);
    }
    return AnimationCurve(std::move(keys));
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // The checks above leave time strictly between the first and last key, so next is neither
    // begin nor end and dt is above 0.
    const auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                       [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    const float dt = b.time - a.time;
    const float s = (time - a.time) / dt;
    const float s2 = s * s, s3 = s2 * s;
    // Tangents are per unit of time, hence the factor dt. With flat tangents from 0 to 10, s =
    // 0.25 gives 1.5625.
    return (2 * s3 - 3 * s2 + 1) * a.value + (s3 - 2 * s2 + s) * dt * a.outTangent + (-2 * s3 + 3 * s2) * b.value +
           (s3 - s2) * dt * b.inTangent;
}

// ---- Clips ----------------------------------------------------------------------

AnimationClip::AnimationClip(std::string name, bool loop) : name_(std::move(name)), loop_(loop) {}

float AnimationClip::Length() const {
    // A set length wins even when curves or events run past it.
    if (length_ > 0) return length_;
    float end = 0;
    for (const auto& c : curves_) end = std::max(end, c.curve.EndTime());
    for (const auto& e : events_) end = std::max(end, e.time);
    return end;
}

AnimationClip& AnimationClip::AddCurve(std::string path, AnimatedProperty property, AnimationCurve curve) {
    curves_.push_back({std::move(path), property, std::move(curve)});
    return *this;
}

AnimationClip& AnimationClip::AddEvent(float time, std::string name, std::string argument) {
    AnimationEvent e{std::max(0.0f, time), std::move(name), std::move(argument)};
    // Searching for the first later event puts a new one after those of equal time, so they keep
    // the order they were added in.
    const auto at = std::upper_bound(events_.begin(), events_.end(), e.time,
                                     [](float t, const AnimationEvent& other) { return t < other.time; });
    events_.insert(at, std::move(e));
    return *this;
}

}  // namespace Engine
