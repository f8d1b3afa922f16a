#pragma once
// The cube-road runner's camera at the goal: the root eases toward
// targetPosition, closing the gap at a rate of one per second (root +=
// (targetPosition - root) x dt). OnInitialize aims it where the root is, so
// the root stays unless a caller sets targetPosition.

#include "Client/Game/Controllers/CameraPlugin/CameraPlugin.h"

namespace Client::Game::Sorvey::Controllers {

class GoalCameraPlugin : public Game::Controllers::CameraPlugin::CameraPlugin {
public:
    void OnInitialize(Engine::Camera* camera) override;
    void OnUpdate() override;
    void OnUpdateFloatParamater(float /*param*/) override {}
    std::string_view ClassName() const override { return "GoalCameraPlugin"; }
};

}  // namespace Client::Game::Sorvey::Controllers
