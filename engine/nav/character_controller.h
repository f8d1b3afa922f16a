#pragma once
// A character controller: moves its object by what it is told, sliding along
// the solid static colliders in the way (Physics::CapsuleCast); no gravity,
// and nothing moves it by itself.
//
// The character is an upright capsule of radius and height (world units,
// whatever the object's rotation and scale) around position + center. The
// motion's level part slides along what is in the way with the capsule's
// lowest stepOffset left out, so the floor it stands on and anything lower
// than stepOffset never stop it (nor lift it); the motion's up-down part
// then moves the whole capsule and stops at what is above or below. What it
// meets keeps skinWidth away. Colliders under a Rigidbody (other
// characters), triggers and the colliders of its own object and children
// are passed through.

#include "engine/core/component.h"
#include "engine/math/vector.h"

namespace Engine {

enum CollisionFlags : unsigned {
    CollisionFlagsNone = 0,
    CollisionFlagsSides = 1,
    CollisionFlagsAbove = 2,
    CollisionFlagsBelow = 4,
};

class CharacterController : public Component {
    ENGINE_COMPONENT(CharacterController, "Engine.CharacterController")

public:
    float radius = 0.5f;
    float height = 2;
    Vector3 center{0, 1, 0};
    float stepOffset = 0.3f;
    float skinWidth = 0.01f;

    // Moves by motion (world units), sliding along what is in the way; the
    // flags tell which sides met something. A motion or setting that is not
    // finite, or a radius or height not above 0, moves nothing (logged once).
    unsigned Move(Vector3 motion);
    unsigned Flags() const { return flags_; }   // of the last Move

private:
    unsigned flags_ = CollisionFlagsNone;
    bool warned_ = false;
};

}  // namespace Engine
