/*
 * Gives UI elements access to their rect transform, with position and size read from it directly.
 * Scale and flip are kept in fields instead, and both setters go through ApplyScale, so changing
 * one preserves the other.
 */
#include "Client/Framework/Observers/RectTransformBehaviour.h"

namespace Client::Framework::Observerss {

Engine::RectTransform* RectTransformBehaviour::cachedRectTransform() {
    // A failed lookup is not remembered, so the next call tries again.
    if (!rectTransform) {
        if (Engine::GameObject* go = GetGameObject()) rectTransform = go->GetTransformAs<Engine::RectTransform>();
    }
    return rectTransform.Get();
}

Engine::Vector2 RectTransformBehaviour::position() {
    Engine::RectTransform* rt = cachedRectTransform();
    return rt ? rt->AnchoredPosition() : Engine::Vector2::Zero();
}

void RectTransformBehaviour::SetPosition(const Engine::Vector2& value) {
    if (Engine::RectTransform* rt = cachedRectTransform()) rt->SetAnchoredPosition(value);
}

Engine::Vector2 RectTransformBehaviour::size() {
    Engine::RectTransform* rt = cachedRectTransform();
    return rt ? rt->SizeDelta() : Engine::Vector2::Zero();
}

void RectTransformBehaviour::SetSize(const Engine::Vector2& value) {
    if (Engine::RectTransform* rt = cachedRectTransform()) rt->SetSizeDelta(value);
}

void RectTransformBehaviour::SetScale(const Engine::Vector3& value) {
    _scale = value;
    ApplyScale();
}

void RectTransformBehaviour::SetFlip(bool value) {
    _flip = value ? -1.0f : 1.0f;
    ApplyScale();
}

void RectTransformBehaviour::ApplyScale() {
    // A scale of (2, 1, 1) with flip on is written as (-2, 1, 1), while scale() still answers (2,
    // 1, 1). Without a rect transform, the fields change but nothing is written.
    if (Engine::RectTransform* rt = cachedRectTransform()) rt->SetLocalScale({_scale.x * _flip, _scale.y, _scale.z});
}

}  // namespace Client::Framework::Observerss
