#pragma once
// The on-screen log window of debug builds: the last 35 lines handed to Log,
// oldest first, in a box of 96 % x 90 % of the screen with an "X" that hides
// it. Shown and hidden by SetActive (the object's own active state is left
// alone); the common debug menu's "DebugLog" entry toggles it.

#ifdef KANAGRID_DEBUG

#include <deque>
#include <optional>
#include <string>

#include "Client/Framework/Core/Singletons.h"
#include "engine/gui/gui.h"

namespace Client::Framework::Debugs {

class DebugLogWindow : public Core::SceneSingleton<DebugLogWindow> {
    ENGINE_COMPONENT(DebugLogWindow, "Client.Framework.Debugs.DebugLogWindow")

public:
    static constexpr int lineCount = 35;
    static constexpr int fontSize = 16;

    bool _disp = false;
    std::deque<std::string> logMsg;   // oldest first
    std::optional<Engine::GuiStyle> style;

    void Initialize() override;
    void SetActive(bool active) override;
    bool activeSelf() const { return _disp; }
    // Appends a line; past 35 lines the oldest goes.
    void Log(const std::string& msg);

protected:
    void OnGUI() override;
};

}  // namespace Client::Framework::Debugs

#endif  // KANAGRID_DEBUG
