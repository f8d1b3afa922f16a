#pragma once
// Colliders of the circle-collision service (CollisionManager.h).
//
// Colliders are shared-owned (std::shared_ptr): the owner and the manager
// each hold one. `parent` is a weak handle to the owner; the other collider
// of a hit receives it in CollisionResult::parent, and it tests empty once
// the owner is gone. Each collider carries its own quadtree node.

#include <functional>
#include <memory>
#include <string>

#include "Client/Framework/Colliders/CLiner4TreeManager.h"
#include "Client/Framework/Colliders/CollisionConfig.h"
#include "engine/core/object.h"
#include "engine/math/vector.h"

namespace Client::Framework::Colliders {

class CollisionManager;

class CollisionResult {
public:
    bool isHit = false;
    Engine::Ref<Engine::Object> parent;   // the other collider's parent
    Engine::Vector3 contactPosision;
    Engine::Vector3 pushVector;

    // Logs "contactPos:(x, y, z) PushVec:(x, y, z)".
    void DebugPrintf() const;
};

class ColliderBase {
public:
    using Callback = std::function<void(CollisionResult&)>;

    ColliderBase();
    virtual ~ColliderBase() = default;
    ColliderBase(const ColliderBase&) = delete;
    ColliderBase& operator=(const ColliderBase&) = delete;

    // Told when this collider is the first of a hit pair. The result object is
    // reused every frame: a callback that keeps it beyond the call copies it.
    Callback onCollision;
    int uniqId = 0;
    Engine::Ref<Engine::Object> parent;
    int shapeType = CollisionConfig::ShapeType::None;
    int attributeType = CollisionConfig::AttributeType::None;
    bool updatePosition = false;   // the next update registers the collider again
    Engine::Vector3 position;      // centre; x and y used
    Engine::Vector3 size;          // extent; a circle's radius is x
    CTreeList treeList;            // this collider's quadtree node
    CollisionResult result;        // a slot for the owner's use

    // Sets updatePosition when p differs from the current position.
    virtual void SetPosition(Engine::Vector3 p);
    virtual bool IsHit() { return false; }

    // The manager this collider was added to (null when none).
    const CollisionManager* Manager() const { return manager_; }

private:
    friend class CollisionManager;
    CollisionManager* manager_ = nullptr;
};

class ColliderCircle : public ColliderBase {
public:
    ColliderCircle(Engine::Vector2 position, float radius);
};

}  // namespace Client::Framework::Colliders
