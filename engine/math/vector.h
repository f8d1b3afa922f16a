/*
 * Small value types for positions, directions and grid cells, with the arithmetic and geometry
 * done on them. In the float types, Magnitude, Normalized, Distance and == are all built on
 * SqrMagnitude, so a change there reaches each of them. Arithmetic returns new values; the
 * compound operators, Normalize and the non-const index operator are what change an object in
 * place. The int types do their arithmetic in int and turn to float only for lengths and on
 * conversion. There is no shared state and no order of calls to keep, but the order of definitions
 * matters, because Vector2 and Vector3 refer to each other.
 */
#pragma once
// Vectors: Vector2, Vector3, Vector4 (float) and Vector2Int, Vector3Int.
//
// Left-handed, y up, +z forward. Plain aggregates with public members:
// Vector3{1, 2} has z = 0. Vector2 and Vector3 convert into each other
// implicitly (z dropped or 0). Float vectors compare approximately: equal when
// the squared magnitude of the difference is below 1e-10 (about 1e-5 apart);
// the int vectors compare exactly.

#include <cmath>

#include "engine/math/mathf.h"

namespace Engine {

// Declared ahead because Vector2 names Vector3 in its conversions before Vector3 is defined.
struct Vector3;

// ---- Vector2 -----------------------------------------------------------------
struct Vector2 {
    float x = 0;
    float y = 0;

    // Only declared here: the body returns a Vector3 by value and so has to wait until that type
    // is complete, below the Vector3 struct.
    constexpr operator Vector3() const;             // z = 0
    static constexpr Vector2 FromVector3(const Vector3& v);

    // Index 0 is x; any other index is y.
    constexpr float& operator[](int i) { return i == 0 ? x : y; }
    // The const form returns a copy, so a component of a const vector can be read by index but not
    // written.
    constexpr float operator[](int i) const { return i == 0 ? x : y; }

    static constexpr Vector2 Zero() { return {0, 0}; }
    static constexpr Vector2 One() { return {1, 1}; }
    static constexpr Vector2 Up() { return {0, 1}; }
    static constexpr Vector2 Down() { return {0, -1}; }
    static constexpr Vector2 Left() { return {-1, 0}; }
    static constexpr Vector2 Right() { return {1, 0}; }

    // Needs no square root, so it is the cheaper choice for comparing lengths; compare it with a
    // squared limit, as ClampMagnitude does.
    constexpr float SqrMagnitude() const { return x * x + y * y; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // A vector shorter than 1e-5 normalises to zero.
    Vector2 Normalized() const {
        const float m = Magnitude();
        // Dividing by a tiny length would blow up rounding noise, hence the cut-off. A NaN length
        // fails the > test as well and gives zero.
        return m > 1e-5f ? Vector2{x / m, y / m} : Zero();
    }
    void Normalize() { *this = Normalized(); }

    friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vector2 operator-(Vector2 a) { return {-a.x, -a.y}; }
    friend constexpr Vector2 operator*(Vector2 a, float d) { return {a.x * d, a.y * d}; }
    friend constexpr Vector2 operator*(float d, Vector2 a) { return {a.x * d, a.y * d}; }
    friend constexpr Vector2 operator/(Vector2 a, float d) { return {a.x / d, a.y / d}; }
    constexpr Vector2& operator+=(Vector2 b) { return *this = *this + b; }
    constexpr Vector2& operator-=(Vector2 b) { return *this = *this - b; }
    constexpr Vector2& operator*=(float d) { return *this = *this * d; }
    constexpr Vector2& operator/=(float d) { return *this = *this / d; }
    // Being approximate, this is not transitive: x = 0 and x = 0.8e-5 are equal, and so are 0.8e-5
    // and 1.6e-5, but 0 and 1.6e-5 are not. That makes it unfit as the equality of a hashed or
    // sorted key. A vector holding NaN is not even equal to itself.
    friend constexpr bool operator==(Vector2 a, Vector2 b) { return (a - b).SqrMagnitude() < 1e-10f; }

    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
    // Clamping t keeps the result between a and b; LerpUnclamped runs on past the ends, so from x
    // = 0 to x = 10 a t of 1.5 gives 15 there and 10 here.
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
    // Moves at most maxDistanceDelta towards target, never past it.
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
        const Vector2 d = target - current;
        const float sq = d.SqrMagnitude();
        // The sq == 0 test keeps the division below from being 0 / 0. The sign of maxDistanceDelta
        // is tested separately because squaring loses it: a negative step must not count as
        // reaching the target, it moves away from it. Returning target itself makes the arrival
        // exact, free of rounding.
        if (sq == 0 || (maxDistanceDelta >= 0 && sq <= maxDistanceDelta * maxDistanceDelta)) return target;
        // From (0, 0) to (3, 4) with a step of 2, sq is 25, the unit direction is (0.6, 0.8) and
        // the result is (1.2, 1.6).
        return current + d / std::sqrt(sq) * maxDistanceDelta;
    }
    // Unsigned angle in degrees, [0, 180]; 0 when either vector is zero.
    static float Angle(Vector2 from, Vector2 to) {
        // The product of the two lengths from a single square root, since sqrt(a² * b²) = a * b.
        const float denom = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
        if (denom < 1e-15f) return 0;
        // Rounding can push the cosine of nearly parallel vectors just outside [-1, 1], where acos
        // gives NaN, so it is clamped first. From (1, 0) to (1, 1) the cosine is 1 / 1.414 =
        // 0.707, which gives 45 degrees.
        return std::acos(Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    }
    // Positive when to lies counter-clockwise of from.
    static float SignedAngle(Vector2 from, Vector2 to) {
        // The sign comes from the z part of the cross product: from Right to Up it is 1 * 1 - 0 *
        // 0 = 1, so +90, and from Up to Right it is -1, so -90. For opposite vectors it is 0, and
        // what Mathf::Sign makes of 0 decides the sign of the 180.
        return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
    }
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    static constexpr Vector2 Min(Vector2 a, Vector2 b) { return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)}; }
    static constexpr Vector2 Max(Vector2 a, Vector2 b) { return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)}; }
    static constexpr Vector2 Reflect(Vector2 direction, Vector2 normal) {
        // The normal has to be unit length, because it enters twice: one of length 2 would change
        // the direction four times as much. With direction (1, -1) and normal (0, 1) the dot
        // product is -1 and the result is (1, 1).
        return direction - 2.0f * Dot(normal, direction) * normal;
    }
    static constexpr Vector2 Perpendicular(Vector2 v) { return {-v.y, v.x}; }  // turned 90° counter-clockwise
    static Vector2 ClampMagnitude(Vector2 v, float maxLength) {
        // Comparing squares leaves a vector within the limit untouched and saves it the square
        // root. (3, 4) limited to 2 becomes (1.2, 1.6). maxLength is meant to be 0 or more, since
        // its sign is lost in the comparison but not in the scaling.
        return v.SqrMagnitude() > maxLength * maxLength ? v.Normalized() * maxLength : v;
    }
};

// ---- Vector3 -----------------------------------------------------------------
struct Vector3 {
    float x = 0;
    float y = 0;
    float z = 0;

    // Because this conversion is implicit, a Vector3 passed where a Vector2 is expected loses z
    // without a word. Adding a Vector2 to a Vector3 does not compile, as the operators of both
    // types fit equally well; convert one side first.
    constexpr operator Vector2() const { return {x, y}; }  // z dropped
    static constexpr Vector3 FromVector2(Vector2 v) { return {v.x, v.y, 0}; }

    // Index 0 is x, 1 is y; any other index is z.
    constexpr float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    constexpr float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

    static constexpr Vector3 Zero() { return {0, 0, 0}; }
    static constexpr Vector3 One() { return {1, 1, 1}; }
    static constexpr Vector3 Up() { return {0, 1, 0}; }
    static constexpr Vector3 Down() { return {0, -1, 0}; }
    static constexpr Vector3 Left() { return {-1, 0, 0}; }
    static constexpr Vector3 Right() { return {1, 0, 0}; }
    static constexpr Vector3 Forward() { return {0, 0, 1}; }
    static constexpr Vector3 Back() { return {0, 0, -1}; }

    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // A vector shorter than 1e-5 normalises to zero.
    Vector3 Normalized() const {
        const float m = Magnitude();
        // The divisor is the full 3D length, so normalising and then dropping z does not in
        // general leave a unit Vector2.
        return m > 1e-5f ? Vector3{x / m, y / m, z / m} : Zero();
    }
    void Normalize() { *this = Normalized(); }

    friend constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend constexpr Vector3 operator-(Vector3 a) { return {-a.x, -a.y, -a.z}; }
    friend constexpr Vector3 operator*(Vector3 a, float d) { return {a.x * d, a.y * d, a.z * d}; }
    friend constexpr Vector3 operator*(float d, Vector3 a) { return {a.x * d, a.y * d, a.z * d}; }
    friend constexpr Vector3 operator/(Vector3 a, float d) { return {a.x / d, a.y / d, a.z / d}; }
    constexpr Vector3& operator+=(Vector3 b) { return *this = *this + b; }
    constexpr Vector3& operator-=(Vector3 b) { return *this = *this - b; }
    constexpr Vector3& operator*=(float d) { return *this = *this * d; }
    constexpr Vector3& operator/=(float d) { return *this = *this / d; }
    // The tolerance is absolute, not relative. Around 1000 neighbouring floats are already about
    // 6e-5 apart, so there a component differing by one float step makes the vectors unequal.
    friend constexpr bool operator==(Vector3 a, Vector3 b) { return (a - b).SqrMagnitude() < 1e-10f; }

    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Left-handed: Cross(Right, Up) == Forward.
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        // The result is perpendicular to both inputs, and its length is the product of their
        // lengths times the sine of the angle between them, so parallel or zero inputs give zero.
        // Swapping a and b flips its sign, which SignedAngle relies on.
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    // Moves at most maxDistanceDelta towards target, never past it.
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
        const Vector3 d = target - current;
        const float sq = d.SqrMagnitude();
        // As in Vector2: the first test avoids 0 / 0, and a negative step never counts as
        // arriving.
        if (sq == 0 || (maxDistanceDelta >= 0 && sq <= maxDistanceDelta * maxDistanceDelta)) return target;
        return current + d / std::sqrt(sq) * maxDistanceDelta;
    }
    // Unsigned angle in degrees, [0, 180]; 0 when either vector is zero.
    static float Angle(Vector3 from, Vector3 to) {
        const float denom = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
        // The limit is on the product of the lengths, so short vectors still get a real angle: two
        // of length 1e-5 have a product of 1e-10, well above it.
        if (denom < 1e-15f) return 0;
        return std::acos(Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    }
    // Angle signed by which side of the plane through axis Cross(from, to) lies.
    static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
        // Only the side axis points to matters, not its length. From Forward to Right the cross
        // product is Up, so about Up the angle is +90 and about Down it is -90.
        return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
    }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static constexpr Vector3 Min(Vector3 a, Vector3 b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
    }
    static constexpr Vector3 Max(Vector3 a, Vector3 b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
    }
    // Projection onto a (not necessarily unit) normal; zero for a zero normal.
    static constexpr Vector3 Project(Vector3 v, Vector3 onNormal) {
        const float sq = Dot(onNormal, onNormal);
        if (sq < 1e-30f) return Zero();
        // Dividing by the squared length cancels the length of onNormal. (3, 4, 0) onto (2, 0, 0)
        // has dot 6 and sq 4, so the factor is 1.5 and the result (3, 0, 0).
        return onNormal * (Dot(v, onNormal) / sq);
    }
    // Removes the part along the normal and keeps the rest; a zero normal removes nothing and
    // returns v. CharacterController::Move uses this to slide along a wall.
    static constexpr Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal) { return v - Project(v, planeNormal); }
    static constexpr Vector3 Reflect(Vector3 direction, Vector3 normal) {
        // Expects a unit normal, like the Vector2 form.
        return direction - 2.0f * Dot(normal, direction) * normal;
    }
    static Vector3 ClampMagnitude(Vector3 v, float maxLength) {
        return v.SqrMagnitude() > maxLength * maxLength ? v.Normalized() * maxLength : v;
    }
};

// Both bodies stand here because Vector3 is complete only now. Being constexpr they are implicitly
// inline, so several source files can include them.
constexpr Vector2::operator Vector3() const { return {x, y, 0}; }
constexpr Vector2 Vector2::FromVector3(const Vector3& v) { return {v.x, v.y}; }

// ---- Vector4 -----------------------------------------------------------------
// No implicit conversion from Vector3: a matrix times a Vector3 must say
// whether it is a point (w = 1) or a direction (w = 0).
struct Vector4 {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 0;

    static constexpr Vector4 FromVector3(Vector3 v, float w) { return {v.x, v.y, v.z, w}; }
    // Drops w without dividing by it; a point whose w is not 1 after a projection has to be
    // divided by the caller.
    constexpr Vector3 XYZ() const { return {x, y, z}; }

    // Index 0..2 are x, y, z; any other index is w.
    constexpr float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
    constexpr float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }

    static constexpr Vector4 Zero() { return {0, 0, 0, 0}; }
    static constexpr Vector4 One() { return {1, 1, 1, 1}; }

    constexpr float SqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    Vector4 Normalized() const {
        const float m = Magnitude();
        // w counts towards the length and is scaled too, so this is not the same as normalising
        // the xyz part.
        return m > 1e-5f ? Vector4{x / m, y / m, z / m, w / m} : Zero();
    }
    void Normalize() { *this = Normalized(); }

    friend constexpr Vector4 operator+(Vector4 a, Vector4 b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
    friend constexpr Vector4 operator-(Vector4 a, Vector4 b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
    friend constexpr Vector4 operator-(Vector4 a) { return {-a.x, -a.y, -a.z, -a.w}; }
    friend constexpr Vector4 operator*(Vector4 a, float d) { return {a.x * d, a.y * d, a.z * d, a.w * d}; }
    friend constexpr Vector4 operator*(float d, Vector4 a) { return a * d; }
    friend constexpr Vector4 operator/(Vector4 a, float d) { return {a.x / d, a.y / d, a.z / d, a.w / d}; }
    constexpr Vector4& operator+=(Vector4 b) { return *this = *this + b; }
    constexpr Vector4& operator-=(Vector4 b) { return *this = *this - b; }
    constexpr Vector4& operator*=(float d) { return *this = *this * d; }
    constexpr Vector4& operator/=(float d) { return *this = *this / d; }
    friend constexpr bool operator==(Vector4 a, Vector4 b) { return (a - b).SqrMagnitude() < 1e-10f; }

    static constexpr float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static float Distance(Vector4 a, Vector4 b) { return (a - b).Magnitude(); }
    static constexpr Vector4 Lerp(Vector4 a, Vector4 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static constexpr Vector4 LerpUnclamped(Vector4 a, Vector4 b, float t) { return a + (b - a) * t; }
    static constexpr Vector4 Scale(Vector4 a, Vector4 b) { return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w}; }
};

// ---- Vector2Int, Vector3Int ------------------------------------------------------
// Exact comparison; convert implicitly to the float vectors.
struct Vector2Int {
    int x = 0;
    int y = 0;

    // Exact up to 16777216 (2^24) in size; beyond that a float cannot hold every int, and 16777217
    // becomes 16777216. Mixing with a Vector2 in a sum or comparison goes through here, so such a
    // comparison is approximate.
    constexpr operator Vector2() const { return {static_cast<float>(x), static_cast<float>(y)}; }
    constexpr int& operator[](int i) { return i == 0 ? x : y; }
    constexpr int operator[](int i) const { return i == 0 ? x : y; }

    static constexpr Vector2Int Zero() { return {0, 0}; }
    static constexpr Vector2Int One() { return {1, 1}; }
    static constexpr Vector2Int Up() { return {0, 1}; }
    static constexpr Vector2Int Down() { return {0, -1}; }
    static constexpr Vector2Int Left() { return {-1, 0}; }
    static constexpr Vector2Int Right() { return {1, 0}; }

    // Computed in int, so the sum has to fit: with both components at 32767 it just does, at 32768
    // it does not. Magnitude and Distance go through this and share the limit.
    constexpr int SqrMagnitude() const { return x * x + y * y; }
    float Magnitude() const { return std::sqrt(static_cast<float>(SqrMagnitude())); }

    friend constexpr Vector2Int operator+(Vector2Int a, Vector2Int b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2Int operator-(Vector2Int a, Vector2Int b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vector2Int operator-(Vector2Int a) { return {-a.x, -a.y}; }
    // The factor is an int, and a float argument is truncated before the product: (3, 4) * 1.5f
    // gives (3, 4).
    friend constexpr Vector2Int operator*(Vector2Int a, int d) { return {a.x * d, a.y * d}; }
    friend constexpr Vector2Int operator*(int d, Vector2Int a) { return {a.x * d, a.y * d}; }
    constexpr Vector2Int& operator+=(Vector2Int b) { return *this = *this + b; }
    constexpr Vector2Int& operator-=(Vector2Int b) { return *this = *this - b; }
    constexpr Vector2Int& operator*=(int d) { return *this = *this * d; }
    friend constexpr bool operator==(Vector2Int a, Vector2Int b) = default;

    static constexpr Vector2Int Scale(Vector2Int a, Vector2Int b) { return {a.x * b.x, a.y * b.y}; }
    static constexpr Vector2Int Min(Vector2Int a, Vector2Int b) { return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)}; }
    static constexpr Vector2Int Max(Vector2Int a, Vector2Int b) { return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)}; }
    static float Distance(Vector2Int a, Vector2Int b) { return (a - b).Magnitude(); }
    // A Vector3 can be passed here as well; it converts implicitly and loses z.
    static Vector2Int RoundToInt(Vector2 v) { return {Mathf::RoundToInt(v.x), Mathf::RoundToInt(v.y)}; }
    static Vector2Int FloorToInt(Vector2 v) { return {Mathf::FloorToInt(v.x), Mathf::FloorToInt(v.y)}; }
};

struct Vector3Int {
    int x = 0;
    int y = 0;
    int z = 0;

    // Goes to Vector3 only; there is no direct conversion between the two int types.
    constexpr operator Vector3() const {
        return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
    }
    constexpr int& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    constexpr int operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

    static constexpr Vector3Int Zero() { return {0, 0, 0}; }
    static constexpr Vector3Int One() { return {1, 1, 1}; }
    static constexpr Vector3Int Up() { return {0, 1, 0}; }
    static constexpr Vector3Int Down() { return {0, -1, 0}; }
    static constexpr Vector3Int Left() { return {-1, 0, 0}; }
    static constexpr Vector3Int Right() { return {1, 0, 0}; }
    static constexpr Vector3Int Forward() { return {0, 0, 1}; }
    static constexpr Vector3Int Back() { return {0, 0, -1}; }

    // Three squares share the int range here, so with all components equal the largest size that
    // fits is 26754.
    constexpr int SqrMagnitude() const { return x * x + y * y + z * z; }
    float Magnitude() const { return std::sqrt(static_cast<float>(SqrMagnitude())); }

    friend constexpr Vector3Int operator+(Vector3Int a, Vector3Int b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr Vector3Int operator-(Vector3Int a, Vector3Int b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend constexpr Vector3Int operator-(Vector3Int a) { return {-a.x, -a.y, -a.z}; }
    friend constexpr Vector3Int operator*(Vector3Int a, int d) { return {a.x * d, a.y * d, a.z * d}; }
    friend constexpr Vector3Int operator*(int d, Vector3Int a) { return {a.x * d, a.y * d, a.z * d}; }
    constexpr Vector3Int& operator+=(Vector3Int b) { return *this = *this + b; }
    constexpr Vector3Int& operator-=(Vector3Int b) { return *this = *this - b; }
    constexpr Vector3Int& operator*=(int d) { return *this = *this * d; }
    friend constexpr bool operator==(Vector3Int a, Vector3Int b) = default;

    static constexpr Vector3Int Scale(Vector3Int a, Vector3Int b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static constexpr Vector3Int Min(Vector3Int a, Vector3Int b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
    }
    static constexpr Vector3Int Max(Vector3Int a, Vector3Int b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
    }
    // The difference is taken in int and only its squared length becomes a float: from (0, 0, 0)
    // to (1, 2, 2) that is 9, so the distance is 3.
    static float Distance(Vector3Int a, Vector3Int b) { return (a - b).Magnitude(); }
    static Vector3Int RoundToInt(Vector3 v) {
        return {Mathf::RoundToInt(v.x), Mathf::RoundToInt(v.y), Mathf::RoundToInt(v.z)};
    }
    static Vector3Int FloorToInt(Vector3 v) {
        return {Mathf::FloorToInt(v.x), Mathf::FloorToInt(v.y), Mathf::FloorToInt(v.z)};
    }
};

}  // namespace Engine
