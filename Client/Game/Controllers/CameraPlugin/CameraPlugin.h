#pragma once
// The base of the camera rig's behaviours. A plugin is a plain object owned
// by its CameraController; the controller hands it the camera root and the
// player when it is added, and the target, the player and the camera each
// time it becomes current. The base OnUpdate is the follow motion:
//
//   s = dt x (player's local y - target's world y) x 0.5: the target drifts
//       that far up (local space), toward the player's height;
//   v = (targetPosition - camera's local position) x 0.5 x moveSpeed x dt;
//   while |v| > dt the camera moves by v + 2.5 x (0, s, 0), else it stays
//   (a dead zone that ends the approach).
//
// Without a live player and target the drift is skipped; without a camera
// nothing moves.

#include <string_view>

#include "engine/core/engine.h"
#include "engine/render/camera.h"

namespace Client::Game::Controllers::CameraPlugin {

class CameraController;

class CameraPlugin {
public:
    virtual ~CameraPlugin() = default;

    Engine::Ref<Engine::Camera> camera;                    // set by OnInitialize
    Engine::Ref<Engine::Transform> cameraRootTransform;    // set by SetCameraRoot
    Engine::Ref<Engine::Transform> cameraTransform;        // the camera's own, set by OnInitialize
    Engine::Ref<Engine::Transform> targetObjectTransform;  // set by SetTarget
    Engine::Vector3 targetPosition;                        // where the plugin moves the camera or root
    float targetFieldOfView = 0;                           // recorded (Clear: 60); nothing applies it
    float moveSpeed = 0.8f;                                // speed factor of the follow motion
    Engine::Ref<Engine::Transform> playerTransform;        // set by SetPlayer

    // ---- Slots, in this order ------------------------------------------------
    virtual void OnInitialize(Engine::Camera* camera);
    virtual void SetCameraRoot(Engine::Transform* root) { cameraRootTransform = root; }
    virtual void SetTarget(Engine::Transform* target) { targetObjectTransform = target; }
    virtual void SetPlayer(Engine::Transform* player) { playerTransform = player; }
    virtual void OnUpdate();
    virtual void OnDestroy() {}
    virtual void SetType(int /*type*/) {}
    virtual void OnUpdateParamater(CameraController* /*cameraController*/) {}
    virtual void OnUpdateVectorParamater(Engine::Vector3 /*vec*/) {}
    virtual void OnUpdateFloatParamater(float /*param*/) {}
    // The name the controller files the plugin under.
    virtual std::string_view ClassName() const { return "CameraPlugin"; }
};

}  // namespace Client::Game::Controllers::CameraPlugin
