#pragma once
// The boot scene's debug menu: the common entries alone.

#ifdef KANAGRID_DEBUG

#include "Client/Game/Scene/CommonSceneDebug.h"

namespace Client::Game::Scene::Main {

class BootSceneDebug : public CommonSceneDebug {
    ENGINE_COMPONENT(BootSceneDebug, "Client.Game.Scene.Main.BootSceneDebug")

public:
    void SetupDebugMenu() override { CommonSceneDebug::SetupDebugMenu(); }
};

}  // namespace Client::Game::Scene::Main

#endif  // KANAGRID_DEBUG
