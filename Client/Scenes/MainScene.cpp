/*
 * Assembles the puzzle scene: the word board, hint buttons, header, result widgets, dialogs and
 * loading overlay, all on one canvas. The builders place parts by the rectangles of
 * MainSceneLayout and store in the MainScene component those it has to control. Button taps return
 * to that component through a single handler, told apart by type. Siblings created later draw on
 * top, so the order of calls in BuildMainScene decides what covers what. RegisterMainScene makes
 * the builder available by scene name.
 */
#include "Client/Scenes/MainScene.h"

#include <string>

#include "Client/Framework/Natives/ATTManager.h"
#include "Client/Framework/Observers/UI/ButtonSE.h"
#include "Client/Framework/UI/Dialog/DialogManager.h"
#include "Client/Game/Containers/AchievementBar.h"
#include "Client/Game/Containers/CoinContainer.h"
#include "Client/Game/Containers/ScoreContainer.h"
#include "Client/Game/Containers/TelopContainer.h"
#include "Client/Game/Scene/MainScene.h"
#include "Client/Game/Scene/MainSceneDebug.h"
#include "Client/Scenes/LoadingOverlay.h"
#include "Client/Scenes/ResultWidgets.h"
#include "Client/Scenes/SceneDebugMenu.h"
#include "Client/Scenes/Scenes.h"
#include "Client/Scenes/StandardDialogs.h"
#include "Client/Scenes/UiBuild.h"
#include "Client/Scenes/WordBoard.h"
#include "engine/core/screen.h"

namespace Client::Scenes {

using Game::Scene::MainScene;
using Button = MainScene::ButtonType;
using Layout = MainSceneLayout;

namespace {

constexpr Engine::Color kWhite{1, 1, 1, 1};
constexpr Engine::Color kCoverInk{0.45f, 0.47f, 0.55f, 1};
constexpr Engine::Color kCoverTint{0.86f, 0.87f, 0.91f, 1};
constexpr Engine::Color kResultCover{kPaper.r, kPaper.g, kPaper.b, 0.93f};   // the paper, nearly opaque
constexpr Engine::FontStyle kBold = Engine::FontStyle::Bold;

// Icons ignore raycasts, so a tap on one goes to the button beneath it.
Engine::Image* Icon(const std::string& name, Engine::RectTransform* rect) {
    auto* image = rect->GetGameObject()->AddComponent<Engine::Image>();
    image->SetSprite(UiSprite(name));
    image->SetPreserveAspect(true);
    image->SetRaycastTarget(false);
    return image;
}

// A button of the UI sheet's sprite at r that plays "click" and reports its type.
Engine::RectTransform* SceneButton(const std::string& name, Engine::RectTransform* parent, const Engine::Rect& r,
                                   const std::string& sprite, MainScene* scene, Button type) {
    Engine::RectTransform* rect = Box(name, parent, r);
    Engine::GameObject* go = rect->GetGameObject();
    auto* button = go->AddComponent<Engine::Button>();
    button->SetTargetGraphic(SlicedImage(go, sprite));
    // OnTouched takes the type as an int, so it is converted here. A new button needs its own
    // ButtonType value, or the scene can't tell it from another.
    button->onClick.AddListener(scene, [scene, type] { scene->OnTouched(static_cast<int>(type)); });
    go->AddComponent<Framework::Observerss::UI::ButtonSE>();
    return rect;
}

// A hint button: its name over a second line of an icon and a short text.
Engine::Text* HintButton(const std::string& name, int column, const std::string& sprite, const std::string& title,
                         const std::string& icon, const std::string& note, Engine::RectTransform* parent,
                         MainScene* scene, Button type) {
    constexpr float kGap = 12;
    // Three gaps of 12 leave 580 of the row's 616 units, so each button is 145 wide. Column 3
    // starts at 12 + 3 * 157 = 483 and ends at 628, the row's right edge.
    const float width = (Layout::buttons.width - 3 * kGap) / 4;
    const Engine::Rect r{Layout::buttons.x + static_cast<float>(column) * (width + kGap), Layout::buttons.y, width,
                         Layout::buttons.height};
    Engine::RectTransform* rect = SceneButton(name, parent, r, sprite, scene, type);
    Label(Pinned("Title", rect, {0.5f, 1}, {width, 34}, {0, -14}), 22, kWhite, Engine::TextAnchor::MiddleCenter, kBold)
        ->SetText(title);
    Engine::RectTransform* line = Pinned("Line", rect, {0.5f, 0}, {width, 36}, {0, 12});
    Icon(icon, Pinned("Icon", line, {0.5f, 0.5f}, {30, 30}, {-26, 0}));
    Engine::Text* text = Label(Pinned("CostText", line, {0.5f, 0.5f}, {60, 36}, {20, 0}), 24, kWhite,
                               Engine::TextAnchor::MiddleCenter, kBold);
    // The two paid hints pass an empty note and keep the returned label, which later becomes one
    // of the coin container's texts. The free ones pass their final wording and drop the result.
    text->SetText(note);
    return text;
}

// The header: the stage, the coin display with the wallet, the free-coin button.
CoinContainer* BuildHeader(Engine::RectTransform* canvas, MainScene* scene) {
    scene->stageIndexText = Label(Box("StageText", canvas, Layout::stageText), 40, kInk, Engine::TextAnchor::MiddleLeft, kBold);

    Engine::RectTransform* plate = Box("CoinContainer", canvas, Layout::coins);
    // The plate only displays the count, so it lets taps through.
    SlicedImage(plate->GetGameObject(), "button_small")->SetRaycastTarget(false);
    auto* coins = plate->GetGameObject()->AddComponent<CoinContainer>();
    Engine::RectTransform* icon = Pinned("CoinIcon", plate, {0, 0.5f}, {48, 48}, {10, 2});
    Icon("coin", icon);
    coins->endTransform = icon;
    // The list is indexed by CoinTypes. Only the wallet's entry is filled here; the two hint costs
    // belong to buttons built earlier, and BuildMainScene adds them.
    coins->coinTextList[static_cast<int>(CoinContainer::CoinTypes::Main)] =
        Label(Pinned("CoinText", plate, {1, 0.5f}, {150, 50}, {-18, 2}), 34, kInk, Engine::TextAnchor::MiddleRight, kBold);
    coins->coinPrefab = Engine::Templates::Find(kCoinTemplate);

    Engine::RectTransform* add = SceneButton("AddCoinButton", canvas, Layout::addCoin, "button_green", scene, Button::AddCoinButton);
    Icon("icon_video", Pinned("Icon", add, {0.5f, 0.5f}, {34, 34}, {-10, 2}));
    Label(Pinned("Plus", add, {0.5f, 0.5f}, {30, 40}, {18, 2}), 34, kWhite, Engine::TextAnchor::MiddleCenter, kBold)->SetText("+");
    return coins;
}

// The clue's cover, which the complete hint takes away.
Engine::GameObject* BuildClueCover(Engine::RectTransform* canvas) {
    // Uses the same rectangle as the clue and is created after the board, so it hides the text
    // exactly.
    Engine::RectTransform* cover = Box("PerfectHintCover", canvas, Layout::clue);
    Engine::Image* plate = SlicedImage(cover->GetGameObject(), "tile");
    plate->SetColor(kCoverTint);
    plate->SetRaycastTarget(false);
    Label(Stretched("Text", cover), 26, kCoverInk)->SetText("完全ヒントで表示");
    return cover->GetGameObject();
}

// The result's background, under the header so that the coin count stays in sight.
void BuildResultBackground(Engine::RectTransform* canvas, MainScene* scene) {
    Engine::RectTransform* background = Stretched("ResultBg", canvas);
    auto* cover = background->GetGameObject()->AddComponent<Engine::Image>();
    cover->SetSprite(UiSprite("pixel"));
    cover->SetColor(kResultCover);   // takes the taps meant for the board
    scene->resultBgObject = background->GetGameObject();
}

// The score, the achievement bar and Next; hidden until the clear.
void BuildResult(Engine::RectTransform* canvas, MainScene* scene) {
    // The templates sit at the canvas's centre: move them by the offset.
    const auto place = [](Engine::RectTransform* rect, const Engine::Rect& r) {
        // Turns a rectangle measured from the bottom-left corner into an offset from the canvas's
        // centre. The score's rectangle has its centre at (320, 1000); less (320, 568), half of
        // the 640 x 1136 canvas, that gives (0, 432).
        rect->SetAnchoredPosition(r.center() - Engine::Vector2{Engine::Screen::kReferenceWidth / 2.0f,
                                                               Engine::Screen::kReferenceHeight / 2.0f});
    };
    // InstantiateTemplate may return null, in which case the widget is left out and the scene's
    // field is not set here. The achievement bar below follows the same rule.
    if (auto* score = InstantiateTemplate<Game::Containers::ScoreContainer>(kScoreTemplate, canvas)) {
        place(score->GetGameObject()->GetTransformAs<Engine::RectTransform>(), Layout::score);
        scene->scoreContainer = score;
    }
    if (auto* bar = InstantiateTemplate<Game::Containers::AchievementBar>(kAchievementBarTemplate, canvas)) {
        place(bar->GetGameObject()->GetTransformAs<Engine::RectTransform>(), Layout::achievementBar);
        scene->achievementBar = bar;
    }
    Engine::RectTransform* next = SceneButton("NextButton", canvas, Layout::next, "button_green", scene, Button::NextButton);
    Label(Stretched("Text", next), 40, kWhite, Engine::TextAnchor::MiddleCenter, kBold)->SetText("つぎへ");
    scene->nextButton = next->GetGameObject();
}

void BuildMainScene() {
    auto* canvas = NewSceneCanvas(kPaper)->GetTransformAs<Engine::RectTransform>();

    auto* scene = Engine::GameObject::Create("MainScene")->AddComponent<MainScene>();
    WordBoardLayout boardLayout;
    boardLayout.board = Layout::board;
    boardLayout.stock = Layout::stock;
    boardLayout.clue = Layout::clue;
    boardLayout.banner = Layout::banner;
    WordBoard board = BuildWordBoard(canvas, boardLayout);
    // Matches the size of the text on the clue's cover.
    board.clueText->SetFontSize(26);
    scene->wordContainer = board.container;
    scene->wordController = board.controller;
    scene->perfectHintObject = BuildClueCover(canvas);

    // The cost labels are held in locals because the coin container that needs them does not exist
    // yet: it comes with the header, which has to be built after the result background.
    Engine::Text* hintCost =
        HintButton("HintButton", 0, "button_orange", "ヒント", "coin", "", canvas, scene, Button::HintButton);
    Engine::Text* perfectHintCost = HintButton("PerfectHintButton", 1, "button_red", "完全ヒント", "coin", "", canvas,
                                               scene, Button::PerfectHintButton);
    HintButton("FreeHintButton", 2, "button_green", "ヒント", "icon_video", "無料", canvas, scene, Button::FreeHintButton);
    HintButton("FreePerfectHintButton", 3, "button_blue", "完全ヒント", "icon_video", "無料", canvas, scene,
               Button::FreePerfectHintButton);

    // This order matters. The background must follow the board and hint buttons to cover them, and
    // come before the header and the result widgets so that these stay visible on top of it.
    BuildResultBackground(canvas, scene);
    CoinContainer* coins = BuildHeader(canvas, scene);
    // Completes the list begun in BuildHeader, so the coin container can write the prices on the
    // hint buttons as well as the wallet.
    coins->coinTextList[static_cast<int>(CoinContainer::CoinTypes::Hint)] = hintCost;
    coins->coinTextList[static_cast<int>(CoinContainer::CoinTypes::PerfectHint)] = perfectHintCost;
    scene->coinContainer = coins;
    BuildResult(canvas, scene);
    scene->telopContainer = InstantiateTemplate<Game::Containers::TelopContainer>(kTelopTemplate, canvas);

    // The flying coins, above the result and below the dialogs.
    coins->canvas = Stretched("CoinLayer", canvas);
    // Created after the coin layer, so the dialogs cover coins in flight.
    scene->dialogManager = AddStandardDialogs(canvas);
    // The manager is reached through Instance and is not part of this canvas, so building the
    // scene hands it this scene's dialog. This has to follow AddStandardDialogs, which creates
    // that dialog.
    Framework::Native::ATTManager::Instance()->customDialog = scene->dialogManager->okDialog;
    AddLoadingOverlay(canvas);
#ifdef KANAGRID_DEBUG
    // The debug menu exists only in builds that define KANAGRID_DEBUG, and it needs the scene
    // pointer to act on this scene.
    AddSceneDebugMenu<Game::Scene::MainSceneDebug>()->scene = scene;
#endif
}

}  // namespace

void RegisterMainScene() {
    // The builder makes its own canvas and objects, so the Scene argument is not used.
    Engine::SceneRegistry::Register("MainScene", [](Engine::Scene&) { BuildMainScene(); });
}

}  // namespace Client::Scenes
