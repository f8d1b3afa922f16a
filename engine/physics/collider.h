#pragma once
// 3D colliders, rigid bodies and their contact events.
//
// A collider is a box, a sphere or a capsule around `Center()` (local
// space), placed by its object's world position and rotation and sized by
// its world scale; a negative scale (a flip) counts by its size. A sphere's
// radius takes the largest scale axis; a capsule's radius the larger of its
// two cross axes and its height its own axis.
//
// Nothing is simulated. A Rigidbody holds data (velocity, isKinematic) and
// marks a mover, which the game moves itself. The frame's physics phase
// (after LateUpdate, at any time scale) pairs colliders:
//   - both enabled on active objects, and not on one body;
//   - at least one with a Rigidbody on its object or an ancestor: colliders
//     without one are static scenery and never pair with each other;
//   - a pair with a trigger counts while the shapes overlap, two solids
//     while they touch (a separation of 0 or less).
// Each side hears Enter when its pair begins, Stay at every later phase while
// it lasts and Exit when it ends. Events go to the ContactHandler components
// on each collider's object: the other collider for triggers, a Collision
// record for solids. The phase first collects every event, then delivers
// them in the order the pairs began (in a pair, first the side enabled
// first), skipping receivers that an earlier handler destroyed, disabled or
// deactivated. A pair ended by disabling, deactivating or destroying one
// side sends Exit to the live side only; the other collider is null there
// once it has been destroyed. A collider enabled again while it still
// overlaps begins a new pair (Enter again).

#include <vector>

#include "engine/core/component.h"
#include "engine/math/vector.h"

namespace Engine {

class Collider;
class Rigidbody;

namespace Detail {
class PhysicsWorld3D;
struct Proxy3D;

// What a collider's shape is, in its object's local units.
struct ShapeSpec3D {
    enum class Kind { Box, Sphere, Capsule };
    Kind kind = Kind::Box;
    Vector3 size{1, 1, 1};   // box
    float radius = 0.5f;     // sphere, capsule
    float height = 2;        // capsule, end to end
    int direction = 1;       // capsule axis: 0 x, 1 y, 2 z
};
}  // namespace Detail

// ---- Contact records ----------------------------------------------------------

// One point of a solid contact, as seen by the receiving side.
struct ContactPoint {
    Vector3 point;            // world, halfway between the two surfaces
    Vector3 normal;           // unit, from the other collider towards this one
    float separation = 0;     // negative: how deep the shapes overlap
};

// What a solid contact tells each side about the other.
struct Collision {
    Collider* collider = nullptr;       // null in an Exit after it was destroyed
    GameObject* gameObject = nullptr;
    Rigidbody* rigidbody = nullptr;     // the other's body, if it has one
    std::vector<ContactPoint> contacts; // empty in Exit
    Vector3 relativeVelocity;           // this side's body velocity minus the other's (no body: zero)
};

// Components that want contact events derive from this as well.
class ContactHandler {
public:
    virtual ~ContactHandler() = default;
    virtual void OnTriggerEnter(Collider* /*other*/) {}
    virtual void OnTriggerStay(Collider* /*other*/) {}
    virtual void OnTriggerExit(Collider* /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionStay(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}
};

// ---- Colliders -----------------------------------------------------------------

class Collider : public Component {
    ENGINE_COMPONENT(Collider, "Engine.Collider")

public:
    ~Collider() override;

    bool IsTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    Vector3 Center() const { return center_; }
    void SetCenter(Vector3 center);

    // The Rigidbody on this object or its nearest ancestor with one, or null.
    Rigidbody* AttachedRigidbody() const;

    virtual Detail::ShapeSpec3D Shape() const = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
    // Subclasses call this when their size changes.
    void ShapeChanged();

private:
    friend class Detail::PhysicsWorld3D;
    Detail::Proxy3D* proxy_ = nullptr;
    bool isTrigger_ = false;
    Vector3 center_;
};

class BoxCollider : public Collider {
    ENGINE_COMPONENT(BoxCollider, "Engine.BoxCollider")

public:
    Vector3 Size() const { return size_; }
    void SetSize(Vector3 size);
    Detail::ShapeSpec3D Shape() const override;

private:
    Vector3 size_{1, 1, 1};
};

class SphereCollider : public Collider {
    ENGINE_COMPONENT(SphereCollider, "Engine.SphereCollider")

public:
    float Radius() const { return radius_; }
    void SetRadius(float radius);
    Detail::ShapeSpec3D Shape() const override;

private:
    float radius_ = 0.5f;
};

// A cylinder with half-sphere ends along one local axis; the height counts
// the ends (a height below twice the radius makes a sphere).
class CapsuleCollider : public Collider {
    ENGINE_COMPONENT(CapsuleCollider, "Engine.CapsuleCollider")

public:
    float Radius() const { return radius_; }
    void SetRadius(float radius);
    float Height() const { return height_; }
    void SetHeight(float height);
    int Direction() const { return direction_; }
    void SetDirection(int axis);   // 0 x, 1 y, 2 z; others are refused with a log line
    Detail::ShapeSpec3D Shape() const override;

private:
    float radius_ = 0.5f;
    float height_ = 2;
    int direction_ = 1;
};

// ---- Bodies ----------------------------------------------------------------------

// Data only: marks its object and the colliders below it as one mover.
class Rigidbody : public Component {
    ENGINE_COMPONENT(Rigidbody, "Engine.Rigidbody")

public:
    Vector3 velocity;          // world units a second; read into contact records
    bool isKinematic = false;
};

}  // namespace Engine
