/*
 * Runs the settings panel: a button index arrives in OnClick, is turned into a ButtonType and
 * changes a saved switch or a volume, after which UpdateTexts rewrites the labels from the stored
 * values. The labels keep no state of their own, so a new setting has to be stored before
 * UpdateTexts is called. Cancel closes the panel through SetActive, which refreshes the labels as
 * well. The remaining buttons lead out of the panel, to the title question, the feedback form or
 * the store.
 */
#include "Client/Game/Containers/UI/StageSelectMenuContainer.h"

#include "Client/Framework/Core/CompositeFormat.h"
#include "Client/Framework/Core/PlayerPrefsEx.h"
#include "Client/Framework/Localizations/LocalizeManager.h"
#include "Client/Framework/Scenes/SceneManager.h"
#include "Client/Framework/Sounds/SoundManager.h"
#include "Client/Framework/UI/Dialog/DialogManager.h"
#include "Client/Game/Containers/UI/MenuSettings.h"
#include "Client/Game/GameConfig.h"

namespace Client::Game::Containers::UI {

using Framework::Core::PlayerPrefsEx;
using Framework::Localizations::LocalizeManager;
using Key = GameConfig::SaveKey;

namespace {

std::string Saved(Key key) { return std::string(GameConfig::Key(key)); }
// A key with nothing saved reads as 0, which the labels below turn into replay mode OFF, blood ON,
// vibration OFF and the circle input type.
int SavedInt(Key key) { return PlayerPrefsEx::GetInt(Saved(key), 0); }
std::string Text(const char* key, const std::string& argument) { return LocalizeManager::Instance()->GetText(key, argument); }
Framework::Sounds::SoundVolume& Volume() { return Framework::Sounds::SoundManager::Instance()->volume; }
std::string VolumeLabel(const char* name, float volume) {
    return Framework::Core::CompositeFormat::Format("{0}: {1}", {name, MenuSettings::VolumeText(volume)});
}

}  // namespace

void StageSelectMenuContainer::Start() { UpdateTexts(); }

void StageSelectMenuContainer::SetActive(bool sw) {
    if (root) root->SetActive(sw);
    if (reportText) reportText->SetActive(!sw);
    if (totalInfectCountText)
        totalInfectCountText->SetText(LocalizeManager::Instance()->GetText("STAGE_SELECT_MENU_TOTAL_INFECT_COUNT",
                                                                           SavedInt(Key::TotalInfectCount)));
    UpdateTexts();
}

bool StageSelectMenuContainer::IsActive() const { return root && root->ActiveSelf(); }

void StageSelectMenuContainer::OnClick(int index) {
    // Taps are dropped while a dialog is up, so a second tap can't stack another title question on
    // the first.
    if (Framework::UI::Dialog::DialogManager::Instance()->IsActive(false)) return;
    auto* sound = Framework::Sounds::SoundManager::Instance();
    // The enum's underlying type is int, so casting an index without an enumerator, such as 1, is
    // well defined and ends in the default case.
    switch (static_cast<ButtonType>(index)) {
        case ButtonType::GoToTitle:
            sound->PlaySE(TouchSE, 3);
            Framework::UI::Dialog::DialogManager::Instance()->ShowYesNoDialog(
                "", LocalizeManager::Instance()->GetText("STAGE_SELECT_DIALOG_GOTO_TITLE"), [](int result) {
                    // Only result 1, the Yes answer, leaves the scene. The lambda captures
                    // nothing, so it doesn't depend on this panel still existing when the answer
                    // comes.
                    if (result == 1) Framework::Scenes::SceneManager::Instance()->Load(TitleScene, 0.25f, "ColorFadeTransition");
                });
            break;
        case ButtonType::BGM:
            // A volume of 0.75 steps to 1; from 1 the sum is 1.25, which is above 1, so it goes
            // back to 0.
            Volume().SetBGM(MenuSettings::NextVolume(Volume().BGM()));
            sound->PlaySE(TouchSE, 3);
            UpdateTexts();
            break;
        case ButtonType::SE:
            // The volume changes before the click is requested, so the click can already sound at
            // the new level.
            Volume().SetSE(MenuSettings::NextVolume(Volume().SE()));
            sound->PlaySE(TouchSE, 3);
            UpdateTexts();
            break;
        case ButtonType::Report:
            MenuSettings::OpenForm(LocalizeManager::Instance()->GetCurrentShortLang() == "kr" ? FormURLKrSetting
                                                                                             : FormURLSetting);
            break;
        case ButtonType::Review: MenuSettings::OpenStore(); break;
        case ButtonType::ReplayMode:
            MenuSettings::Toggle(Saved(Key::ReplayMode));
            UpdateTexts();
            break;
        case ButtonType::Cancel:
            sound->PlaySE(TouchSE, 3);
            SetActive(false);
            break;
        case ButtonType::Blood:
            MenuSettings::Toggle(Saved(Key::BloodEffectOff));
            UpdateTexts();
            break;
        case ButtonType::Vibration:
            MenuSettings::Toggle(Saved(Key::Vibration));
            UpdateTexts();
            break;
        case ButtonType::InputType:
            MenuSettings::Toggle(Saved(Key::InputArrowType));
            UpdateTexts();
            break;
        default: break;
    }
}

void StageSelectMenuContainer::UpdateTexts() {
    SetLabel(ButtonType::BGM, VolumeLabel("BGM", Volume().BGM()));
    SetLabel(ButtonType::SE, VolumeLabel("SE", Volume().SE()));
    SetLabel(ButtonType::ReplayMode, Text("RECORD_MENU", MenuSettings::OnOff(SavedInt(Key::ReplayMode) != 0)));
    // The saved value means that the effect is off, so the test is the reverse of the one for
    // replay mode: 0 reads ON and 1 reads OFF.
    SetLabel(ButtonType::Blood, Text("STAGE_SELECT_MENU_BLOOD", MenuSettings::OnOff(SavedInt(Key::BloodEffectOff) == 0)));
    SetLabel(ButtonType::Vibration, Text("STAGE_SELECT_MENU_VIBRATION", MenuSettings::OnOff(SavedInt(Key::Vibration) == 1)));
    const bool arrow = SavedInt(Key::InputArrowType) == 1;
    SetLabel(ButtonType::InputType,
             Text("STAGE_SELECT_MENU_INPUT_TYPE", LocalizeManager::Instance()->GetText(
                                                      arrow ? "STAGE_SELECT_MENU_INPUT_TYPE_ARROW"
                                                            : "STAGE_SELECT_MENU_INPUT_TYPE_CIRCLE")));
}

void StageSelectMenuContainer::SetLabel(ButtonType type, const std::string& text) {
    const auto index = static_cast<std::size_t>(type);
    // The list is indexed by the enum values, gaps included. InputType is 10, so its label needs
    // at least 11 entries; a shorter list or an empty slot just skips the label.
    if (index < buttonList.size() && buttonList[index]) buttonList[index]->SetText(text);
}

}  // namespace Client::Game::Containers::UI
