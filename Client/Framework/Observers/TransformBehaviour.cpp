/*
 * Keeps scale and mirror sign apart, so setting one preserves the other: scale (2, 3, 1) with flip
 * on is written as (-2, 3, 1).
 */
#include "Client/Framework/Observers/TransformBehaviour.h"

namespace Client::Framework::Observerss {

void TransformBehaviour::SetScale(const Engine::Vector3& value) {
    _scale = value;
    ApplyScale();
}

void TransformBehaviour::SetFlip(bool value) {
    _flip = value ? -1.0f : 1.0f;
    ApplyScale();
}

void TransformBehaviour::ApplyScale() {
    if (Engine::Transform* t = cachedTransform()) t->SetLocalScale({_scale.x * _flip, _scale.y, _scale.z});
}

}  // namespace Client::Framework::Observerss
