#ifdef KANAGRID_DEBUG

#include "Client/Game/Scene/CommonSceneDebug.h"

#include "Client/Framework/Core/PlayerPrefsEx.h"
#include "Client/Framework/Dao/Heap.h"
#include "Client/Framework/Debugs/DebugLogWindow.h"
#include "engine/core/application.h"
#include "engine/core/log.h"

namespace Client::Game::Scene {

void CommonSceneDebug::SetupDebugMenu() {
    AddLabel("共通メニュー");
    AddButton("Close", [this] { SwitchDebugWindow(false); });
    AddButton("SaveClear", [this] { SaveClear(); });
    AddButton("DebugLog", [] {
        auto* window = Framework::Debugs::DebugLogWindow::Instance();
        window->SetActive(!window->activeSelf());
    });
    AddLine();
}

void CommonSceneDebug::SaveClear() {
    Framework::Core::PlayerPrefsEx::DeleteAll();
    Framework::Core::PlayerPrefsEx::Save();
    Framework::Dao::Heap::Instance()->AllClear();
    SwitchDebugWindow(false);
    Engine::Application::Restart();
}

void CommonSceneDebug::_ToggleBGM() { Engine::Log::Info("BGM On/OFF"); }

}  // namespace Client::Game::Scene

#endif  // KANAGRID_DEBUG
