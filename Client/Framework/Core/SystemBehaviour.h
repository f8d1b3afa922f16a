#pragma once
// Base of the framework's scene components: caches its transform and object,
// and offers the overridable Initialize, SetActive and InitializeTransform.

#include "engine/core/engine.h"

namespace Client::Framework::Core {

class SystemBehaviour : public Engine::Component {
    ENGINE_COMPONENT(SystemBehaviour, "Client.Framework.Core.SystemBehaviour")

public:
    // The cached transform and object; fetched again once the cached one is gone.
    Engine::Transform* cachedTransform();
    Engine::GameObject* cachedGameObject();

    virtual void Initialize() {}
    // Activates or deactivates the own object; nothing once it is gone.
    virtual void SetActive(bool sw);
    // Local position 0, local scale 1, world rotation identity.
    virtual void InitializeTransform();

private:
    Engine::Ref<Engine::Transform> transform_;
    Engine::Ref<Engine::GameObject> gameObject_;
};

}  // namespace Client::Framework::Core
