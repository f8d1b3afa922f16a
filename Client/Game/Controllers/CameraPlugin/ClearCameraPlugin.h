#pragma once
// The camera after a clear: the base follow motion toward a point above and
// in front of the target, the camera turned to look at the target.

#include "Client/Game/Controllers/CameraPlugin/CameraPlugin.h"

namespace Client::Game::Controllers::CameraPlugin {

class ClearCameraPlugin : public CameraPlugin {
public:
    static constexpr float DefaultFieldOfView = 60;
    static inline const Engine::Vector3 DefaultPosition{0, 4, 6};

    // The base, then targetFieldOfView 60, moveSpeed 3, targetPosition = the
    // target's local position (zero without one) + DefaultPosition, and one
    // OnUpdate.
    void OnInitialize(Engine::Camera* camera) override;
    void OnUpdate() override;   // the follow motion, then the look at the target
    std::string_view ClassName() const override { return "ClearCameraPlugin"; }

    void UpdatePosition(Engine::Vector3 position) { targetPosition = position; }
};

}  // namespace Client::Game::Controllers::CameraPlugin
