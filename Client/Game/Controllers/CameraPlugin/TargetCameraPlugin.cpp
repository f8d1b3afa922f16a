/*
 * Sends the camera root and the camera to fixed target values on each update, through a fresh pair
 * of tweens when animated and by direct assignment otherwise.
 */
#include "Client/Game/Controllers/CameraPlugin/TargetCameraPlugin.h"

#include "engine/tween/transform_tweens.h"

namespace Client::Game::Controllers::CameraPlugin {

TargetCameraPlugin::~TargetCameraPlugin() { KillTweens(); }

void TargetCameraPlugin::KillTweens() {
    move.Kill();
    turn.Kill();
}

void TargetCameraPlugin::OnUpdate() {
    Engine::Transform* root = cameraRootTransform.Get();
    Engine::Transform* cam = cameraTransform.Get();
    if (animation) {
        // Ending the pair held here first keeps one move and one turn from this plugin running.
        KillTweens();
        move = Engine::Tweens::LocalMove(root, targetPosition, time);
        turn = Engine::Tweens::LocalRotate(cam, targetRotation, time);
        return;
    }
    if (root) root->SetLocalPosition(targetPosition);
    if (cam) cam->SetRotation(Engine::Quaternion::Euler(targetRotation));
}

}  // namespace Client::Game::Controllers::CameraPlugin
