/*
 * Static numeric helpers that keep no state of their own; the random ones draw from the engine's
 * shared generator, so a draw also advances the sequence for its other users. FRand builds on
 * Rand, and Angle2DDeg on AngleY. RoundToInt and FRand turn floats into ints through
 * TruncateToInt, while Pow leaves floating point after its first product and finishes in GMP
 * integers.
 */
#include "Client/Framework/Core/AMath.h"

#include <fmt/format.h>

#include <cmath>

#include "Client/Framework/Core/DateTimeEx.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/math/quaternion.h"

namespace Client::Framework::Core {
namespace {

// Truncation toward zero that saturates instead of overflowing.
int TruncateToInt(float f) {
    // These checks must precede the cast, because converting NaN or an out-of-range float to int
    // is undefined. The upper bound is 2^31 since a float cannot hold INT_MAX exactly.
    if (std::isnan(f)) return 0;
    if (f >= 2147483648.0f) return INT_MAX;
    if (f <= -2147483648.0f) return INT_MIN;
    return static_cast<int>(f);
}

}  // namespace

int AMath::RoundToInt(float value) { return TruncateToInt(value > 0 ? value + 0.5f : value - 0.4f); }

int AMath::Range(int min, int value, int max) { return value < min ? min : (value > max ? max : value); }

float AMath::Range(float min, float value, float max) { return value < min ? min : (value > max ? max : value); }

// fmin and fmax ignore a NaN operand, so a NaN coordinate becomes max here, whereas the float
// overload returns NaN unchanged.
Engine::Vector3 AMath::Range(Engine::Vector3 min, Engine::Vector3 value, Engine::Vector3 max) {
    return {std::fmax(min.x, std::fmin(max.x, value.x)), std::fmax(min.y, std::fmin(max.y, value.y)),
            std::fmax(min.z, std::fmin(max.z, value.z))};
}

float AMath::Liner(float x, float x0, float x1, float y0, float y1) { return (x - x0) * ((y1 - y0) / (x1 - x0)) + y0; }

void AMath::Srand() { Engine::Random::InitState(static_cast<std::uint32_t>(DateTimeEx::Now().Ticks())); }

int AMath::Rand(int min, int max) {
    if (max < min) return min;
    // max + 1 would overflow at INT_MAX: shift the range down by one instead.
    if (max == INT_MAX) {
        // With the full int range, min - 1 below would overflow too, so the generator's raw value
        // is taken.
        if (min == INT_MIN) return static_cast<int>(Engine::Random::Generator()());
        return Engine::Random::Range(min - 1, max) + 1;
    }
    return Engine::Random::Range(min, max + 1);
}

float AMath::FRand(float min, float max, int per) {
    const auto p = static_cast<float>(per);
    // floor rather than truncation keeps negative bounds on the lower grid step: with per 10,
    // -0.25 gives -3, not -2.
    const int lo = TruncateToInt(std::floor(p * min));
    const int hi = TruncateToInt(std::floor(p * max));
    return static_cast<float>(Rand(lo, hi)) / p;
}

int AMath::Lots(std::span<const int> lots) {
    std::int64_t sum = 0;
    for (int w : lots) sum += w;
    std::int64_t a = Engine::Random::Range(0, SumForDraw(sum));
    for (std::size_t i = 0; i < lots.size(); ++i) {
        // Each weight takes its share of the drawn number: weights {2, 0, 3} draw 0 to 4, where 0
        // and 1 pick index 0 and 2 to 4 pick index 2. A zero weight cannot turn a negative, so it
        // is never picked.
        a -= lots[i];
        if (a < 0) return static_cast<int>(i);
    }
    return -1;
}

float AMath::RoundPI(float rad) { return std::fmod(rad, 3.1415927f); }

float AMath::RoundDeg(float deg) {
    const float r = std::fmod(deg, 360.0f);
    return r > 180.0f ? r - 360.0f : r;
}

float AMath::AngleY(Engine::Vector3 src, Engine::Vector3 dest) {
    const Engine::Vector3 s = Engine::Vector3{src.x, 0, src.z}.Normalized();
    const Engine::Vector3 d = Engine::Vector3{dest.x, 0, dest.z}.Normalized();
    const float angle = Engine::Vector3::Angle(s, d);
    // Angle has no sign, so the rotation that brings s onto forward is applied to d as well; the x
    // of the result then tells the side.
    const Engine::Vector3 turned = Engine::Quaternion::FromToRotation(s, Engine::Vector3::Forward()) * d;
    return turned.x >= 0 ? angle : -angle;
}

float AMath::Angle2DDeg(Engine::Vector2 src, Engine::Vector2 dest) {
    return AngleY({src.x, 0, -src.y}, {dest.x, 0, dest.y});
}

mpz_class AMath::Pow(float value, int count, int per, int retPer) {
    if (count <= 0) return retPer;
    const float product = static_cast<float>(per) * value;
    if (per == 0 || !std::isfinite(product)) {
        Engine::Log::Error(fmt::format("AMath.Pow: cannot raise {} with per {}", value, per));
        return 0;
    }
    const mpz_class b(std::trunc(static_cast<double>(product)));
    mpz_class numerator, denominator;
    mpz_pow_ui(numerator.get_mpz_t(), b.get_mpz_t(), static_cast<unsigned long>(count));
    mpz_pow_ui(denominator.get_mpz_t(), mpz_class(per).get_mpz_t(), static_cast<unsigned long>(count));
    // Multiplying before the division keeps the fraction: value 1.5, count 2, per 10, retPer 1000
    // gives 225 * 1000 / 100 = 2250, while dividing first would give 2000.
    numerator *= retPer;
    return numerator / denominator;   // truncates toward zero
}

}  // namespace Client::Framework::Core
