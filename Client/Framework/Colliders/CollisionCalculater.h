#pragma once
// Hit tests between two colliders. Only circle against circle is known;
// other shapes leave the result as it is and never hit.

#include "Client/Framework/Colliders/ColliderBase.h"

namespace Client::Framework::Colliders {

class CollisionCalculater {
public:
    // True on a hit (result.isHit set, contact point and push-out vector
    // written); false otherwise.
    static bool Calc(CollisionResult& result, const ColliderBase& collider1, const ColliderBase& collider2);
    static bool CalcCircle(CollisionResult& result, const ColliderBase& collider1, const ColliderBase& collider2);
    // Touching circles hit. The contact point is the point of c2's rim that
    // faces c1; pushVector is how far c1 must move to separate. Circles with
    // the same centre push by (±0.01 R, 0.01 R, 0): + when the result's
    // previous pushVector.x was above 0, − otherwise (a new result).
    static bool Circle2Circle(CollisionResult& result, const ColliderBase& c1, const ColliderBase& c2);
};

}  // namespace Client::Framework::Colliders
