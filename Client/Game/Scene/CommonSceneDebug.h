#pragma once
// The common entries every scene's debug menu begins with: "共通メニュー",
// "Close", "SaveClear" (every save and every loaded table gone, then the game
// starts again as on its first launch) and "DebugLog" (the on-screen log
// window shown or hidden), then a line.

#ifdef KANAGRID_DEBUG

#include <optional>
#include <string>

#include "Client/Framework/Debugs/DebugMenuBase.h"

namespace Client::Game::Scene {

class CommonSceneDebug : public Framework::Debugs::DebugMenuBase {
    ENGINE_COMPONENT(CommonSceneDebug, "Client.Game.Scene.CommonSceneDebug")

public:
    void SetupDebugMenu() override;
    // Only logs "BGM On/OFF"; no entry uses it.
    void _ToggleBGM();

    // A whole decimal number, an optional '-' then digits only, from min to
    // max; nothing for any other text.
    static std::optional<int> ParseDecimal(const std::string& text, int min, int max);

protected:
    // Loads the scene through the 0.25 s colour fade.
    static void LoadScene(const std::string& name);
    // "MaterForceUpdated" 0 at once, so the next start-up refreshes every
    // stored master copy, then the boot scene.
    static void MasterReload();

    // The start-up runs once per process and the wallets keep their
    // balances, so after the saves and tables are gone nothing may run on:
    // the game asks to be started again at the end of the frame.
    void SaveClear();
};

}  // namespace Client::Game::Scene

#endif  // KANAGRID_DEBUG
