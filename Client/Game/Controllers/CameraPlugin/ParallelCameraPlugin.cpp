/*
 * Keeps the camera aimed at the target's local position while moving the root, either placed at an
 * offset or eased. The animation flag chooses between the two each frame.
 */
#include "Client/Game/Controllers/CameraPlugin/ParallelCameraPlugin.h"

#include "Client/Game/Controllers/CameraPlugin/BattleCameraPlugin.h"

namespace Client::Game::Controllers::CameraPlugin {

void ParallelCameraPlugin::OnInitialize(Engine::Camera* cam) {
    CameraPlugin::OnInitialize(cam);
    if (cam) cam->fieldOfView = normalTargetFOV;
}

void ParallelCameraPlugin::OnUpdate() {
    // Saved before lookAtPosition is overwritten, since the eased branch needs both the old and
    // the new point. Without a target the two are equal and the step is zero.
    const Engine::Vector3 previous = lookAtPosition;
    if (const Engine::Transform* target = targetObjectTransform.Get()) lookAtPosition = target->LocalPosition();
    if (!animation) {
        SetPosition(lookAtPosition, offsetCameraPosition);
        return;
    }
    if (Engine::Transform* root = cameraRootTransform.Get()) EaseRoot(*root, previous, lookAtPosition, time);
    LookAt(lookAtPosition);
}

void ParallelCameraPlugin::SetPosition(Engine::Vector3 lookAt, Engine::Vector3 offsetCamera) {
    if (Engine::Transform* root = cameraRootTransform.Get()) root->SetLocalPosition(lookAt + offsetCamera * offsetScale);
    // Aims after the root has moved, because moving the root also carries a camera parented under
    // it.
    LookAt(lookAt);
}

void ParallelCameraPlugin::LookAt(Engine::Vector3 point) {
    if (Engine::Transform* cam = cameraTransform.Get()) cam->LookAt(point);
}

}  // namespace Client::Game::Controllers::CameraPlugin
