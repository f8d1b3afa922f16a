#pragma once
// World queries: 3D ray casts (Physics) and 2D point and ray tests
// (Physics2D) against the enabled colliders on active objects.
//
// Queries see the current transforms: a collider moved a moment ago is
// found at its new place. Layer masks hold one bit per layer number (see
// engine/physics/layer_mask.h); the default takes every layer.

#include <limits>
#include <vector>

#include "engine/math/ray.h"
#include "engine/math/vector.h"

namespace Engine {

class Collider;
class Collider2D;
class GameObject;
class Transform;

inline constexpr float kUnlimitedDistance = std::numeric_limits<float>::infinity();
inline constexpr int kAllLayers = -1;

// ---- 3D -----------------------------------------------------------------------

struct RaycastHit {
    Collider* collider = nullptr;
    Vector3 point;
    Vector3 normal;          // the surface's, facing the ray
    float distance = 0;      // from the ray's origin
    GameObject* gameObject() const;
};

// What a sweep may hit.
struct QueryFilter {
    int layerMask = kAllLayers;
    bool includeTriggers = true;
    bool includeMovers = true;            // colliders under a Rigidbody
    const Transform* ignore = nullptr;    // colliders on this object or below it are skipped
};

class Physics {
public:
    // The nearest collider the ray enters within maxDistance; false (hit
    // untouched) when none. A collider that holds the origin is not hit: the
    // ray starts inside it. Triggers count unless includeTriggers is false.
    // Equal distances go to the collider enabled first.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kUnlimitedDistance,
                        int layerMask = kAllLayers, bool includeTriggers = true);
    // Every such collider, nearest first.
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kUnlimitedDistance,
                                              int layerMask = kAllLayers, bool includeTriggers = true);

    // Sweeps a capsule (the centres of its end spheres and its radius; equal
    // centres make a sphere) along direction for maxDistance (finite), and
    // answers the first collider it would touch: hit.distance is how far it
    // gets, hit.point the touch and hit.normal the surface's, facing the
    // capsule. A collider that the capsule already touches or overlaps at the
    // start is hit at distance 0 only when the sweep goes further into it, so
    // a capsule can always slide along or back away. False (hit untouched)
    // when nothing is in the way or the input is not finite, the radius not
    // positive or the direction zero.
    static bool CapsuleCast(Vector3 point1, Vector3 point2, float radius, Vector3 direction, RaycastHit& hit,
                            float maxDistance, const QueryFilter& filter = {});
};

// ---- 2D -----------------------------------------------------------------------

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vector2 point;
    Vector2 normal;          // the edge's, facing the ray (reversed direction for a start inside)
    float distance = 0;
    GameObject* gameObject() const;
    explicit operator bool() const { return collider != nullptr; }
};

class Physics2D {
public:
    // A collider that holds the point (edges count), or null. Of several,
    // the one with the smallest world z, then the one enabled first.
    static Collider2D* OverlapPoint(Vector2 point, int layerMask = kAllLayers);
    // The first collider along the ray within distance. A collider that
    // holds the origin is hit at distance 0 (so a touched sprite comes
    // first); equal distances go to the smaller world z, then to the one
    // enabled first. A zero direction hits nothing.
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = kUnlimitedDistance,
                                int layerMask = kAllLayers);
};

}  // namespace Engine
