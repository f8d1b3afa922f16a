#pragma once
// Axis-aligned boxes in 3D: a centre and the half-size on each axis
// (extents). A default box is empty-sized at the origin; Encapsulate grows a
// box to hold a point. == is approximate, as for the vectors.

#include "engine/math/vector.h"

namespace Engine {

struct Bounds {
    Vector3 center;
    Vector3 extents;

    static constexpr Bounds FromMinMax(Vector3 min, Vector3 max) { return {(min + max) * 0.5f, (max - min) * 0.5f}; }

    constexpr Vector3 Size() const { return extents * 2.0f; }
    constexpr Vector3 Min() const { return center - extents; }
    constexpr Vector3 Max() const { return center + extents; }

    constexpr void Encapsulate(Vector3 p) {
        *this = FromMinMax(Vector3::Min(Min(), p), Vector3::Max(Max(), p));
    }
    friend constexpr bool operator==(const Bounds& a, const Bounds& b) {
        return a.center == b.center && a.extents == b.extents;
    }
};

}  // namespace Engine
