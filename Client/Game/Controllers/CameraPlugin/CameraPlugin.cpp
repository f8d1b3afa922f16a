/*
 * Implements the shared follow motion: OnInitialize caches the camera's transform, and OnUpdate
 * drifts the target and moves the camera toward targetPosition.
 */
#include "Client/Game/Controllers/CameraPlugin/CameraPlugin.h"

namespace Client::Game::Controllers::CameraPlugin {

using Engine::Vector3;

void CameraPlugin::OnInitialize(Engine::Camera* cam) {
    camera = cam;
    cameraTransform = cam ? cam->GetTransform() : nullptr;
}

void CameraPlugin::OnUpdate() {
    Engine::Transform* cam = cameraTransform.Get();
    if (!cam) return;
    const float dt = Engine::Time::DeltaTime();
    Vector3 drift;
    Engine::Transform* target = targetObjectTransform.Get();
    if (Engine::Transform* player = playerTransform.Get(); target && player) {
        drift.y = dt * (player->LocalPosition().y - target->Position().y) * 0.5f;
        target->SetLocalPosition(target->LocalPosition() + drift);
    }
    const Vector3 v = (targetPosition - cam->LocalPosition()) * 0.5f * moveSpeed * dt;
    // dt cancels out of the test, so the camera moves only while it is farther than 2 / moveSpeed
    // from targetPosition, 2.5 units at the default 0.8. The target's drift continues inside that
    // zone.
    if (v.SqrMagnitude() > dt * dt) cam->SetLocalPosition(cam->LocalPosition() + v + 2.5f * drift);
}

}  // namespace Client::Game::Controllers::CameraPlugin
