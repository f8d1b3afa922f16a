#pragma once
// The stage map's debug menu: after the common entries, "ポイント" (the
// point count, then the map again), "forwardStage" (the furthest stage
// written as given, opened and chosen, then the map again), "チュートリReset"
// (the map's tutorials unread again, then the boot scene), "StageReset"
// (every stage's progress gone, then the boot scene) and "MasterReload".
//
// A field text that is not a whole decimal number does nothing but a log
// line. "forwardStage" takes any int: the map treats a furthest stage below
// 1 as 1 and builds at most its limit of frames.

#ifdef KANAGRID_DEBUG

#include <string>
#include <vector>

#include "Client/Game/Scene/CommonSceneDebug.h"

namespace Client::Game::Scene::Zombie {

class StageSelectSceneDebug : public CommonSceneDebug {
    ENGINE_COMPONENT(StageSelectSceneDebug, "Client.Game.Scene.Zombie.StageSelectSceneDebug")

public:
    void SetupDebugMenu() override;

    // The script labels the map plays, whose clear counts "チュートリReset"
    // puts back to 0: its collection tutorial and the map's rows of the
    // tutorial table ("Opening" first).
    static std::vector<std::string> TutorialLabels();
};

}  // namespace Client::Game::Scene::Zombie

#endif  // KANAGRID_DEBUG
