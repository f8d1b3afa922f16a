#include "Client/Framework/Actors/Base3DActor.h"

namespace Client::Framework::Actors {

void Base3DActor::Initialize(Engine::Transform* parent) {
    uniqId = incrementId++;
    active = true;
    destroyRequest = false;
    if (parent) {
        if (Engine::Transform* t = cachedTransform()) t->SetParent(parent, true);
    }
}

void Base3DActor::OnUpdate() {
    // A copy: the step may change the actor's state, and with it this pointer.
    if (std::shared_ptr<BaseFSM> current = state) current->OnUpdate(this);
}

Engine::Vector3 Base3DActor::GetPosition() {
    Engine::Transform* t = cachedTransform();
    return t ? t->Position() : Engine::Vector3::Zero();
}

}  // namespace Client::Framework::Actors
