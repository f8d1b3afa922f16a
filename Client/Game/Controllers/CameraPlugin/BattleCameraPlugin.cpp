/*
 * Eases the camera root toward the position computed for a stage. SetTargetStageIndex stores the
 * goal and OnUpdate closes part of the gap each frame.
 */
#include "Client/Game/Controllers/CameraPlugin/BattleCameraPlugin.h"

namespace Client::Game::Controllers::CameraPlugin {

void EaseRoot(Engine::Transform& root, Engine::Vector3 from, Engine::Vector3 to, float time) {
    const Engine::Vector3 gap = to - from;
    // With a gap of 10, time 0.5 and a frame of 0.02 s, the step is 10 x 0.5 x 0.02 / 0.5 = 0.2.
    const Engine::Vector3 step = time > 0 ? gap * 0.5f * Engine::Time::DeltaTime() / time : gap;
    root.SetLocalPosition(root.LocalPosition() + step);
}

void BattleCameraPlugin::OnInitialize(Engine::Camera* cam) {
    CameraPlugin::OnInitialize(cam);
    if (cam) cam->fieldOfView = normalTargetFOV;
}

void BattleCameraPlugin::OnUpdate() {
    if (Engine::Transform* root = cameraRootTransform.Get()) EaseRoot(*root, root->LocalPosition(), targetPosition, time);
}

void BattleCameraPlugin::SetTargetStageIndex(int index, bool animated) {
    // Stage 2 gives (15 x 2 - 17, 0, 17) = (13, 0, 17).
    targetPosition = AddOffset * static_cast<float>(index) + OffsetPosition;
    animation = animated;
    if (!animated)
        if (Engine::Transform* root = cameraRootTransform.Get()) root->SetLocalPosition(targetPosition);
}

}  // namespace Client::Game::Controllers::CameraPlugin
