#pragma once
// The 3D contact events of the object's collider as callbacks: a solid
// contact beginning (the engine's collision record) and another collider
// entering its trigger. The weapon and character code sets onTriggerEnter
// and switches the collider through `collider()`.

#include <functional>

#include "engine/core/engine.h"
#include "engine/physics/collider.h"

namespace Client::Framework::Observerss {

class CollisionObserver : public Engine::Component, public Engine::ContactHandler {
    ENGINE_COMPONENT(CollisionObserver, "Client.Framework.Observerss.CollisionObserver")

public:
    std::function<void(const Engine::Collision&)> onCollisionEnter = [](const Engine::Collision&) {};
    std::function<void(Engine::Collider*)> onTriggerEnter = [](Engine::Collider*) {};

    // The object's collider, cached.
    Engine::Collider* collider();

    void OnCollisionEnter(const Engine::Collision& collision) override;
    void OnTriggerEnter(Engine::Collider* other) override;

private:
    Engine::Ref<Engine::Collider> _collider;
};

}  // namespace Client::Framework::Observerss
