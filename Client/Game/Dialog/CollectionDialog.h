#pragma once
// The collection: the player buys cube skins and backgrounds with collection
// points and chooses the ones in use. Two scrolling lists behind two tabs,
// one button per master record in master order, each in one of three looks
// (CubicItemButton), and one lit frame per list on the item in use.
//
// Saved: "CurrentPoint" (points), "BuiedCubeItem" + id and "BuiedBgItem" + id
// (bought when above 0), "CurrentCubeSheetIndex" and "CurrentBackGroundIndex"
// (the ids in use).
//
//   Show(onClosed)   the counter shows "CurrentPoint"; the first Show builds
//                    the lists (below); then the dialog opens
//   building         loads the sheets "Sprites/Bg/" + spriteSheetName and
//                    "Sprites/BackGrounds/" + spriteSheetName, and once no
//                    load is pending makes every button from the pool (the
//                    skin's picture is the sheet's "cube4", the
//                    background's the sprite named as its sheet), sets the
//                    looks, lights the frames of the saved ids and shows the
//                    cube tab; a sheet name that is not one plain path
//                    segment is refused (logged) and its button has no
//                    picture; a record with a negative cost is a data error
//                    (logged) and is never sold
//   pressing an item ignored while a standard dialog is open and for an id
//                    without a record (logged); a bought item is selected;
//                    otherwise "STAGE_SELECT_COLLECT_CANNOT" when the points
//                    fall short, else a Yes/No question
//                    ("STAGE_SELECT_COLLECT_DIALOG_BUY" with the cost)
//   Yes              checked again (still not bought, points still enough:
//                    else the "cannot" message); the bought flag, the
//                    selection and the points are saved in one commit; the
//                    frame moves, the looks follow the new total, the
//                    counter runs to it one point per frame and
//                    "STAGE_SELECT_COLLECT_DIALOG_BUY_RESULT" is shown. A
//                    commit that fails leaves everything as it was (logged).
//   TutorialBuy()    skin 2 bought and in use, at no cost, in one commit
//   TutorialLoadScene()  the current stage becomes the furthest one,
//                    "MovieInterval" is lowered by 1 when above 0, and the
//                    scene "ZombieScene" is loaded

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Client/Framework/Observers/UI/Dialog/AnimationDialog.h"
#include "Client/Framework/Observers/UI/ToggleObserver.h"
#include "Client/Game/Containers/UI/CubicItemButton.h"
#include "Client/Game/Model/Master/CollectionMasters.h"
#include "engine/core/object_template.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"

namespace Client::Game::Dialog {

class CollectionDialog : public Framework::Observerss::UI::Dialog::AnimationDialog {
    ENGINE_COMPONENT(CollectionDialog, "Client.Game.Dialog.CollectionDialog")

public:
    using CubicItemButton = Containers::UI::CubicItemButton;
    using ButtonState = CubicItemButton::State;
    enum class Step { Idle = 0, BuyAnimation = 1 };

    static constexpr const char* CubeName = "cube4";
    static constexpr const char* CubeSheetFolder = "Sprites/Bg/";
    static constexpr const char* BgSheetFolder = "Sprites/BackGrounds/";
    static constexpr const char* TutorialScene = "ZombieScene";

    std::function<void(const std::string&)> onSelected = [](const std::string&) {};
    std::function<void()> onCancel = [] {};
    Engine::Ref<Engine::ScrollRect> scrollCube, scrollBg;
    Engine::Ref<Engine::Transform> scrollCubeRoot, scrollBgRoot;
    Engine::Ref<Engine::GameObject> scrollCubeView, scrollBgView;
    Engine::Ref<Framework::Observerss::UI::ToggleObserver> cubeButton, bgButton;
    std::shared_ptr<const Engine::ObjectTemplate> CubicItemButtonPrefab, BgItemButtonPrefab;
    std::shared_ptr<Engine::Sprite> defaultSprite;
    Engine::Ref<Engine::Text> totalPointText;

    bool initalize = false;
    std::vector<Engine::Ref<CubicItemButton>> buttonCubeList, buttonBgList;
    std::vector<Model::Master::CubeItemModel*> cubeModelList;
    std::vector<Model::Master::BgItemModel*> bgModelList;
    int currentCubeFrameId = -1;
    int currentBgFrameId = -1;
    int targetPoint = 0;
    Step step = Step::Idle;

    using AnimationDialog::Show;
    void Show(Action onClosed) override;
    void OnClickCubeButton() { _SetToggle(true); }
    void OnClickBgButton() { _SetToggle(false); }
    void OnClickCancel() { Close(); }
    void ScrollLock() {}
    void ScrollUnLock() {}
    void TutorialBuy();
    void TutorialLoadScene();

    void _Initialize();
    void _SetToggle(bool cube);
    void _OnClickCubeButtons(int id);
    void _OnClickBgButtons(int id);
    void _SelectCubeFrame(int id);
    void _SelectBgFrame(int id);
    CubicItemButton* _GetCubeItemButton(int id) const;
    CubicItemButton* _GetBgItemButton(int id) const;
    void _UpdateCost();

    // Whether the lists are built (the sheets had loaded).
    bool IsBuilt() const { return built; }

protected:
    void Update() override;

private:
    struct List;
    List Cubes();
    List Backgrounds();
    void BuildButtons();
    void OnClickItem(const List& list, int id);
    void Buy(const List& list, int id, int cost);
    void SelectFrame(const List& list, int id, bool save);
    static void ShowCannot();

    bool built = false;
};

}  // namespace Client::Game::Dialog
