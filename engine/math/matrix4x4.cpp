/*
 * Builds transform and projection matrices, inverts them and applies them to points and
 * directions. Object transforms go through TRS, which fixes where rotation, scale and position
 * sit; the projections fill their entries directly. Applying a matrix goes through the Vector4
 * product, where w = 1 lets the translation in and w = 0 keeps it out. Inverse and Determinant
 * work in double and narrow to float at the end.
 */
#include "engine/math/matrix4x4.h"

#include <cmath>

namespace Engine {
namespace {

// Keeps a bad row or column number inside the 16 floats: -1 reads index 0 and 7 reads index 3.
int ClampIndex(int i) { return i < 0 ? 0 : (i > 3 ? 3 : i); }

}  // namespace

// Each of the first three columns is a rotated axis times its own scale, which is why scale acts
// before rotation. q is a copy, normalised so that its length adds no scale of its own. A 90
// degree turn about y has yy = wy = 0.5, so column 0 becomes (0, 0, -s.x) and column 2 becomes
// (s.z, 0, 0).
Matrix4x4 Matrix4x4::TRS(Vector3 p, Quaternion q, Vector3 s) {
    q.Normalize();
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    Matrix4x4 r;
    r(0, 0) = (1 - 2 * (yy + zz)) * s.x;
    r(1, 0) = 2 * (xy + wz) * s.x;
    r(2, 0) = 2 * (xz - wy) * s.x;
    r(0, 1) = 2 * (xy - wz) * s.y;
    r(1, 1) = (1 - 2 * (xx + zz)) * s.y;
    r(2, 1) = 2 * (yz + wx) * s.y;
    r(0, 2) = 2 * (xz + wy) * s.z;
    r(1, 2) = 2 * (yz - wx) * s.z;
    r(2, 2) = (1 - 2 * (xx + yy)) * s.z;
    r(0, 3) = p.x;
    r(1, 3) = p.y;
    r(2, 3) = p.z;
    r(3, 3) = 1;
    return r;
}

Matrix4x4 Matrix4x4::Translate(Vector3 v) { return TRS(v, Quaternion::Identity(), Vector3::One()); }
Matrix4x4 Matrix4x4::Rotate(Quaternion q) { return TRS(Vector3::Zero(), q, Vector3::One()); }
Matrix4x4 Matrix4x4::Scale(Vector3 v) { return TRS(Vector3::Zero(), Quaternion::Identity(), v); }

// Scales each range to length 2, then shifts its middle to 0. With left 0 and right 800 the scale
// is 0.0025 and the offset -1, so x = 0 maps to -1 and x = 800 to 1. w stays 1, so MultiplyPoint's
// division changes nothing.
Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    if (left == right || bottom == top || zNear == zFar) {
        return Identity();
    }
    Matrix4x4 r;
    r(0, 0) = 2 / (right - left);
    r(1, 1) = 2 / (top - bottom);
    r(2, 2) = 2 / (zFar - zNear);
    r(0, 3) = -(right + left) / (right - left);
    r(1, 3) = -(top + bottom) / (top - bottom);
    r(2, 3) = -(zFar + zNear) / (zFar - zNear);
    r(3, 3) = 1;
    return r;
}

Matrix4x4 Matrix4x4::Perspective(float fovDegrees, float aspect, float zNear, float zFar) {
    // The angle spans the full view height, so half of it gives the slope from the axis to the top
    // edge. Width follows from aspect.
    const float t = std::tan(fovDegrees * Mathf::Deg2Rad * 0.5f);
    if (t == 0 || aspect == 0 || zNear == zFar) {
        return Identity();
    }
    const float cot = 1 / t;
    Matrix4x4 r;
    r(0, 0) = cot / aspect;
    r(1, 1) = cot;
    // These two entries put near at -1 and far at 1 only after the division by w. With near 1 and
    // far 3 they are 2 and -3: z = 1 gives -1 / 1, z = 3 gives 3 / 3, and z = 2 gives 1 / 2, so
    // depth is not linear.
    r(2, 2) = (zFar + zNear) / (zFar - zNear);
    r(2, 3) = -2 * zFar * zNear / (zFar - zNear);
    // Copies view-space z into w, so dividing by w shrinks distant things. r(3, 3) must stay 0 for
    // this.
    r(3, 2) = 1;
    return r;
}

// When from and to coincide there is no direction to face: LookRotation answers the identity and
// only the translation remains.
Matrix4x4 Matrix4x4::LookAt(Vector3 from, Vector3 to, Vector3 up) {
    return TRS(from, Quaternion::LookRotation(to - from, up), Vector3::One());
}

Matrix4x4 Matrix4x4::Inverse() const {
    // Cofactors in double: a float inverse of a scaled TRS loses digits fast.
    double a[16];
    for (int i = 0; i < 16; ++i) a[i] = m[i];
    double inv[16];
    // The transposed cofactors, still to be divided by the determinant. The flat indices suit
    // row-major and column-major storage alike, because the inverse of a transpose is the
    // transpose of the inverse.
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    // Reuses four cofactors already computed, so the determinant costs only four more products.
    const double det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    Matrix4x4 r;
    // r is still all zero here. The limit is absolute, not relative to the entries: a uniform
    // scale of 1e-9 has determinant 1e-27 and inverts, while 1e-11 has 1e-33 and counts as
    // singular.
    if (std::fabs(det) < 1e-30) return r;
    for (int i = 0; i < 16; ++i) r.m[i] = static_cast<float>(inv[i] / det);
    return r;
}

// For a pure rotation this equals the inverse; scale or translation breaks that.
Matrix4x4 Matrix4x4::Transpose() const {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) r(row, col) = (*this)(col, row);
    return r;
}

float Matrix4x4::Determinant() const {
    // Expansion along the first row with 2x2 minors of the lower rows.
    const auto e = [this](int r, int c) { return static_cast<double>((*this)(r, c)); };
    // Minors of rows 2 and 3, over column pairs 23, 13, 12, 03, 02 and 01 in turn. Each one serves
    // two of the four terms below.
    const double s0 = e(2, 2) * e(3, 3) - e(2, 3) * e(3, 2);
    const double s1 = e(2, 1) * e(3, 3) - e(2, 3) * e(3, 1);
    const double s2 = e(2, 1) * e(3, 2) - e(2, 2) * e(3, 1);
    const double s3 = e(2, 0) * e(3, 3) - e(2, 3) * e(3, 0);
    const double s4 = e(2, 0) * e(3, 2) - e(2, 2) * e(3, 0);
    const double s5 = e(2, 0) * e(3, 1) - e(2, 1) * e(3, 0);
    const double det = e(0, 0) * (e(1, 1) * s0 - e(1, 2) * s1 + e(1, 3) * s2) -
                       e(0, 1) * (e(1, 0) * s0 - e(1, 2) * s3 + e(1, 3) * s4) +
                       e(0, 2) * (e(1, 0) * s1 - e(1, 1) * s3 + e(1, 3) * s5) -
                       e(0, 3) * (e(1, 0) * s2 - e(1, 1) * s4 + e(1, 2) * s5);
    return static_cast<float>(det);
}

Vector4 Matrix4x4::GetColumn(int index) const {
    const int c = ClampIndex(index);
    // A column is four neighbouring floats, while a row, as in GetRow, takes every fourth one.
    return {m[c * 4], m[c * 4 + 1], m[c * 4 + 2], m[c * 4 + 3]};
}

void Matrix4x4::SetColumn(int index, Vector4 v) {
    const int c = ClampIndex(index);
    for (int r = 0; r < 4; ++r) m[c * 4 + r] = v[r];
}

Vector4 Matrix4x4::GetRow(int index) const {
    const int r = ClampIndex(index);
    return {m[r], m[4 + r], m[8 + r], m[12 + r]};
}

void Matrix4x4::SetRow(int index, Vector4 v) {
    const int r = ClampIndex(index);
    for (int c = 0; c < 4; ++c) m[c * 4 + r] = v[c];
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    const Vector4 h = *this * Vector4::FromVector3(p, 1);
    // An affine matrix leaves w at 1. Under Perspective w is the view-space z, so a point behind
    // the camera has a negative w and the division mirrors its x and y.
    if (h.w == 0) return h.XYZ();
    return h.XYZ() / h.w;
}

// With a projection this returns the coordinates before the division by w; use MultiplyPoint
// there.
Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const { return (*this * Vector4::FromVector3(p, 1)).XYZ(); }

// Rotation and scale still apply, so a unit direction may come back with another length.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const { return (*this * Vector4::FromVector3(v, 0)).XYZ(); }

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    // The product builds up in a local, so writing it back over a or b afterwards is fine: neither
    // changes while it is still being read.
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += a(row, k) * b(k, col);
            r(row, col) = s;
        }
    return r;
}

Vector4 operator*(const Matrix4x4& a, Vector4 v) {
    Vector4 r;
    for (int row = 0; row < 4; ++row)
        r[row] = a(row, 0) * v.x + a(row, 1) * v.y + a(row, 2) * v.z + a(row, 3) * v.w;
    return r;
}

// Because the column test has a tolerance, equality does not chain: a == b and b == c do not
// ensure a == c.
bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
    for (int c = 0; c < 4; ++c)
        if (!(a.GetColumn(c) == b.GetColumn(c))) return false;
    return true;
}

}  // namespace Engine
