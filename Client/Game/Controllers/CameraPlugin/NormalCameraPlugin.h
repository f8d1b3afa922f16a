#pragma once
// A camera left where it is.

#include "Client/Game/Controllers/CameraPlugin/CameraPlugin.h"

namespace Client::Game::Controllers::CameraPlugin {

class NormalCameraPlugin : public CameraPlugin {
public:
    void OnUpdate() override {}
    std::string_view ClassName() const override { return "NormalCameraPlugin"; }
};

}  // namespace Client::Game::Controllers::CameraPlugin
