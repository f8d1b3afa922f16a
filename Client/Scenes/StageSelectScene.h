#pragma once
// Scene data of the stage map "StageSelectScene", on the 640 x 1136 canvas
// (rectangles from the bottom-left corner), and of the stand-in "GameScene".
//
//   header     "FastItemCountText" ("x" and the items), "PointCountText"
//              (":" and the points), "MenuButton"
//   pages      "ContentRoot" (StageSelectLayout.h: 293-993) with the pivots "Pivot0".."Pivot2"
//              at x -320, 0, 320 from its centre; the pages, copies of
//              kStageSheetTemplate (640 x 700), hold copies of
//              kStageFrameTemplate (a 120 x 100 button: "StageText",
//              "ScoreText", "StatusText" and the highlight "ForwordFrame")
//   arrows     "LeftButton", "RightButton" below the pages; "BuyButton" and
//              "CollectionButton" below them
//   footer     "InfomationText" (the user id and the version); 0-100 kept
//              free for the bottom banner
//   menus      the settings menu (kStageSelectMenuTemplate, SettingsMenus.h)
//              and the collection dialog (kCollectionDialogTemplate,
//              Collection.h), both closed; the menu's "ReportText" sits
//              between the arrows, out of the banner's way
//   top        the script layer (ScriptLayer.h), started by the scene's
//              ScriptEngineInitializer; the purchase dialog, the standard
//              dialogs, the loading overlay

#include "Client/Game/Scene/SceneBase.h"
#include "engine/ui/text.h"

namespace Client::Scenes {

// The map's pictures: "stage_page", "stage_frame", "stage_highlight",
// "stage_arrow_left" and "stage_arrow_right" (the scene loads the sheet).
inline constexpr const char* kStageSelectSheet = "Sprites/StageSelect/StageSelectSheet";
inline constexpr const char* kStageSheetTemplate = "Prefabs/StageSelect/StageSheet";
inline constexpr const char* kStageFrameTemplate = "Prefabs/StageSelect/StageFrame";

// Stand-in for the action game's stage until that game's scene exists:
// "STAGE n" for the current stage, "クリア" (the stage cleared at 100 %, the
// next one opened, back to the map) and "もどる" (back to the map).
class StandInGameScene : public Game::Scene::SceneBase {
    ENGINE_COMPONENT(StandInGameScene, "Client.Scenes.StandInGameScene")

public:
    Engine::Ref<Engine::Text> stageText;

    void Initialize() override;
    void OnClickClear();
    void OnClickBack();

private:
    bool leaving = false;
};

}  // namespace Client::Scenes
