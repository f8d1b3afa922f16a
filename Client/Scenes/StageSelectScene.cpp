/*
 * Builds the stage map and a small game scene in code: canvas, texts, buttons, page area and
 * dialogs, with each click wired to a method of the scene component. RegisterStageSelectScene
 * hands the two builders to the scene registry under the names that scene loading uses, and
 * RegisterStageSelectTemplates hands over the page and frame makers that the map builder looks up
 * by name. Progress passes between the scenes through StageInfo: the game scene reads the current
 * stage there and writes a clear back before it loads the map again. Build order matters, because
 * sprites are fetched by name from a sheet loaded beforehand, and later children of the canvas
 * draw over earlier ones.
 */
#include "Client/Scenes/StageSelectScene.h"

#include <string>

#include "Client/Framework/Core/ResourceManager.h"
#include "Client/Framework/Observers/UI/ButtonInteractObserver.h"
#include "Client/Framework/Observers/UI/ButtonSE.h"
#include "Client/Framework/Scenes/SceneManager.h"
#include "Client/Game/Containers/Scripts/ScriptEngineInitializer.h"
#include "Client/Game/Containers/UI/StageSelectMenuContainer.h"
#include "Client/Game/Containers/UI/StageFrameContainer.h"
#include "Client/Game/Controllers/PurchaserController.h"
#include "Client/Game/Dialog/CollectionDialog.h"
#include "Client/Game/Model/StageInfo.h"
#include "Client/Game/Scene/StageSelectScene.h"
#include "Client/Game/Scene/Zombie/StageSelectSceneDebug.h"
#include "Client/Scenes/Collection.h"
#include "Client/Scenes/LoadingOverlay.h"
#include "Client/Scenes/MetaUi.h"
#include "Client/Scenes/PurchaseTemplates.h"
#include "Client/Scenes/SceneDebugMenu.h"
#include "Client/Scenes/Scenes.h"
#include "Client/Scenes/ScriptLayer.h"
#include "Client/Scenes/SettingsMenus.h"
#include "Client/Scenes/StageSelectLayout.h"
#include "Client/Scenes/StandardDialogs.h"
#include "Client/Scenes/UiText.h"

namespace Client::Scenes {

using Game::Containers::UI::StageFrameContainer;
using Game::Scene::StageSelectScene;
namespace Layout = StageSelectLayout;

namespace {

constexpr Engine::FontStyle kBold = Engine::FontStyle::Bold;

// An image of the map's sheet on rect, nine-sliced when asked.
Engine::Image* MapImage(Engine::RectTransform* rect, const std::string& sprite, bool sliced) {
    // The sprite is looked up by name as the image is made, so kStageSelectSheet has to be loaded
    // by then; the map builder loads it before it finds the templates or makes the arrows.
    auto* image = rect->GetGameObject()->AddComponent<Engine::Image>();
    image->SetSprite(Framework::Core::ResourceManager::Instance()->GetSprite(kStageSelectSheet, sprite));
    if (sliced) image->SetType(Engine::Image::Type::Sliced);
    return image;
}

// A round arrow button of the map's sheet calling onClick.
Engine::GameObject* ArrowButton(const std::string& name, Engine::RectTransform* parent, const Engine::Rect& r,
                                const std::string& sprite, Engine::Component* owner, std::function<void()> onClick) {
    Engine::RectTransform* rect = Box(name, parent, r);
    auto* button = rect->GetGameObject()->AddComponent<Engine::Button>();
    // The image keeps taking taps here, unlike the page and highlight images, because it is the
    // face of the button.
    button->SetTargetGraphic(MapImage(rect, sprite, false));
    button->onClick.AddListener(owner, std::move(onClick));
    rect->GetGameObject()->AddComponent<Framework::Observerss::UI::ButtonSE>();
    return rect->GetGameObject();
}

// A button of the UI sheet with a label, playing "click", calling onClick.
Engine::GameObject* SceneButton(const std::string& name, Engine::RectTransform* parent, const Engine::Rect& r,
                                const std::string& sprite, const std::string& label, Engine::Component* owner,
                                std::function<void()> onClick) {
    Engine::RectTransform* rect = Box(name, parent, r);
    LabelledButton(rect, sprite, label, 28)->onClick.AddListener(owner, std::move(onClick));
    rect->GetGameObject()->AddComponent<Framework::Observerss::UI::ButtonSE>();
    return rect->GetGameObject();
}

// Makes one blank page, anchored at its parent's centre so that a position of zero puts it in the
// middle. The frames are separate copies of the other template.
Engine::GameObject* MakeStageSheet(Engine::Transform* parent) {
    Engine::RectTransform* page = NewRect("StageSheet", parent);
    page->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    page->SetSizeDelta(Layout::kPageSize);
    // The page is only a backdrop, so it takes no taps of its own.
    MapImage(page, "stage_page", true)->SetRaycastTarget(false);
    return page->GetGameObject();
}

// Makes one stage button and gives its StageFrameContainer the texts and highlight it works with.
// Anchors and pivot sit at the top-left corner because StageSelectLayout measures frames from
// there: k = 7 is column 2, row 1, so its corner lies at (2 x 125 + 5, -105 - 15) = (255, -120).
// Changing either would shift the frames away from the rectangles the tutorial spotlights.
Engine::GameObject* MakeStageFrame(Engine::Transform* parent) {
    Engine::RectTransform* rect = NewRect("StageFrame", parent);
    rect->SetAnchors({0, 1}, {0, 1});
    rect->SetPivot({0, 1});
    rect->SetSizeDelta(Layout::kFrameSize);
    Engine::GameObject* go = rect->GetGameObject();
    auto* frame = go->AddComponent<StageFrameContainer>();
    auto* button = go->AddComponent<Engine::Button>();
    button->SetTargetGraphic(MapImage(rect, "stage_frame", true));
    button->onClick.AddListener(frame, [frame] { frame->OnClick(); });
    go->AddComponent<Framework::Observerss::UI::ButtonSE>();

    // The highlight lies over the face, under the texts.
    Engine::RectTransform* highlight = Stretched("ForwordFrame", rect);
    // The highlight covers the whole face, so it must let taps through to the button beneath.
    MapImage(highlight, "stage_highlight", true)->SetRaycastTarget(false);
    frame->forwordFrame = highlight->GetGameObject();
    // A frame starts without its highlight; forwordFrame is the handle for switching it on.
    highlight->GetGameObject()->SetActive(false);
    frame->stageText = Label(Pinned("StageText", rect, {0.5f, 1}, {110, 44}, {0, -6}), 34, kInk,
                             Engine::TextAnchor::MiddleCenter, kBold);
    frame->scoreText = Label(Pinned("ScoreText", rect, {0.5f, 0}, {110, 26}, {0, 30}), 20, kInk);
    frame->statusText = Label(Pinned("StatusText", rect, {0.5f, 0}, {110, 22}, {0, 11}), 16, kInk);
    return go;
}

// Builds the map from back to front: header and buttons, pages, arrows, menus, script layer,
// purchase dialog, standard dialogs, and the loading overlay last so that it covers the rest.
// Moving a block changes what it hides.
void BuildStageSelectScene() {
    auto* canvas = NewSceneCanvas(kPaper)->GetTransformAs<Engine::RectTransform>();
    Framework::Core::ResourceManager::Instance()->LoadSpriteSheets({kStageSelectSheet});
    auto* scene = Engine::GameObject::Create("StageSelectScene")->AddComponent<StageSelectScene>();
    scene->stageSheetPrefab = Engine::Templates::Find(kStageSheetTemplate);
    scene->framePrefab = Engine::Templates::Find(kStageFrameTemplate);

    // Header: the counts and the three buttons.
    scene->fastItemCountText =
        Label(Box("FastItemCountText", canvas, {20, 1070, 180, 50}), 34, kInk, Engine::TextAnchor::MiddleLeft, kBold);
    scene->pointCounttext =
        Label(Box("PointCountText", canvas, {220, 1070, 180, 50}), 34, kInk, Engine::TextAnchor::MiddleLeft, kBold);
    SceneButton("MenuButton", canvas, {460, 1064, 160, 60}, "button_blue", "メニュー", scene,
                [scene] { scene->OnClickMenu(); });
    Engine::GameObject* buy = SceneButton("BuyButton", canvas, {50, 118, 240, 90}, "button_orange", "アイテム購入",
                                          scene, [scene] { scene->OnClickBuy(); });
    scene->purchaseButton = buy->AddComponent<Framework::Observerss::UI::ButtonInteractObserver>();
    // The rectangle comes from the layout shared with the tutorial. Its corner (30, -450) from the
    // centre becomes (350, 118) on the canvas, level with the buy button and equal to it in size.
    Engine::GameObject* collection = SceneButton("CollectionButton", canvas, Layout::ToScreen(Layout::kCollectionButton), "button_green",
                                                 "コレクション", scene, [scene] { scene->OnClickCollection(); });
    scene->collectionButton = collection->AddComponent<Framework::Observerss::UI::ButtonInteractObserver>();

    // The pages and their pivots.
    const Engine::Vector2 pageCentre = Layout::ToScreen(Layout::kPageCentre);
    // The page centre (0, 75) becomes (320, 643), so the area starts at (0, 293) and ends at
    // height 993.
    Engine::RectTransform* content =
        Box("ContentRoot", canvas, {pageCentre.x - Layout::kPageSize.x / 2, pageCentre.y - Layout::kPageSize.y / 2,
                                    Layout::kPageSize.x, Layout::kPageSize.y});
    scene->contentRoot = content;
    // Pivots lie half a page apart, at x -320, 0 and 320; index 1 is the centre, where the current
    // page rests.
    for (int i = 0; i < 3; ++i)
        scene->pivotList.emplace_back(Pinned("Pivot" + std::to_string(i), content, {0.5f, 0.5f}, {0, 0},
                                             {Layout::kPageSize.x / 2 * static_cast<float>(i - 1), 0}));

    // The arrows fill heights 209 to 291, between the buttons, which end at 208, and the pages,
    // which begin at 293.
    scene->leftButton = ArrowButton("LeftButton", canvas, {30, 209, 82, 82}, "stage_arrow_left", scene,
                                    [scene] { scene->OnClickLeft(); });
    scene->rightButton = ArrowButton("RightButton", canvas, {528, 209, 82, 82}, "stage_arrow_right", scene,
                                     [scene] { scene->OnClickRight(); });
    // This line of text fits between the banner's space, which ends at 100, and the buttons, which
    // begin at 118.
    scene->infomationText = PlainLabel(Box("InfomationText", canvas, {20, 100, 600, 18}), 16, kInk);

    // The settings menu and the collection (its sheet loads inside the call,
    // so the copy has its pictures), over the map, under the scripts.
    auto* menu = InstantiateTemplate<Game::Containers::UI::StageSelectMenuContainer>(kStageSelectMenuTemplate, canvas);
    scene->stageSelectMenuContainer = menu;
    // Its report button between the page arrows: the bottom is the banner's.
    if (auto* report = menu && menu->reportText ? menu->reportText->GetTransformAs<Engine::RectTransform>() : nullptr) {
        // The arrows leave x 112 to 528 free, 416 units, so a width of 380 fits between them.
        report->SetSizeDelta({380, 56});
        report->SetAnchoredPosition({0, 222});
    }
    Framework::Core::ResourceManager::Instance()->LoadSpriteSheets({kMetaUiSpriteSheet});
    scene->collectionDialog = InstantiateTemplate<Game::Dialog::CollectionDialog>(kCollectionDialogTemplate, canvas);

    auto* scripts = scene->GetGameObject()->AddComponent<Game::Containers::Scripts::ScriptEngineInitializer>();
    scripts->container = AddScriptLayer(canvas);
    scene->scriptEngineInitializer = scripts;

    scene->purchaserController = AddPurchaseController(canvas);
    // A completed purchase is passed on to the scene with its key.
    scene->purchaserController->onBuySuccess = [scene](const std::string& key) { scene->OnBuySuccess(key); };
    AddStandardDialogs(canvas);
    AddLoadingOverlay(canvas);
#ifdef KANAGRID_DEBUG
    AddSceneDebugMenu<Game::Scene::Zombie::StageSelectSceneDebug>();
#endif
}

void BuildStandInGameScene() {
    auto* canvas = NewSceneCanvas(kPaper)->GetTransformAs<Engine::RectTransform>();
    auto* scene = Engine::GameObject::Create("GameScene")->AddComponent<StandInGameScene>();
    scene->stageText = Label(Box("StageText", canvas, {20, 700, 600, 100}), 64, kInk, Engine::TextAnchor::MiddleCenter, kBold);
    SceneButton("ClearButton", canvas, {170, 500, 300, 90}, "button_green", "クリア", scene,
                [scene] { scene->OnClickClear(); });
    SceneButton("BackButton", canvas, {170, 380, 300, 90}, "button_blue", "もどる", scene,
                [scene] { scene->OnClickBack(); });
    AddLoadingOverlay(canvas);
}

}  // namespace

// ---- The stand-in game scene ----------------------------------------------------------

void StandInGameScene::Initialize() {
    // The current stage is read from StageInfo, so it has to be chosen before this scene starts.
    const int stage = Game::Model::StageInfo::Instance()->GetCurrentStage();
    if (auto* t = stageText.Get()) t->SetText("STAGE " + std::to_string(stage));
    Framework::Scenes::SceneManager::Instance()->FadeIn(StageSelectScene::FadeSeconds, "ColorFadeTransition");
}

// Records the clear, then leaves by the same way as the back button. With current stage 7, stage 7
// gets the Clear result and a score of 100, and 8 goes to SetForwordStage. The results are written
// before the map is requested, so they are in place when it loads.
void StandInGameScene::OnClickClear() {
    if (leaving || !IsStarted()) return;
    auto* stages = Game::Model::StageInfo::Instance();
    const int stage = stages->GetCurrentStage();
    stages->SetResult(stage, Game::Model::StageInfo::Result::Clear);
    stages->SetScore(stage, 100);
    stages->SetForwordStage(stage + 1);
    // The leaving flag must still be false here: OnClickBack sets it itself, and would return
    // without loading the map if it were already set.
    OnClickBack();
}

// Ignores taps until the scene has started and after the first accepted one. Nothing in the class
// clears the flag, so one instance asks for the map at most once, even when both buttons are
// tapped quickly.
void StandInGameScene::OnClickBack() {
    if (leaving || !IsStarted()) return;
    leaving = true;
    Framework::Scenes::SceneManager::Instance()->Load("StageSelectScene", StageSelectScene::FadeSeconds,
                                                      "ColorFadeTransition");
}

// The names must match those given to SceneManager's Load, such as "StageSelectScene" in
// OnClickBack.
void RegisterStageSelectScene() {
    Engine::SceneRegistry::Register("StageSelectScene", [](Engine::Scene&) { BuildStageSelectScene(); });
    Engine::SceneRegistry::Register("GameScene", [](Engine::Scene&) { BuildStandInGameScene(); });
}

// Has to run before the map is built, since the builder finds both prefabs by these names.
void RegisterStageSelectTemplates() {
    Engine::Templates::Register(kStageSheetTemplate, MakeStageSheet);
    Engine::Templates::Register(kStageFrameTemplate, MakeStageFrame);
}

}  // namespace Client::Scenes
