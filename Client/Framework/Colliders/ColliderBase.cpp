/*
 * Prepares colliders for the manager. The constructor points the embedded tree node back at its
 * collider, which is how a pair from the tree leads to the objects, and SetPosition flags moves
 * for the next update.
 */
#include "Client/Framework/Colliders/ColliderBase.h"

#include <fmt/format.h>

#include "engine/core/log.h"

namespace Client::Framework::Colliders {

namespace {

// Calling an empty std::function throws; this default lets the manager call onCollision without
// testing it.
const ColliderBase::Callback& DoNothing() {
    static const ColliderBase::Callback callback = [](CollisionResult&) {};
    return callback;
}

std::string VectorText(Engine::Vector3 v) { return fmt::format("({:.2f}, {:.2f}, {:.2f})", v.x, v.y, v.z); }

}  // namespace

void CollisionResult::DebugPrintf() const {
    Engine::Log::Info("contactPos:" + VectorText(contactPosision) + " PushVec:" + VectorText(pushVector));
}

ColliderBase::ColliderBase() : onCollision(DoNothing()) { treeList.registObjHit(this); }

void ColliderBase::SetPosition(Engine::Vector3 p) {
    // The engine's vector equality (within 1e-5); a NaN always counts as a move.
    if (!(p == position)) updatePosition = true;
    position = p;
}

ColliderCircle::ColliderCircle(Engine::Vector2 p, float radius) {
    shapeType = CollisionConfig::ShapeType::Circle;
    position = {p.x, p.y, 0};
    size = {radius, 0, 0};
    // Writing position directly bypasses SetPosition, so the flag is set by hand; a later change
    // to size needs the same.
    updatePosition = true;
}

}  // namespace Client::Framework::Colliders
