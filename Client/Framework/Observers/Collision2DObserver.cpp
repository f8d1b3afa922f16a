/*
 * Looks up the 2D collider on the component's own object and keeps it in _collider.
 */
#include "Client/Framework/Observers/Collision2DObserver.h"

#include "Client/Framework/Core/CachedComponent.h"

namespace Client::Framework::Observerss {

Engine::Collider2D* Collision2DObserver::colliderComponent() { return Core::CachedComponent(_collider, *this); }

}  // namespace Client::Framework::Observerss
