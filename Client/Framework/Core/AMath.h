#pragma once
// Game maths helpers: bit masks, clamps, linear maps, random draws (plain and
// weighted), angle folding and small vector helpers.
//
// Draws use the engine's shared generator (Engine::Random).

#include <gmpxx.h>

#include <climits>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "engine/math/vector.h"

namespace Client::Framework::Core {

class AMath {
public:
    // ---- Bit masks: BITn is 1 << n; BIT31 is the sign bit; BIT32 is 1 ----------------
    static constexpr int BIT0 = 1 << 0, BIT1 = 1 << 1, BIT2 = 1 << 2, BIT3 = 1 << 3;
    static constexpr int BIT4 = 1 << 4, BIT5 = 1 << 5, BIT6 = 1 << 6, BIT7 = 1 << 7;
    static constexpr int BIT8 = 1 << 8, BIT9 = 1 << 9, BIT10 = 1 << 10, BIT11 = 1 << 11;
    static constexpr int BIT12 = 1 << 12, BIT13 = 1 << 13, BIT14 = 1 << 14, BIT15 = 1 << 15;
    static constexpr int BIT16 = 1 << 16, BIT17 = 1 << 17, BIT18 = 1 << 18, BIT19 = 1 << 19;
    static constexpr int BIT20 = 1 << 20, BIT21 = 1 << 21, BIT22 = 1 << 22, BIT23 = 1 << 23;
    static constexpr int BIT24 = 1 << 24, BIT25 = 1 << 25, BIT26 = 1 << 26, BIT27 = 1 << 27;
    static constexpr int BIT28 = 1 << 28, BIT29 = 1 << 29, BIT30 = 1 << 30, BIT31 = INT_MIN;
    static constexpr int BIT32 = 1;

    // ---- Rounding, clamps, linear map ------------------------------------------------
    // value + 0.5 above 0, value - 0.4 otherwise, in float, then truncated
    // toward zero (so -2.5 gives -2 and -2.6 gives -3). Saturates at the int
    // range; NaN gives 0.
    static int RoundToInt(float value);
    static int Range(int min, int value, int max);
    static float Range(float min, float value, float max);
    static Engine::Vector3 Range(Engine::Vector3 min, Engine::Vector3 value, Engine::Vector3 max);
    // The straight line through (x0, y0) and (x1, y1) at x; not clamped.
    static float Liner(float x, float x0, float x1, float y0, float y1);

    // ---- Random draws ------------------------------------------------------------------
    // Seeds the shared generator from the low 32 bits of DateTimeEx::Now() ticks.
    static void Srand();
    // Uniform from min to max, both included; min when max < min.
    static int Rand(int min, int max);
    // Uniform on the grid of 1/per steps from floor(per * min) / per to
    // floor(per * max) / per, both included.
    static float FRand(float min, float max, int per);
    // Weighted draw of an index; -1 when no weight is positive (or none given).
    static int Lots(std::span<const int> lots);
    // Weighted draw of a key over (key, weight) pairs in their order; the
    // first key when every weight is 0; empty for an empty list.
    template <typename T>
    static std::optional<T> LotsDictonary(const std::vector<std::pair<T, int>>& targetDict);

    // ---- Angles ------------------------------------------------------------------------
    // Remainders with the sign of the argument: of pi, and of 360 folded to <= 180.
    static float RoundPI(float rad);
    static float RoundDeg(float deg);
    // Degrees between src and dest on the x-z plane, positive when dest is to
    // the right of src.
    static float AngleY(Engine::Vector3 src, Engine::Vector3 dest);
    // AngleY((src.x, 0, -src.y), (dest.x, 0, dest.y)).
    static float Angle2DDeg(Engine::Vector2 src, Engine::Vector2 dest);

    // ---- Fixed-point power -------------------------------------------------------------
    // retPer when count <= 0; otherwise b^count * retPer / per^count in exact
    // integers (division truncated toward zero), b = trunc(per * value) in
    // float. per 0 or a non-finite per * value logs an error and gives 0.
    static mpz_class Pow(float value, int count, int per, int retPer);

    // ---- Vector helpers ----------------------------------------------------------------
    static void SetVectorX(Engine::Vector3& vec, float v) { vec.x = v; }
    static void SetVectorY(Engine::Vector3& vec, float v) { vec.y = v; }
    static void SetVectorZ(Engine::Vector3& vec, float v) { vec.z = v; }
    static void Vector3Normalize(Engine::Vector3& vec) { vec.Normalize(); }
    static float Vector3Length(Engine::Vector3 vec) { return vec.Magnitude(); }
    static void Vector3Scale(Engine::Vector3& vec, float length) { vec *= length; }
    static float Vector3Distance(Engine::Vector3 a, Engine::Vector3 b) { return Engine::Vector3::Distance(a, b); }
    static Engine::Vector2 Vector2Diff(Engine::Vector2 goal, Engine::Vector2 start) { return goal - start; }
    static float Vector2Length(Engine::Vector2 vec) { return vec.Magnitude(); }

private:
    // A weight sum as the int the draw takes: negative sums draw from 0 only.
    static int SumForDraw(std::int64_t sum) {
        return sum > INT_MAX ? INT_MAX : (sum < 0 ? 0 : static_cast<int>(sum));
    }
};

template <typename T>
std::optional<T> AMath::LotsDictonary(const std::vector<std::pair<T, int>>& targetDict) {
    if (targetDict.empty()) return std::nullopt;
    std::int64_t sum = 0;
    for (const auto& entry : targetDict) sum += entry.second;
    std::int64_t a = Rand(0, SumForDraw(sum) - 1);
    for (const auto& entry : targetDict) {
        a -= entry.second;
        if (a < 0) return entry.first;
    }
    return targetDict.front().first;
}

}  // namespace Client::Framework::Core
