/*
 * Keeps the transform and object in Refs filled on first use, through which SetActive and
 * InitializeTransform reach them.
 */
#include "Client/Framework/Core/SystemBehaviour.h"

namespace Client::Framework::Core {

Engine::Transform* SystemBehaviour::cachedTransform() {
    if (!transform_) transform_ = GetTransform();
    return transform_.Get();
}

Engine::GameObject* SystemBehaviour::cachedGameObject() {
    if (!gameObject_) gameObject_ = GetGameObject();
    return gameObject_.Get();
}

void SystemBehaviour::SetActive(bool sw) {
    if (Engine::GameObject* go = cachedGameObject(); go && !go->IsDestroying()) go->SetActive(sw);
}

void SystemBehaviour::InitializeTransform() {
    Engine::Transform* t = cachedTransform();
    if (!t) return;
    t->SetLocalPosition(Engine::Vector3::Zero());
    t->SetLocalScale(Engine::Vector3::One());
    // Unlike the two local values above, this is the world rotation: under a turned parent the
    // local rotation becomes the parent's inverse, not identity.
    t->SetRotation(Engine::Quaternion::Identity());
}

}  // namespace Client::Framework::Core
