#pragma once
// A menu panel of a scene's data: five buttons (delete all, close, sound,
// vibration, language) whose labels come from keys beginning with "UI_".
//
//   Start           hides menuRoot
//   OnMenuButton()  onClickMenuButton; shows menuRoot and hides gameCanvas;
//                   onClicked(Open); versionText "Ver. " + the version; the
//                   sound and vibration labels; label 4 "UI_LANGUAGE_FORMAT" with
//                   "UI_LANGUAGE_" + the short language code in upper case
//   OnClick(0)      every saved entry deleted in one commit, then
//                   "BootScene" loads (0.25 s colour fade)
//   OnClick(1)      hides menuRoot, shows gameCanvas, onClicked(Close)
//   OnClick(2)      music and effect volume + 0.25 each; once the music is
//                   above 1 both become 0 (only the music is tested: from
//                   music 0.5 and effects 1.0 the effects reach 1.25, which
//                   SoundVolume keeps as 1); the sound label
//   sound label     label 2 "UI_MENU_SOUND" with the music's "OFF" or percent
//   OnClick(3)      switches "Vibration" (0 becomes 1, anything else 0),
//                   saved at once; the vibration label
//   vibration label label 3 "UI_MENU_VIBRATION" with "ON" when "Vibration"
//                   is 1, else "OFF"

#include <functional>
#include <vector>

#include "Client/Framework/Core/SystemBehaviour.h"
#include "engine/ui/text.h"

namespace Client {

class MenuContainer : public Framework::Core::SystemBehaviour {
    ENGINE_COMPONENT(MenuContainer, "Client.MenuContainer")

public:
    enum class State { Open = 0, Close = 1, ZeroReset = 2 };

    std::function<void()> onClickMenuButton = [] {};
    std::function<void(State)> onClicked = [](State) {};
    Engine::Ref<Engine::GameObject> gameCanvas;   // may be empty
    Engine::Ref<Engine::GameObject> menuRoot;
    Engine::Ref<Engine::Text> versionText;        // may be empty
    std::vector<Engine::Ref<Engine::Text>> buttonList;
    std::string TouchSE = "click";

    bool IsActive() const;
    void OnMenuButton();
    void OnClick(int index);

protected:
    void Start() override;

private:
    void SetLabel(int index, const std::string& text);
    void UpdateSoundText();
    void UpdateVibrationText();
};

}  // namespace Client
