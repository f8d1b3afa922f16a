/*
 * Builds the menu's buttons from the object pool on first use, opens the dialog and carries out
 * each button's action. Show runs Initialize, refreshes the user id and version, then opens
 * through the base class; a pointer-down goes through OnClickButtons to the action stored in
 * buttonList. The sound and effect actions change a setting and rewrite their own label, while the
 * others open a form or the store. Entries are looked up by position, so each entry's index must
 * equal its place in buttonList.
 */
#include "Client/Game/Containers/Dialog/MenuDialog.h"

#include "Client/Framework/Core/CompositeFormat.h"
#include "Client/Framework/Core/PlayerPrefsEx.h"
#include "Client/Framework/Natives/NativeManager.h"
#include "Client/Framework/Pools/ObjectPool.h"
#include "Client/Framework/Servers/UserIdManager.h"
#include "Client/Framework/Sounds/SoundManager.h"
#include "Client/Framework/UI/Dialog/DialogManager.h"
#include "Client/Game/Containers/UI/MenuSettings.h"
#include "Client/Game/GameConfig.h"
#include "engine/core/log.h"
#include "engine/ui/event_trigger.h"

namespace Client::Game::Containers::Dialog {

using Framework::Core::CompositeFormat;
using Framework::Core::PlayerPrefsEx;
namespace Settings = UI::MenuSettings;

namespace {

// A nonzero value under this key means effect reduction is on; zero, or nothing stored, means off.
std::string EffectOffKey() { return std::string(GameConfig::Key(GameConfig::SaveKey::EffectOffMode)); }
Framework::Sounds::SoundVolume& Volume() { return Framework::Sounds::SoundManager::Instance()->volume; }

}  // namespace

void MenuDialog::Initialize() {
    Engine::Log::Info(std::string("Initialize:") + (initalize ? "True" : "False"));
    if (initalize) return;
    // Set before anything is built, so a later call returns early instead of adding a second set
    // of buttons and listeners.
    initalize = true;

    // The callbacks capture this Ref and test it on each run instead of holding a bare pointer to
    // the dialog.
    Engine::Ref<MenuDialog> self(this);
    // The label shows the volume read back after the set. The entry's name still holds its {0}, so
    // it serves as the format on every press; the label's current text could not.
    auto bgm = [self] {
        if (MenuDialog* d = self.Get()) {
            Volume().SetBGM(Settings::NextVolume(Volume().BGM()));
            UpdateSoundText(d->bgmText.Get(), d->buttonList[0].name, Volume().BGM());
        }
    };
    auto se = [self] {
        if (MenuDialog* d = self.Get()) {
            Volume().SetSE(Settings::NextVolume(Volume().SE()));
            UpdateSoundText(d->seText.Get(), d->buttonList[1].name, Volume().SE());
        }
    };
    auto effect = [self] {
        if (MenuDialog* d = self.Get()) d->SwitchEffectMode();
    };
    auto form = [self] {
        if (MenuDialog* d = self.Get()) Settings::OpenForm(d->FormURL);
    };
    buttonList = {
        {0, "BGM {0}", bgm}, {1, "SE {0}", se}, {2, EffectModeString, effect},
        {3, "改善要望・バグ報告", form}, {4, "レビューする", [] { Settings::OpenStore(); }},
    };

    auto* pool = Framework::Pools::ObjectPool::Instance();
    for (const ButtonData& data : buttonList) {
        Engine::GameObject* button = pool->CreateGameObject(menuButtonPrefab);
        // A missing copy costs only its own button: the entry stays in buttonList, so the indexes
        // of the others do not shift.
        if (!button) continue;
        Engine::Transform* transform = button->GetTransform();
        transform->SetParent(scrollRoot.Get(), false);
        transform->SetLocalScale({1, 1, 1});
        button->SetName("MenuButton" + std::to_string(data.index));
        auto* trigger = button->GetComponent<Engine::EventTrigger>();
        if (!trigger) trigger = button->AddComponent<Engine::EventTrigger>();
        const int index = data.index;
        trigger->EntryFor(Engine::EventTriggerType::PointerDown).callback.AddListener(this, [self, index](Engine::BaseEventData&) {
            if (MenuDialog* d = self.Get()) d->OnClickButtons(index);
        });
        Engine::Transform* label = transform->Find("Text");
        Engine::Text* text = label ? label->GetGameObject()->GetComponent<Engine::Text>() : nullptr;
        // The listener is already attached here, so a button without a label still reacts to a
        // press.
        if (!text) continue;
        switch (data.index) {
            case 0: bgmText = text; UpdateSoundText(text, data.name, Volume().BGM()); break;
            case 1: seText = text; UpdateSoundText(text, data.name, Volume().SE()); break;
            case 2:
                effectModeText = text;
                text->SetText(CompositeFormat::Format(data.name, {Settings::OnOff(PlayerPrefsEx::GetInt(EffectOffKey(), 0) != 0)}));
                break;
            default: text->SetText(data.name); break;
        }
    }
    isActive = true;
}

// The old value is read once and decides the dialog, the saved value and the label, which keeps
// the three in agreement. With 0 stored, wasOn is false: the [ON] dialog appears, 1 is saved and
// the label is formatted with OnOff(true).
void MenuDialog::SwitchEffectMode() {
    const bool wasOn = PlayerPrefsEx::GetInt(EffectOffKey(), 0) != 0;
    auto* dialogs = Framework::UI::Dialog::DialogManager::Instance();
    if (wasOn) dialogs->ShowOkDialog("処理軽減 [OFF]", "通常モードになりました。", nullptr);
    else
        dialogs->ShowOkDialog("処理軽減 [ON]", "処理軽減モードになりました。ゲームがカクカクする場合にご利用ください", nullptr);
    PlayerPrefsEx::SetInt(EffectOffKey(), wasOn ? 0 : 1, true);
    if (effectModeText) effectModeText->SetText(CompositeFormat::Format(EffectModeString, {Settings::OnOff(!wasOn)}));
}

void MenuDialog::UpdateSoundText(Engine::Text* text, const std::string& format, float volume) {
    Engine::Log::Info("volume" + CompositeFormat::ToText(volume));
    if (text) text->SetText(CompositeFormat::Format(format, {Settings::VolumeText(volume)}));
}

// Initialize comes first because it creates the buttons on the first call. On later calls it
// returns early, so the sound and effect labels keep their last text, while the user id and
// version are read again.
void MenuDialog::Show(Action onClosed) {
    Initialize();
    if (userIdText)
        userIdText->SetText(CompositeFormat::Format("ユーザーID : {0}", {Framework::Servers::UserIdManager::Instance()->userId()}));
    if (versionText) versionText->SetText("Ver. " + Framework::Natives::NativeManager::Instance()->GetVersion());
    isActive = true;
    AnimationDialog::Show(std::move(onClosed));
}

void MenuDialog::OnClickClose() {
    if (isActive) Close();
}

// Presses are ignored until isActive is set. The range check guards the vector access, so with
// five entries only 0 to 4 reach an action.
void MenuDialog::OnClickButtons(int index) {
    if (!isActive) return;
    Engine::Log::Info(std::to_string(index));
    if (index < 0 || index >= static_cast<int>(buttonList.size())) {
        Engine::Log::Warning("MenuDialog: there is no button " + std::to_string(index));
        return;
    }
    buttonList[index].onExecute();
}

}  // namespace Client::Game::Containers::Dialog
