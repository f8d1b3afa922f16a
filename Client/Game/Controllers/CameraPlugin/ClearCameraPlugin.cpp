/*
 * Moves the camera to an offset from the target and keeps it turned toward the target. The goal is
 * taken once in OnInitialize, so the target must be set before that.
 */
#include "Client/Game/Controllers/CameraPlugin/ClearCameraPlugin.h"

namespace Client::Game::Controllers::CameraPlugin {

void ClearCameraPlugin::OnInitialize(Engine::Camera* cam) {
    CameraPlugin::OnInitialize(cam);
    targetFieldOfView = DefaultFieldOfView;
    moveSpeed = 3;
    const Engine::Transform* target = targetObjectTransform.Get();
    targetPosition = (target ? target->LocalPosition() : Engine::Vector3::Zero()) + DefaultPosition;
    OnUpdate();
}

void ClearCameraPlugin::OnUpdate() {
    // Moving first lets the look direction use this frame's camera and target positions.
    CameraPlugin::OnUpdate();
    Engine::Transform* cam = cameraTransform.Get();
    if (const Engine::Transform* target = targetObjectTransform.Get(); cam && target) cam->LookAt(target->Position());
}

}  // namespace Client::Game::Controllers::CameraPlugin
