#pragma once
// Scalar maths for game code: constants, clamping, interpolation, angles and
// rounding, in float like the rest of the engine's maths.

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>

namespace Engine {

class Mathf {
public:
    // ---- Constants ---------------------------------------------------------
    static constexpr float PI = 3.14159265358979f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();  // smallest float above 0
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

    // ---- Clamping and interpolation ----------------------------------------
    // Lerp clamps t to [0, 1]; LerpUnclamped extrapolates. InverseLerp answers
    // 0 when a == b.
    static constexpr float Clamp(float value, float min, float max) {
        return value < min ? min : (value > max ? max : value);
    }
    static constexpr int Clamp(int value, int min, int max) {
        return value < min ? min : (value > max ? max : value);
    }
    static constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }
    static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    static constexpr float InverseLerp(float a, float b, float value) {
        return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
    }
    // Steps current towards target by at most maxDelta without overshooting.
    static float MoveTowards(float current, float target, float maxDelta) {
        if (std::fabs(target - current) <= maxDelta) return target;
        return current + Sign(target - current) * maxDelta;
    }
    // Hermite ease between from and to; t is clamped.
    static constexpr float SmoothStep(float from, float to, float t) {
        t = Clamp01(t);
        t = -2.0f * t * t * t + 3.0f * t * t;
        return to * t + from * (1.0f - t);
    }
    // |a - b| within a millionth of the larger magnitude (or a few denormals).
    static bool Approximately(float a, float b) {
        return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
    }

    // ---- Wrapping and angles -----------------------------------------------
    // Repeat wraps t into [0, length); PingPong bounces it between 0 and length.
    static float Repeat(float t, float length) {
        return Clamp(t - std::floor(t / length) * length, 0.0f, length);
    }
    static float PingPong(float t, float length) {
        t = Repeat(t, length * 2.0f);
        return length - std::fabs(t - length);
    }
    // Shortest signed difference from current to target in degrees, (-180, 180].
    static float DeltaAngle(float current, float target) {
        float delta = Repeat(target - current, 360.0f);
        if (delta > 180.0f) delta -= 360.0f;
        return delta;
    }
    // Lerp along the shortest way round; t is clamped.
    static float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

    // ---- Rounding ----------------------------------------------------------
    // Round and RoundToInt take halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
    // The ...ToInt forms saturate at the int range and answer 0 for NaN.
    static float Round(float f) {
        const float lower = std::floor(f);
        const float diff = f - lower;       // exact for floats
        if (diff > 0.5f) return lower + 1.0f;
        if (diff < 0.5f) return lower;
        return std::fmod(lower, 2.0f) == 0.0f ? lower : lower + 1.0f;
    }
    static int RoundToInt(float f) { return ToInt(Round(f)); }
    static int FloorToInt(float f) { return ToInt(std::floor(f)); }
    static int CeilToInt(float f) { return ToInt(std::ceil(f)); }
    static float Floor(float f) { return std::floor(f); }
    static float Ceil(float f) { return std::ceil(f); }
    static constexpr float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }  // 0 gives 1

    // ---- Plain functions ---------------------------------------------------
    static constexpr float Abs(float f) { return f < 0.0f ? -f : f; }
    static constexpr int Abs(int v) { return v < 0 ? -v : v; }
    static constexpr float Min(float a, float b) { return a < b ? a : b; }
    static constexpr float Max(float a, float b) { return a > b ? a : b; }
    static constexpr int Min(int a, int b) { return a < b ? a : b; }
    static constexpr int Max(int a, int b) { return a > b ? a : b; }
    // An empty list answers 0.
    static constexpr float Min(std::initializer_list<float> values) { return Fold(values, true); }
    static constexpr float Max(std::initializer_list<float> values) { return Fold(values, false); }
    static float Pow(float f, float p) { return std::pow(f, p); }
    static float Sqrt(float f) { return std::sqrt(f); }
    static float Sin(float f) { return std::sin(f); }
    static float Cos(float f) { return std::cos(f); }
    static float Tan(float f) { return std::tan(f); }
    static float Asin(float f) { return std::asin(f); }
    static float Acos(float f) { return std::acos(f); }
    static float Atan(float f) { return std::atan(f); }
    static float Atan2(float y, float x) { return std::atan2(y, x); }
    static float Exp(float f) { return std::exp(f); }
    static float Log(float f) { return std::log(f); }
    static float Log(float f, float base) { return std::log(f) / std::log(base); }
    static float Log10(float f) { return std::log10(f); }

    // ---- Powers of two -----------------------------------------------------
    // NextPowerOfTwo: the smallest power of two >= value; 0 for value <= 0 and
    // for values above 2^30 (no larger power of two fits an int).
    static constexpr int NextPowerOfTwo(int value) {
        if (value <= 0 || value > (1 << 30)) return 0;
        int p = 1;
        while (p < value) p <<= 1;
        return p;
    }
    static constexpr bool IsPowerOfTwo(int value) { return value > 0 && (value & (value - 1)) == 0; }

private:
    static int ToInt(float f) {
        if (std::isnan(f)) return 0;
        if (f >= 2147483648.0f) return std::numeric_limits<int>::max();
        if (f < -2147483648.0f) return std::numeric_limits<int>::min();
        return static_cast<int>(f);
    }
    static constexpr float Fold(std::initializer_list<float> values, bool min) {
        if (values.size() == 0) return 0.0f;
        float r = *values.begin();
        for (float v : values) r = min ? Min(r, v) : Max(r, v);
        return r;
    }
};

}  // namespace Engine
