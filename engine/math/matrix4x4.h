#pragma once
// 4x4 matrices for transforms and projections.
//
// Column-major storage: m[col * 4 + row], read as M(row, col). Vectors are
// columns: M * v, and A * B applies B first. A default-made matrix is zero.
// Projections follow the engine's left-handed space: the camera looks along
// +z, and view-space z from near to far maps to clip-space z from -1 to 1.

#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace Engine {

struct Matrix4x4 {
    float m[16] = {};

    constexpr float& operator()(int row, int col) { return m[col * 4 + row]; }
    constexpr float operator()(int row, int col) const { return m[col * 4 + row]; }

    // ---- Construction --------------------------------------------------------
    static constexpr Matrix4x4 Identity() {
        return {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};
    }
    // Scales, then rotates, then translates.
    static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
    static Matrix4x4 Translate(Vector3 v);
    static Matrix4x4 Rotate(Quaternion q);
    static Matrix4x4 Scale(Vector3 v);
    // Empty ranges (left == right, and so on) give the identity.
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    static Matrix4x4 Perspective(float fovDegrees, float aspect, float zNear, float zFar);
    // Places an object at from with +z towards to and +y towards up (an
    // object-to-world matrix; its Inverse() is the matching view matrix).
    static Matrix4x4 LookAt(Vector3 from, Vector3 to, Vector3 up);

    // ---- Reading -------------------------------------------------------------
    // A singular matrix has no inverse: Inverse() gives the zero matrix.
    Matrix4x4 Inverse() const;
    Matrix4x4 Transpose() const;
    float Determinant() const;
    // Index 0..3; other indices are clamped.
    Vector4 GetColumn(int index) const;
    void SetColumn(int index, Vector4 column);
    Vector4 GetRow(int index) const;
    void SetRow(int index, Vector4 row);
    Vector3 GetPosition() const { return {m[12], m[13], m[14]}; }

    // ---- Applying ------------------------------------------------------------
    // MultiplyPoint divides by w (skipped when w is 0); MultiplyPoint3x4 takes
    // the matrix as affine; MultiplyVector ignores the translation.
    Vector3 MultiplyPoint(Vector3 p) const;
    Vector3 MultiplyPoint3x4(Vector3 p) const;
    Vector3 MultiplyVector(Vector3 v) const;

    friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
    friend Vector4 operator*(const Matrix4x4& a, Vector4 v);
    // Approximate: every column equal as a Vector4.
    friend bool operator==(const Matrix4x4& a, const Matrix4x4& b);
};

}  // namespace Engine
