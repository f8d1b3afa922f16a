#pragma once
// A camera that keeps a fixed offset from the target and looks at it. Each
// frame lookAtPosition becomes the target's local position (when there is a
// target); without animation the root is put at lookAtPosition +
// offsetCameraPosition x offsetScale, with it the root follows the target's
// movement of the frame by 0.5 x dt / time of it (at once with time 0 or
// less). The camera looks at lookAtPosition either way.

#include "Client/Game/Controllers/CameraPlugin/CameraPlugin.h"

namespace Client::Game::Controllers::CameraPlugin {

class ParallelCameraPlugin : public CameraPlugin {
public:
    Engine::Vector3 lookAtPosition;
    Engine::Vector3 offsetCameraPosition;
    bool animation = false;
    float time = 0.5f;
    float speed = 0;
    float offsetScale = 1;
    float normalTargetFOV = 50;

    void OnInitialize(Engine::Camera* camera) override;   // the base, then field of view 50
    void OnUpdate() override;
    std::string_view ClassName() const override { return "ParallelCameraPlugin"; }

    void SetPosition(Engine::Vector3 lookAt, Engine::Vector3 offsetCamera);

private:
    void LookAt(Engine::Vector3 point);
};

}  // namespace Client::Game::Controllers::CameraPlugin
