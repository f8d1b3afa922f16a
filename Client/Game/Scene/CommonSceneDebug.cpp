/*
 * Builds the shared part of the debug menus and gives derived menus helpers for loading scenes,
 * forcing a master refresh and parsing numbers strictly. A derived menu calls SetupDebugMenu
 * before adding its own entries, so that these come on top. All of it exists only when
 * KANAGRID_DEBUG is defined.
 */
#ifdef KANAGRID_DEBUG

#include "Client/Game/Scene/CommonSceneDebug.h"

#include "Client/Framework/Core/PlayerPrefsEx.h"
#include "Client/Framework/Dao/Heap.h"
#include "Client/Framework/Debugs/DebugLogWindow.h"
#include "Client/Framework/Scenes/Boot.h"
#include "Client/Framework/Scenes/SceneManager.h"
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
    // Commits the deletion before the restart is asked for; otherwise the old values could still
    // be stored at the next start.
    Framework::Core::PlayerPrefsEx::Save();
    Framework::Dao::Heap::Instance()->AllClear();
    SwitchDebugWindow(false);
    Engine::Application::Restart();
}

void CommonSceneDebug::_ToggleBGM() { Engine::Log::Info("BGM On/OFF"); }

std::optional<int> CommonSceneDebug::ParseDecimal(const std::string& text, int min, int max) {
    const bool negative = !text.empty() && text[0] == '-';
    const size_t digits = text.size() - (negative ? 1 : 0);
    if (digits == 0 || digits > 10) return std::nullopt;   // more digits than any int
    // The ten digits let through above fit a long long, so 9999999999 doesn't overflow and fails
    // the range check before the cast. "-12" skips its sign, builds 1, then 12, and is negated.
    long long value = 0;
    for (size_t i = negative ? 1 : 0; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    if (negative) value = -value;
    if (value < min || value > max) return std::nullopt;
    return static_cast<int>(value);
}

void CommonSceneDebug::LoadScene(const std::string& name) {
    Framework::Scenes::SceneManager::Instance()->Load(name, 0.25f, "ColorFadeTransition");
}

void CommonSceneDebug::MasterReload() {
    Framework::Core::PlayerPrefsEx::SetInt(std::string(Framework::Scenes::Boot::MaterForceUpdatedKey), 0, true);
    LoadScene("BootScene");
}

}  // namespace Client::Game::Scene

#endif  // KANAGRID_DEBUG
