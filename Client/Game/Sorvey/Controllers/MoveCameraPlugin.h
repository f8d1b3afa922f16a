#pragma once
// The runner's camera on the road: the goal camera's easing, with the target
// following the runner's progress through the float callback:
// OnUpdateFloatParamater(progress) aims the root at (0, 0, progress).

#include "Client/Game/Sorvey/Controllers/GoalCameraPlugin.h"

namespace Client::Game::Sorvey::Controllers {

class MoveCameraPlugin : public GoalCameraPlugin {
public:
    void OnUpdateFloatParamater(float progress) override { targetPosition = Engine::Vector3{0, 0, progress}; }
    std::string_view ClassName() const override { return "MoveCameraPlugin"; }
};

}  // namespace Client::Game::Sorvey::Controllers
