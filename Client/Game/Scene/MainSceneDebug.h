#pragma once
// The puzzle scene's debug menu: after the common entries, reset and master
// reload (both back to the boot scene), the depth-first generator's log
// ("単語数", 1 to 50 words), a forced clear, the save-key reset, 1000 test
// coins, a jump to a stage ("ステージ番号": the saved count of cleared
// stages), the stage-table tool and the ad mediation test.
//
// A field text that is not what its entry takes does nothing but a log line.

#ifdef KANAGRID_DEBUG

#include "Client/Game/Scene/CommonSceneDebug.h"

namespace Client::Game::Scene {

class MainScene;

class MainSceneDebug : public CommonSceneDebug {
    ENGINE_COMPONENT(MainSceneDebug, "Client.Game.Scene.MainSceneDebug")

public:
    Engine::Ref<MainScene> scene;   // set in the scene data

    void SetupDebugMenu() override;
};

}  // namespace Client::Game::Scene

#endif  // KANAGRID_DEBUG
