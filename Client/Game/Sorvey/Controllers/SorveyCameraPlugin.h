#pragma once
// The runner's idle camera: left where it is.

#include "Client/Game/Controllers/CameraPlugin/CameraPlugin.h"

namespace Client::Game::Sorvey::Controllers {

class SorveyCameraPlugin : public Game::Controllers::CameraPlugin::CameraPlugin {
public:
    void OnUpdate() override {}
    std::string_view ClassName() const override { return "SorveyCameraPlugin"; }
};

}  // namespace Client::Game::Sorvey::Controllers
