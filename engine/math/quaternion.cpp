/*
 * Makes rotations from axes, angles and directions, blends between them and reads them back as
 * Euler angles. Two facts shape the code: a quaternion stores half the turn angle, and q and -q
 * are the same rotation, so blending and comparing must cope with either sign. Input with no
 * usable direction or length gives the identity instead of a division by zero. Several steps run
 * in double and narrow to float for the result.
 */
#include "engine/math/quaternion.h"

#include <cmath>

namespace Engine {
namespace {

constexpr double kPi = 3.14159265358979323846;

// A rotation from the columns of an orthonormal basis (right, up, forward).
Quaternion FromBasis(Vector3 r, Vector3 u, Vector3 f) {
    const double m00 = r.x, m10 = r.y, m20 = r.z;
    const double m01 = u.x, m11 = u.y, m21 = u.z;
    const double m02 = f.x, m12 = f.y, m22 = f.z;
    const double trace = m00 + m11 + m22;
    double x, y, z, w;
    // Each branch takes its square root from a component that is well away from zero, since the
    // other three are divided by it; s is four times that component. A half turn about y has
    // diagonal -1, 1, -1 and trace -1, so the third branch runs with s = 4 and gives y = 1, w = 0.
    if (trace > 0) {
        const double s = std::sqrt(trace + 1.0) * 2.0;
        w = 0.25 * s;
        x = (m21 - m12) / s;
        y = (m02 - m20) / s;
        z = (m10 - m01) / s;
    } else if (m00 > m11 && m00 > m22) {
        const double s = std::sqrt(1.0 + m00 - m11 - m22) * 2.0;
        w = (m21 - m12) / s;
        x = 0.25 * s;
        y = (m01 + m10) / s;
        z = (m02 + m20) / s;
    } else if (m11 > m22) {
        const double s = std::sqrt(1.0 + m11 - m00 - m22) * 2.0;
        w = (m02 - m20) / s;
        x = (m01 + m10) / s;
        y = 0.25 * s;
        z = (m12 + m21) / s;
    } else {
        const double s = std::sqrt(1.0 + m22 - m00 - m11) * 2.0;
        w = (m10 - m01) / s;
        x = (m02 + m20) / s;
        y = (m12 + m21) / s;
        z = 0.25 * s;
    }
    return Quaternion{static_cast<float>(x), static_cast<float>(y), static_cast<float>(z), static_cast<float>(w)}
        .Normalized();
}

// Degrees in [0, 360), with values that round up to 360 folded to 0.
float WrapDegrees(double radians) {
    // fmod keeps the sign of its input, so -90 stays -90 and needs the added 360 to become 270.
    double d = std::fmod(radians * 180.0 / kPi, 360.0);
    if (d < 0) d += 360.0;
    const auto f = static_cast<float>(d);
    // A tiny negative angle plus 360 can round up to 360 as a float. The zero test also turns -0
    // into plain 0.
    return (f >= 360.0f || f == 0.0f) ? 0.0f : f;
}

// The same rotation with the opposite sign, used to bring two quaternions onto the same side
// before blending.
Quaternion Negated(Quaternion q) { return {-q.x, -q.y, -q.z, -q.w}; }

}  // namespace

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    const Vector3 n = axis.Normalized();
    if (n == Vector3::Zero()) return Identity();
    // Dividing by 360 rather than 180 halves the angle: 90 degrees about y gives y = w = 0.7071.
    const double half = degrees * kPi / 360.0;
    const auto s = static_cast<float>(std::sin(half));
    return {n.x * s, n.y * s, n.z * s, static_cast<float>(std::cos(half))};
}

// Turns about z first, then x, then y. EulerAngles assumes this same order, so the two must change
// together.
Quaternion Quaternion::Euler(float x, float y, float z) {
    return AngleAxis(y, Vector3::Up()) * AngleAxis(x, Vector3::Right()) * AngleAxis(z, Vector3::Forward());
}

Vector3 Quaternion::EulerAngles() const {
    const Quaternion q = Normalized();
    const double qx = q.x, qy = q.y, qz = q.z, qw = q.w;
    // Entries of the rotation matrix R = Ry * Rx * Rz that the angles come from.
    const double r12 = 2 * (qy * qz - qx * qw);
    const double r02 = 2 * (qx * qz + qy * qw);
    const double r22 = 1 - 2 * (qx * qx + qy * qy);
    const double r10 = 2 * (qx * qy + qz * qw);
    const double r11 = 1 - 2 * (qx * qx + qz * qz);
    const double r00 = 1 - 2 * (qy * qy + qz * qz);
    const double r20 = 2 * (qx * qz - qy * qw);
    // Rounding can push the sine slightly past 1, where asin would give NaN. Since asin covers
    // only -90 to 90, other x angles come back in an equivalent form: Euler(100, 0, 0) reads as
    // about (80, 180, 180).
    const double sinX = std::fmax(-1.0, std::fmin(1.0, -r12));
    // Reached within about 0.08 degrees of straight up or down, where r02 and r22 are too close to
    // 0 to give y. Euler(90, 30, 10) reads back as about (90, 20, 0).
    if (std::fabs(sinX) > 0.999999) {
        // Gimbal lock: y and z turn about the same axis, so put it all in y.
        return {WrapDegrees(std::asin(sinX)), WrapDegrees(std::atan2(-r20, r00)), 0.0f};
    }
    return {WrapDegrees(std::asin(sinX)), WrapDegrees(std::atan2(r02, r22)), WrapDegrees(std::atan2(r10, r11))};
}

Quaternion Quaternion::Normalized() const {
    const float mag = std::sqrt(Dot(*this, *this));
    if (mag < 1e-6f) return Identity();
    return {x / mag, y / mag, z / mag, w / mag};
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    const Vector3 f = from.Normalized();
    const Vector3 t = to.Normalized();
    if (f == Vector3::Zero() || t == Vector3::Zero()) return Identity();
    const float d = Vector3::Dot(f, t);
    if (d >= 1.0f - 1e-6f) return Identity();
    if (d <= -1.0f + 1e-6f) {
        // Opposite: turn half way round an axis perpendicular to from, made
        // from the world axis along which from is shortest (ties go to the
        // later axis). So Down -> Up turns about x and leaves x alone, and
        // Right -> Left turns about y.
        const float ax = std::fabs(f.x), ay = std::fabs(f.y), az = std::fabs(f.z);
        const Vector3 e = ax < ay ? (ax < az ? Vector3::Right() : Vector3::Forward())
                                  : (ay < az ? Vector3::Up() : Vector3::Forward());
        const Vector3 axis = Vector3::Cross(e, f).Normalized();
        // w = 0 is the cosine of 90 degrees, half of the half turn.
        return {axis.x, axis.y, axis.z, 0.0f};
    }
    const Vector3 c = Vector3::Cross(f, t);
    // s is twice the cosine of half the angle, so the cross product over s has the sine of the
    // half angle as its length, with no trigonometry. At a right angle d = 0, s = 1.414 and w =
    // 0.7071. Near d = -1 s would vanish, hence the branch above.
    const float s = std::sqrt((1.0f + d) * 2.0f);
    return Quaternion{c.x / s, c.y / s, c.z / s, s * 0.5f}.Normalized();
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    const Vector3 f = forward.Normalized();
    if (f == Vector3::Zero()) return Identity();
    const Vector3 r = Vector3::Cross(up.Normalized(), f);
    // up is parallel to forward and cannot fix the roll, so take the direct turn from +z.
    if (r.SqrMagnitude() < 1e-10f) return FromToRotation(Vector3::Forward(), f);
    const Vector3 right = r.Normalized();
    // The second cross product rebuilds up at right angles to the other two, so the up passed in
    // need only be roughly upright.
    return FromBasis(right, Vector3::Cross(f, right), f);
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    a.Normalize();
    b.Normalize();
    double d = Dot(a, b);
    // A negative dot product means the blend would go the long way round; flipping b takes the
    // short way to the same rotation.
    if (d < 0) {
        b = Negated(b);
        d = -d;
    }
    double wa, wb;
    if (d > 0.9995) {
        // Nearly the same rotation: sin(theta) is too small to divide by.
        wa = 1.0 - t;
        wb = t;
    } else {
        const double theta = std::acos(d);
        const double s = std::sin(theta);
        wa = std::sin((1.0 - t) * theta) / s;
        wb = std::sin(t * theta) / s;
    }
    return Quaternion{static_cast<float>(wa * a.x + wb * b.x), static_cast<float>(wa * a.y + wb * b.y),
                      static_cast<float>(wa * a.z + wb * b.z), static_cast<float>(wa * a.w + wb * b.w)}
        .Normalized();
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(Quaternion a, Quaternion b, float t) {
    // Blends in a straight line and then normalises: the path is Slerp's, but the turning speed
    // varies along it. Unlike there, the inputs are not normalised first.
    if (Dot(a, b) < 0) b = Negated(b);
    return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
        .Normalized();
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    // Avoids dividing by zero and lands exactly on to. Otherwise the cap at 1 prevents overshoot:
    // 30 degrees of a 90 degree gap gives t = 1/3, while a negative step turns away from to.
    if (angle == 0.0f) return to;
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

Quaternion Quaternion::Inverse(Quaternion q) {
    const float n = Dot(q, q);
    if (n < 1e-12f) return Identity();
    // Dividing by the squared length makes this a true inverse for quaternions that are not unit
    // length too.
    return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // The absolute value treats q and -q as equal, which limits the answer to 0 to 180 degrees;
    // the cap at 1 keeps acos in its domain. Differences below about 0.16 degrees count as 0,
    // which RotateTowards uses to finish.
    const float d = Mathf::Min(std::fabs(Dot(a.Normalized(), b.Normalized())), 1.0f);
    return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

// Meant for unit quaternions, as nothing is normalised here: a zero quaternion does not even equal
// itself.
bool operator==(Quaternion a, Quaternion b) { return std::fabs(Quaternion::Dot(a, b)) > 1.0f - 1e-6f; }

}  // namespace Engine
