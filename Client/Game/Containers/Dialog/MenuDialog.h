#pragma once
// The animated menu dialog: five buttons in a scroll list, built once from
// pooled copies of menuButtonPrefab, each reacting on pointer down.
//
//   Initialize()  once (later calls only log): for each entry a copy under
//                 scrollRoot, scale 1, named "MenuButton" + index, its
//                 pointer-down trigger running OnClickButtons(index), its
//                 label written; isActive set
//     0 "BGM {0}", 1 "SE {0}"  the volume + 0.25, back to 0 above 1
//     2 "処理軽減 {0}"          the effect-reduction switch ("EffectOffMode"):
//                 an OK dialog saying which mode is now on, the value switched
//                 and saved at once, the label rewritten
//     3 the feedback form (the setting "MenuDialogFormURL"), 4 the store page
//   Show(onClosed) Initialize; userIdText "ユーザーID : {0}" with the user id;
//                 versionText "Ver. " + the version; isActive; opens
//   OnClickClose() closes while isActive; OnClickButtons(i) runs entry i
//                 while isActive (an index without an entry is logged)

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Client/Framework/Observers/UI/Dialog/AnimationDialog.h"
#include "engine/core/object_template.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"

namespace Client::Game::Containers::Dialog {

class DeviceChangeShowPasswordDialog;
class DeviceChangeInputPasswordDialog;

class MenuDialog : public Framework::Observerss::UI::Dialog::AnimationDialog {
    ENGINE_COMPONENT(MenuDialog, "Client.Game.Containers.Dialog.MenuDialog")

public:
    struct ButtonData {
        int index = 0;
        std::string name;
        std::function<void()> onExecute = [] {};
    };

    static constexpr const char* EffectModeString = "処理軽減 {0}";
    static constexpr const char* FormURLSetting = "MenuDialogFormURL";

    Engine::Ref<Engine::ScrollRect> scroll;
    Engine::Ref<Engine::Transform> scrollRoot;
    std::shared_ptr<const Engine::ObjectTemplate> menuButtonPrefab;   // a label "Text" inside
    Engine::Ref<DeviceChangeShowPasswordDialog> deviceChangeShowPasswordDialog;
    Engine::Ref<DeviceChangeInputPasswordDialog> deviceChangeInputPasswordDialog;
    Engine::Ref<Engine::Text> userIdText, versionText, cameraText;

    std::vector<ButtonData> buttonList;
    Engine::Ref<Engine::Text> bgmText, seText, effectModeText;
    bool initalize = false;
    bool isActive = false;
    std::string FormURL = FormURLSetting;

    void Initialize() override;
    using AnimationDialog::Show;
    void Show(Action onClosed) override;
    void OnClickClose();
    void OnClickButtons(int index);
    static void UpdateSoundText(Engine::Text* text, const std::string& format, float volume);

private:
    void SwitchEffectMode();
};

}  // namespace Client::Game::Containers::Dialog
