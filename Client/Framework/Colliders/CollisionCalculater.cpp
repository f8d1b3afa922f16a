/*
 * Picks a hit test by the two shapes and computes contact point and push-out vector for circles.
 * The result is also an input: its old push vector decides the direction when centres coincide.
 */
#include "Client/Framework/Colliders/CollisionCalculater.h"

#include <cmath>

namespace Client::Framework::Colliders {

bool CollisionCalculater::Calc(CollisionResult& result, const ColliderBase& collider1, const ColliderBase& collider2) {
    if (collider1.shapeType == CollisionConfig::ShapeType::Circle) return CalcCircle(result, collider1, collider2);
    return false;
}

bool CollisionCalculater::CalcCircle(CollisionResult& result, const ColliderBase& collider1,
                                     const ColliderBase& collider2) {
    if (collider2.shapeType == CollisionConfig::ShapeType::Circle) return Circle2Circle(result, collider1, collider2);
    return false;
}

bool CollisionCalculater::Circle2Circle(CollisionResult& result, const ColliderBase& c1, const ColliderBase& c2) {
    result.isHit = false;
    const float r1 = c1.size.x;
    const float r2 = c2.size.x;
    const float dx = c1.position.x - c2.position.x;
    const float dy = c1.position.y - c2.position.y;
    const float q = dx * dx + dy * dy;
    const float R = r1 + r2;
    // Compares squares, so misses cost no root. With c1 at (3, 0), c2 at (0, 0) and both radii 2,
    // 9 <= 16 hits: d = 3, contact (2, 0), push (1, 0).
    if (!(q <= R * R)) return false;   // apart (or NaN)
    result.isHit = true;
    // Equal centres have no direction, and dividing by d would give NaN.
    if (q != 0.0f) {
        const float d = std::sqrt(q);
        const Engine::Vector3 n{dx / d, dy / d, 0};
        result.contactPosision = c2.position + n * r2;
        result.pushVector = n * (R - d);
    } else {
        result.contactPosision = c2.position;
        // Must be read before pushVector is overwritten below.
        const float sign = result.pushVector.x > 0 ? 1.0f : -1.0f;
        result.pushVector = {sign * R * 0.01f, R * 0.01f, 0};
    }
    return true;
}

}  // namespace Client::Framework::Colliders
