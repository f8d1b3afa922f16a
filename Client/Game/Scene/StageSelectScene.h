#pragma once
// The stage map: the opened stages as frames on horizontally sliding pages
// of 30 (six rows of five), the last page shown first with the furthest
// stage highlighted. A frame's tap starts its stage ("GameScene"); the
// arrows slide the pages; the buy button opens the item-pack purchase.
//
// Initialize starts the script engine, logs "TitleScene.Initalize", leaves
// full-screen mode, sets the back key, shows the banner, loads the sounds
// and, once the resources are loaded, registers them by name (so they and
// the buttons' "click" play), builds the pages and fades in. From
// stage 20 the build plays the collection tutorial (while label 10's count
// is 0); when no script runs then, it plays the map's tutorial for the
// furthest stage (TutorialController: "Opening" at stage 1) if playable.
//
// The furthest stage f comes from StageInfo: below 1 (a new profile, a
// damaged save) it is stored as 1; above MaxBuiltStage only MaxBuiltStage
// frames are built (logged), so a damaged save cannot build millions.
//
// The slide moves each page toward its place by min(dt x 10, 1) of the
// distance left, so a long frame lands on the place instead of swinging past
// it; once a page is within 1 unit every page snaps.

#include <memory>
#include <string>
#include <vector>

#include "Client/Game/Containers/UI/StageFrameContainer.h"
#include "Client/Game/Scene/SceneBase.h"
#include "engine/core/object_template.h"
#include "engine/ui/text.h"

namespace Client::Framework::Observerss::UI {
class ButtonInteractObserver;
}
namespace Client::Game::Controllers {
class PurchaserController;
}
namespace Client::Game::Containers::Scripts {
class ScriptEngineInitializer;
}
namespace Client::Game::Containers::UI {
class StageSelectMenuContainer;
}
namespace Client::Game::Dialog {
class CollectionDialog;
}

namespace Client::Game::Scene {

class StageSelectScene : public SceneBase {
    ENGINE_COMPONENT(StageSelectScene, "Client.Game.Scene.StageSelectScene")

public:
    static constexpr int PageCount = 30;     // frames per page
    static constexpr int FrameWidth = 125;   // the frame grid's steps
    static constexpr int FrameHeight = 105;
    static constexpr int MaxBuiltStage = 1000;
    static constexpr float SlideSpeed = 10;  // share of the distance per second
    static constexpr float FadeSeconds = 0.25f;

    enum class SaveKey { CurrentPageIndex = 0 };   // unused

    // ---- Scene data ---------------------------------------------------------
    Engine::Ref<Engine::RectTransform> contentRoot;
    std::shared_ptr<const Engine::ObjectTemplate> stageSheetPrefab;
    std::shared_ptr<const Engine::ObjectTemplate> framePrefab;
    // At least three, children of contentRoot: the current page sits on
    // pivot 1; pivot 0 to pivot 2 in x is the page width.
    std::vector<Engine::Ref<Engine::RectTransform>> pivotList;
    Engine::Ref<Engine::GameObject> leftButton;
    Engine::Ref<Engine::GameObject> rightButton;
    Engine::Ref<Framework::Observerss::UI::ButtonInteractObserver> purchaseButton;
    Engine::Ref<Framework::Observerss::UI::ButtonInteractObserver> collectionButton;
    Engine::Ref<Engine::Text> fastItemCountText;
    Engine::Ref<Engine::Text> infomationText;
    Engine::Ref<Engine::Text> pointCounttext;
    Engine::Ref<Controllers::PurchaserController> purchaserController;
    Engine::Ref<Dialog::CollectionDialog> collectionDialog;
    Engine::Ref<Containers::UI::StageSelectMenuContainer> stageSelectMenuContainer;
    // Started first in Initialize, so the tutorial labels are known by the build.
    Engine::Ref<Containers::Scripts::ScriptEngineInitializer> scriptEngineInitializer;

    // ---- Run time -------------------------------------------------------------
    std::vector<std::string> seList{"se2_dead1", "horror_pianochord1", "click"};
    std::vector<Engine::Ref<Engine::RectTransform>> pageList;
    std::vector<Engine::Ref<Containers::UI::StageFrameContainer>> frameList;   // in stage order
    int currentPage = 0;
    int targetPage = 0;
    int maxPage = 0;
    float screenWidth = 0;

    // ---- Scene hooks ----------------------------------------------------------
    void Initialize() override;
    void OnUpdate() override;

    // ---- Buttons ----------------------------------------------------------------
    // A frame's tap: starts the stage unless a standard dialog or the
    // settings menu is open. The first tap wins; later ones do nothing until
    // the scene changes.
    void OnClick(int stage);
    void OnClickLeft();
    void OnClickRight();
    void OnClickMenu();
    void OnClickBuy();
    void OnClickCollection();
    // The purchase controller's success listener. The controller has already
    // granted the pack; this only tells the player and refreshes the texts.
    void OnBuySuccess(const std::string& key);
    // A standard dialog, the purchase flow, the settings menu or the
    // collection dialog is open.
    bool _IsActive() const;
    bool IsMenuOpen() const;

    // The pages and frames for the saved progress (once the loads are done).
    void Build();
    // The page's place for a page shown at `page`.
    Engine::Vector2 PagePlace(int index, int page) const;

private:
    void WriteTexts();
    int _CheckOpenDialog(int forwardStage);
    void _SetPage(int page);
    void _MovePage(int page);
    void _StartStage(int stage);
    void OnBackKey();
    void BuildPage(int index, int forward);
    void PlayTutorials(int forward);

    bool starting = false;   // a stage is loading
};

}  // namespace Client::Game::Scene
