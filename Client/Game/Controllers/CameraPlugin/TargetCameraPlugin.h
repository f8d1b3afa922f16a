#pragma once
// A camera sent to fixed values: the root to targetPosition and the camera
// to the Euler angles targetRotation. Animated (the default), each frame
// starts a `time`-second move of the root's local position and a turn of the
// camera's local rotation, with the tweens' default easing (the pair of the
// frame before is dropped: the newer pair overwrites it anyway); without
// animation the root is placed and the camera's world rotation set at once.

#include "Client/Game/Controllers/CameraPlugin/CameraPlugin.h"
#include "engine/tween/tween.h"

namespace Client::Game::Controllers::CameraPlugin {

class TargetCameraPlugin : public CameraPlugin {
public:
    Engine::Vector3 targetLookAt;    // set by the caller; nothing reads it
    Engine::Vector3 targetRotation;  // Euler degrees
    bool animation = true;
    float time = 0.5f;
    float speed = 0;

    ~TargetCameraPlugin() override;
    void OnUpdate() override;
    // Ends the last pair of tweens where they are (they run on for up to
    // `time` after the plugin stops being current otherwise).
    void KillTweens();
    std::string_view ClassName() const override { return "TargetCameraPlugin"; }

private:
    Engine::Tween move;
    Engine::Tween turn;
};

}  // namespace Client::Game::Controllers::CameraPlugin
