/*
 * Eases the camera root toward targetPosition, which starts as the root's own local position.
 */
#include "Client/Game/Sorvey/Controllers/GoalCameraPlugin.h"

namespace Client::Game::Sorvey::Controllers {

void GoalCameraPlugin::OnInitialize(Engine::Camera* cam) {
    CameraPlugin::OnInitialize(cam);
    if (const Engine::Transform* root = cameraRootTransform.Get()) targetPosition = root->LocalPosition();
}

void GoalCameraPlugin::OnUpdate() {
    Engine::Transform* root = cameraRootTransform.Get();
    if (!root) return;
    // At dt 0.02 this closes 2% of the remaining gap, so the movement slows near the target.
    root->SetLocalPosition(root->LocalPosition() + (targetPosition - root->LocalPosition()) * Engine::Time::DeltaTime());
}

}  // namespace Client::Game::Sorvey::Controllers
