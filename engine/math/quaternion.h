#pragma once
// Rotations as unit quaternions.
//
// Left-handed, y up, +z forward. Euler angles are in degrees and apply z
// first, then x, then y: Euler(x, y, z) == AngleAxis(y, Up) * AngleAxis(x,
// Right) * AngleAxis(z, Forward). a * b rotates by b first, then by a.

#include "engine/math/vector.h"

namespace Engine {

struct Quaternion {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 1;

    static constexpr Quaternion Identity() { return {0, 0, 0, 1}; }

    // ---- Construction --------------------------------------------------------
    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(Vector3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    // A zero axis gives the identity; the axis need not be unit length.
    static Quaternion AngleAxis(float degrees, Vector3 axis);
    // Turns +z to forward with +y as close to up as possible. A zero forward
    // gives the identity; an up parallel to forward is replaced by the
    // shortest turn from +z to forward.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());
    // The shortest turn from one direction to another. Opposite directions
    // turn 180 degrees about Cross(e, from), e being the world axis along
    // which from is shortest: Down -> Up and Up -> Down keep x, Right -> Left
    // keeps y, Forward -> Back keeps x. Zero vectors give the identity.
    static Quaternion FromToRotation(Vector3 from, Vector3 to);

    // ---- Reading -------------------------------------------------------------
    // Euler angles in degrees, each in [0, 360), such that Euler(EulerAngles())
    // is the same rotation. Near x = ±90 the z part is folded into y.
    Vector3 EulerAngles() const;
    // Unit length; a (near) zero quaternion normalises to the identity.
    Quaternion Normalized() const;
    void Normalize() { *this = Normalized(); }

    // ---- Interpolation -------------------------------------------------------
    // All take the shorter way round. Slerp and Lerp clamp t to [0, 1].
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);           // normalised linear
    static Quaternion LerpUnclamped(Quaternion a, Quaternion b, float t);
    // Turns from towards to by at most maxDegreesDelta, never past it.
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);

    // ---- Relations -----------------------------------------------------------
    static Quaternion Inverse(Quaternion q);
    static constexpr float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static float Angle(Quaternion a, Quaternion b);   // degrees between the rotations, [0, 180]

    friend constexpr Quaternion operator*(Quaternion a, Quaternion b) {
        return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
                a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
                a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x,
                a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
    }
    friend constexpr Vector3 operator*(Quaternion q, Vector3 v) {
        // v + 2w(u x v) + 2u x (u x v), with u the vector part.
        const Vector3 u{q.x, q.y, q.z};
        const Vector3 t = 2.0f * Vector3::Cross(u, v);
        return v + q.w * t + Vector3::Cross(u, t);
    }
    Quaternion& operator*=(Quaternion b) { return *this = *this * b; }
    // Same rotation: q and -q are equal.
    friend bool operator==(Quaternion a, Quaternion b);
};

}  // namespace Engine
