/*
 * Computes the easing curves and picks one by its enumeration value. The Out and InOut forms
 * mirror the matching In form about the middle of the run, and a table indexed by the enumeration
 * serves the two lookups at the end. Evaluate clamps t before it calls a curve; a pointer taken
 * from EaseFunctionOf gets t as given, so its caller keeps the range.
 */
#include "engine/tween/ease.h"

#include <array>
#include <cmath>

#include "engine/math/mathf.h"

namespace Engine {

namespace {

constexpr float kBack = 1.70158f;           // overshoot of the back eases (about 10%)
constexpr float kBackInOut = kBack * 1.525f;
constexpr float kElasticPeriod = 0.3f;      // one wobble per 0.3 of the run

float Linear(float t) { return t; }

float InQuad(float t) { return t * t; }
float OutQuad(float t) { return t * (2.0f - t); }
float InOutQuad(float t) { return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t); }

float InCubic(float t) { return t * t * t; }
float OutCubic(float t) {
    const float u = 1.0f - t;
    return 1.0f - u * u * u;
}
float InOutCubic(float t) {
    if (t < 0.5f) return 4.0f * t * t * t;
    const float u = 1.0f - t;
    return 1.0f - 4.0f * u * u * u;
}

// Dips below 0 before it rises: at t = 0.5 it gives 0.25 * (1.351 - 1.702), about -0.088.
float InBack(float t) { return t * t * ((kBack + 1.0f) * t - kBack); }
float OutBack(float t) { return 1.0f - InBack(1.0f - t); }
float InOutBack(float t) {
    if (t < 0.5f) {
        const float u = 2.0f * t;
        return 0.5f * u * u * ((kBackInOut + 1.0f) * u - kBackInOut);
    }
    // u runs from -1 to 0 here, so the halves meet: at t = 0.5 the sum is -1 + 2, which gives 0.5.
    const float u = 2.0f * t - 2.0f;
    return 0.5f * (u * u * ((kBackInOut + 1.0f) * u + kBackInOut) + 2.0f);
}

// The elastic eases are exact only at the ends, so those are pinned.
float InElastic(float t) {
    if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
    // A quarter period of shift puts a crest of the wave at t = 1; at t = 0 the formula alone
    // would leave about -0.0005.
    const float s = kElasticPeriod / 4.0f;
    return -std::pow(2.0f, 10.0f * (t - 1.0f)) * std::sin((t - 1.0f - s) * (2.0f * Mathf::PI) / kElasticPeriod);
}
float OutElastic(float t) {
    if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
    return 1.0f - InElastic(1.0f - t);
}
float InOutElastic(float t) {
    if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
    return t < 0.5f ? 0.5f * InElastic(2.0f * t) : 0.5f + 0.5f * OutElastic(2.0f * t - 1.0f);
}

// In the order of the enumeration.
constexpr std::array<EaseFunction, 13> kTable = {
    Linear,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
};

}  // namespace

EaseFunction EaseFunctionOf(Ease ease) {
    // A negative value turns into a huge index, so one comparison covers both ends.
    const auto index = static_cast<std::size_t>(ease);
    return index < kTable.size() ? kTable[index] : Linear;
}

float Evaluate(Ease ease, float t) {
    if (!(t > 0.0f)) return 0.0f;  // NaN too
    if (t >= 1.0f) return 1.0f;
    return EaseFunctionOf(ease)(t);
}

}  // namespace Engine
