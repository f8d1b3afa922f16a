/*
 * Passes the engine's 3D contact events on to replaceable callbacks.
 */
#include "Client/Framework/Observers/CollisionObserver.h"

#include "Client/Framework/Core/CachedComponent.h"

namespace Client::Framework::Observerss {

Engine::Collider* CollisionObserver::collider() { return Core::CachedComponent(_collider, *this); }

void CollisionObserver::OnCollisionEnter(const Engine::Collision& collision) {
    // Called through a copy, so a callback may replace itself while it runs; an empty one is
    // skipped.
    if (auto call = onCollisionEnter) call(collision);
}

void CollisionObserver::OnTriggerEnter(Engine::Collider* other) {
    if (auto call = onTriggerEnter) call(other);
}

}  // namespace Client::Framework::Observerss
