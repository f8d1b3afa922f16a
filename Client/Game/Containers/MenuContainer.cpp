/*
 * Runs a menu panel whose buttons arrive in OnClick as an index. Opening it swaps the game canvas
 * for the panel and fills the labels from the current settings. A sound or vibration press changes
 * the setting where it is kept and then reads it back for the label, so no copy is held here.
 * Labels use the same numbers as the buttons.
 */
#include "Client/Game/Containers/MenuContainer.h"

#include <algorithm>
#include <cctype>

#include "Client/Framework/Core/PlayerPrefsEx.h"
#include "Client/Framework/Localizations/LocalizeManager.h"
#include "Client/Framework/Natives/NativeManager.h"
#include "Client/Framework/Scenes/SceneManager.h"
#include "Client/Framework/Sounds/SoundManager.h"
#include "Client/Game/Containers/UI/MenuSettings.h"
#include "Client/Game/GameConfig.h"
#include "engine/core/log.h"
#include "engine/prefs/pref_transaction.h"

namespace Client {

using Framework::Core::PlayerPrefsEx;
using Framework::Localizations::LocalizeManager;
namespace Settings = Game::Containers::UI::MenuSettings;

namespace {
// The switch and its label both take the key from here, so they can't drift apart.
std::string VibrationKey() { return std::string(Game::GameConfig::Key(Game::GameConfig::SaveKey::Vibration)); }
}  // namespace

void MenuContainer::Start() {
    if (menuRoot) menuRoot->SetActive(false);
}

// The panel's own active flag is the open state, so there is no second flag to keep in step;
// without a panel the answer is false.
bool MenuContainer::IsActive() const { return menuRoot && menuRoot->ActiveSelf(); }

void MenuContainer::OnMenuButton() {
    // Runs before the panel appears, while onClicked(Open) runs after the swap but before the
    // labels are refreshed.
    if (onClickMenuButton) onClickMenuButton();
    if (menuRoot) menuRoot->SetActive(true);
    if (gameCanvas) gameCanvas->SetActive(false);
    if (onClicked) onClicked(State::Open);
    if (versionText) versionText->SetText("Ver. " + Framework::Natives::NativeManager::Instance()->GetVersion());
    // The sound label too: the panel's sound button would read nothing until pressed.
    UpdateSoundText();
    UpdateVibrationText();
    std::string code = LocalizeManager::Instance()->GetCurrentShortLang();
    // The unsigned char parameter matters, as toupper is undefined for negative char values. A
    // code "en" becomes "EN" and selects "UI_LANGUAGE_EN".
    std::transform(code.begin(), code.end(), code.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    auto* texts = LocalizeManager::Instance();
    SetLabel(4, texts->GetText("UI_LANGUAGE_FORMAT", texts->GetText("UI_LANGUAGE_" + code)));
}

void MenuContainer::OnClick(int index) {
    switch (index) {
        case 0: {
            {
                // All or nothing: a kill before the commit keeps every entry.
                Engine::PrefTransaction transaction;
                PlayerPrefsEx::DeleteAll();
                if (!transaction.Commit()) Engine::Log::Warning("MenuContainer: the saved data could not be deleted");
            }
            // The inner block has ended the transaction by now, so the load doesn't start inside
            // it. It follows a failed commit too.
            Framework::Scenes::SceneManager::Instance()->Load("BootScene", 0.25f, "ColorFadeTransition");
            break;
        }
        case 1:
            if (menuRoot) menuRoot->SetActive(false);
            if (gameCanvas) gameCanvas->SetActive(true);
            if (onClicked) onClicked(State::Close);
            break;
        case 2: {
            auto& volume = Framework::Sounds::SoundManager::Instance()->volume;
            float bgm = volume.BGM() + 0.25f;
            float se = volume.SE() + 0.25f;
            // From 0.75 a press gives 1.0, which is kept; the next gives 1.25 and silences both.
            // Quarters are exact in float, so no rounding disturbs the test.
            if (bgm > 1.0f) bgm = se = 0.0f;
            volume.SetBGM(bgm);
            volume.SetSE(se);   // kept at most 1
            UpdateSoundText();
            break;
        }
        case 3:
            Settings::Toggle(VibrationKey());
            UpdateVibrationText();
            break;
        default: break;
    }
}

void MenuContainer::SetLabel(int index, const std::string& text) {
    // Only the upper bound is tested, so index must not be negative; the callers pass 2, 3 and 4.
    // A shorter list or an empty slot is skipped.
    if (index < static_cast<int>(buttonList.size()) && buttonList[index]) buttonList[index]->SetText(text);
}

void MenuContainer::UpdateSoundText() {
    const float bgm = Framework::Sounds::SoundManager::Instance()->volume.BGM();
    SetLabel(2, LocalizeManager::Instance()->GetText("UI_MENU_SOUND", Settings::VolumeText(bgm)));
}

void MenuContainer::UpdateVibrationText() {
    // The default of 0 makes a missing entry read as off.
    const bool on = PlayerPrefsEx::GetInt(VibrationKey(), 0) == 1;
    SetLabel(3, LocalizeManager::Instance()->GetText("UI_MENU_VIBRATION", Settings::OnOff(on)));
}

}  // namespace Client
