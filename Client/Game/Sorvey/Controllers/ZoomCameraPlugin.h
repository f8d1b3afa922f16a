#pragma once
// The runner's zoom at the goal. Each frame the camera turns a tenth of the
// way toward looking at the target (skipped without one), and a zoom step
// runs: ZoomIn narrows the field of view by 20 degrees in 0.3 s down to
// zoomTargetFOV (25), ZoomOut widens it back up to normalTargetFOV (45);
// either ends exactly at its limit, back in Idle, and then calls the stored
// callback once. A second ZoomIn or ZoomOut before the end replaces the
// direction and the callback; a zoom started from the callback runs.

#include <functional>

#include "Client/Game/Controllers/CameraPlugin/CameraPlugin.h"

namespace Client::Game::Sorvey::Controllers {

class ZoomCameraPlugin : public Game::Controllers::CameraPlugin::CameraPlugin {
public:
    enum class Step { Idle = 0, ZoomIn = 1, ZoomOut = 2 };

    std::function<void()> onCompleted;
    float zoomTargetFOV = 25;
    float normalTargetFOV = 45;
    Engine::Vector3 lookAtPosition;
    Engine::Vector3 beforeLookAtPosition;
    float time = 0;
    Step step = Step::Idle;

    void OnInitialize(Engine::Camera* camera) override;   // the base; beforeLookAtPosition = lookAtPosition; Idle
    void OnUpdate() override;
    void OnUpdateFloatParamater(float /*param*/) override {}
    std::string_view ClassName() const override { return "ZoomCameraPlugin"; }

    void ZoomIn(std::function<void()> onCompleted = nullptr);
    void ZoomOut(std::function<void()> onCompleted = nullptr);

private:
    void Finish(float fieldOfView);
};

}  // namespace Client::Game::Sorvey::Controllers
