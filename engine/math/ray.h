#pragma once
// Rays: an origin and a unit direction.

#include "engine/math/vector.h"

namespace Engine {

struct Ray {
    Vector3 origin;
    Vector3 direction = Vector3::Forward();   // unit length

    Ray() = default;
    // A zero direction becomes +z.
    Ray(Vector3 o, Vector3 d) : origin(o), direction(d.SqrMagnitude() > 0 ? d.Normalized() : Vector3::Forward()) {}
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace Engine
