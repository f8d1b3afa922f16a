/*
 * Projects the target's world position through the main camera late in the frame and places this
 * element at the resulting screen point.
 */
#include "Client/Framework/Observers/HUDOverlay.h"

namespace Client::Framework::Observers {

Engine::Camera* HUDOverlay::camera() {
    // Looked up again whenever the reference is empty, so a main camera that appears later is
    // picked up.
    if (!_camera) _camera = Engine::Camera::Main();
    return _camera.Get();
}

Engine::RectTransform* HUDOverlay::rectTransform() {
    if (!_rectTransform)
        if (Engine::GameObject* go = GetGameObject()) _rectTransform = go->GetTransformAs<Engine::RectTransform>();
    return _rectTransform.Get();
}

void HUDOverlay::LateUpdate() {
    Engine::Transform* target = targetTransform.Get();
    // The camera is looked up only when there is a target, so one null test on view covers both.
    Engine::Camera* view = target ? camera() : nullptr;
    Engine::Transform* own = cachedTransform();
    if (!view || !own) return;
    const Engine::Vector3 p = view->WorldToScreenPoint(target->Position() + offset);
    own->SetPosition({p.x + rectOffset.x, p.y + rectOffset.y, 0});
}

}  // namespace Client::Framework::Observers
