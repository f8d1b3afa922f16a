#pragma once
// The settings panel of the stage-select scene. Labels by ButtonType; each
// switch writes its saved value at once and its label is written again from
// the store, so a label always shows what is saved.
//
//   Start, SetActive(sw)  shows or hides root; reportText shows exactly
//                  while the panel is hidden; totalInfectCountText
//                  "STAGE_SELECT_MENU_TOTAL_INFECT_COUNT" with
//                  "TotalInfectCount"; every label
//   OnClick(type)  ignored while a standard dialog is open:
//     GoToTitle    "click"; a Yes/No question
//                  (STAGE_SELECT_DIALOG_GOTO_TITLE); Yes loads "TitleScene"
//     BGM, SE      the volume + 0.25, back to 0 above 1; "click"; the label
//     Report       the feedback form: the setting "StageSelectFormURL",
//                  "StageSelectFormURLKr" while the language is "kr"
//     Review       the store page
//     ReplayMode, Blood ("BloodEffectOff"), Vibration, InputType
//                  ("InputArrowType"): switched and saved at once; the label
//     Cancel       "click"; SetActive(false)
//   Labels: BGM and SE "{0}: {1}" with "BGM"/"SE" and "OFF" or the percent;
//   ReplayMode RECORD_MENU ON when non-zero; Blood STAGE_SELECT_MENU_BLOOD OFF
//   when "BloodEffectOff" is non-zero; Vibration STAGE_SELECT_MENU_VIBRATION
//   ON when 1; InputType STAGE_SELECT_MENU_INPUT_TYPE with
//   STAGE_SELECT_MENU_INPUT_TYPE_ARROW when "InputArrowType" is 1, else
//   STAGE_SELECT_MENU_INPUT_TYPE_CIRCLE.

#include <string>
#include <vector>

#include "Client/Framework/Core/SystemBehaviour.h"
#include "engine/ui/text.h"

namespace Client::Game::Containers::UI {

class StageSelectMenuContainer : public Framework::Core::SystemBehaviour {
    ENGINE_COMPONENT(StageSelectMenuContainer, "Client.Game.Containers.UI.StageSelectMenuContainer")

public:
    enum class ButtonType {
        GoToTitle = 0, BGM = 2, SE = 3, Report = 4, Review = 5, ReplayMode = 6, Cancel = 7, Blood = 8,
        Vibration = 9, InputType = 10,
    };
    static constexpr const char* FormURLSetting = "StageSelectFormURL";
    static constexpr const char* FormURLKrSetting = "StageSelectFormURLKr";
    static constexpr const char* TitleScene = "TitleScene";

    Engine::Ref<Engine::GameObject> root;
    Engine::Ref<Engine::GameObject> reportText;
    Engine::Ref<Engine::Text> totalInfectCountText;
    std::vector<Engine::Ref<Engine::Text>> buttonList;   // by ButtonType
    std::string TouchSE = "click";

    void SetActive(bool sw) override;
    bool IsActive() const;
    void OnCancel() { OnClick(static_cast<int>(ButtonType::Cancel)); }
    void OnClick(int index);
    void OnClick(ButtonType type) { OnClick(static_cast<int>(type)); }

protected:
    void Start() override;

private:
    void UpdateTexts();
    void SetLabel(ButtonType type, const std::string& text);
};

}  // namespace Client::Game::Containers::UI
