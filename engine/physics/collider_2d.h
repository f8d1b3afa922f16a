#pragma once
// 2D colliders, rigid bodies and their contact events, in the world's x-y
// plane.
//
// A 2D collider is a box or a circle around `Center()` (local x, y), placed
// by its object's world position and its rotation about z, and sized by its
// world scale; a negative scale (a flip) counts by its size. A circle's
// radius takes the larger of the x and y scales. The object's world z orders
// queries (smaller z first), nothing else.
//
// Pairs and events follow the 3D rules of engine/physics/collider.h: both
// enabled on active objects and not on one body, at least one with a
// Rigidbody2D on its object or an ancestor; triggers count on overlap,
// solids on touch; Enter, Stay and Exit go to the ContactHandler2D
// components on each collider's object, collected first and delivered in
// the order the pairs began; a pair ended by disabling, deactivating or
// destroying one side sends Exit to the live side.

#include <vector>

#include "engine/core/component.h"
#include "engine/math/vector.h"

namespace Engine {

class Collider2D;
class Rigidbody2D;

namespace Detail {
class PhysicsWorld2D;
struct Proxy2D;

struct ShapeSpec2D {
    enum class Kind { Box, Circle };
    Kind kind = Kind::Box;
    Vector2 size{1, 1};   // box
    float radius = 0.5f;  // circle
};
}  // namespace Detail

// ---- Contact records ----------------------------------------------------------

struct ContactPoint2D {
    Vector2 point;            // world
    Vector2 normal;           // unit, from the other collider towards this one
    float separation = 0;     // negative: how deep the shapes overlap
};

struct Collision2D {
    Collider2D* collider = nullptr;        // the other; null in an Exit after it was destroyed
    GameObject* gameObject = nullptr;
    Rigidbody2D* rigidbody = nullptr;
    std::vector<ContactPoint2D> contacts;  // empty in Exit
    Vector2 relativeVelocity;              // this side's body velocity minus the other's
};

class ContactHandler2D {
public:
    virtual ~ContactHandler2D() = default;
    virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
    virtual void OnTriggerStay2D(Collider2D* /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D* /*other*/) {}
    virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionStay2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}
};

// ---- Colliders -----------------------------------------------------------------

class Collider2D : public Component {
    ENGINE_COMPONENT(Collider2D, "Engine.Collider2D")

public:
    ~Collider2D() override;

    bool IsTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    Vector2 Center() const { return center_; }
    void SetCenter(Vector2 center);

    // The Rigidbody2D on this object or its nearest ancestor with one, or null.
    Rigidbody2D* AttachedRigidbody() const;

    virtual Detail::ShapeSpec2D Shape() const = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void ShapeChanged();

private:
    friend class Detail::PhysicsWorld2D;
    Detail::Proxy2D* proxy_ = nullptr;
    bool isTrigger_ = false;
    Vector2 center_;
};

class BoxCollider2D : public Collider2D {
    ENGINE_COMPONENT(BoxCollider2D, "Engine.BoxCollider2D")

public:
    Vector2 Size() const { return size_; }
    void SetSize(Vector2 size);
    Detail::ShapeSpec2D Shape() const override;

private:
    Vector2 size_{1, 1};
};

class CircleCollider2D : public Collider2D {
    ENGINE_COMPONENT(CircleCollider2D, "Engine.CircleCollider2D")

public:
    float Radius() const { return radius_; }
    void SetRadius(float radius);
    Detail::ShapeSpec2D Shape() const override;

private:
    float radius_ = 0.5f;
};

// ---- Bodies ----------------------------------------------------------------------

class Rigidbody2D : public Component {
    ENGINE_COMPONENT(Rigidbody2D, "Engine.Rigidbody2D")

public:
    Vector2 velocity;          // world units a second; read into contact records
    bool isKinematic = false;
};

}  // namespace Engine
