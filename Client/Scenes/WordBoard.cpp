/*
 * Builds the crossword board's widgets and the templates for its letter cells and cursor frame.
 * RegisterWordBoardTemplates must run before BuildWordBoard, which looks the templates up and
 * hands them to the view as prefabs. The view and the controller sit on one root object; the view
 * gets the board and stock areas, the controller the clue text and the banner, and the returned
 * struct gives the caller the same pointers.
 */
#include "Client/Scenes/WordBoard.h"

#include <string>

#include "Client/Framework/Core/ResourceManager.h"
#include "Client/Game/Container/WordCellContainer.h"
#include "Client/Game/Containers/WordContainer.h"
#include "Client/Game/Controllers/WordController.h"
#include "Client/Scenes/Scenes.h"
#include "Client/Scenes/UiBuild.h"
#include "engine/core/engine.h"
#include "engine/ui/ui.h"

namespace Client::Scenes {

using Client::Framework::Core::ResourceManager;
using Game::Container::WordCellContainer;

namespace {

constexpr Engine::Color kCursor{1, 0.55f, 0.1f, 1};

// Sets no size or position on the cell, so whoever places a copy has to do it.
Engine::GameObject* MakeWordCell(Engine::Transform* parent) {
    Engine::RectTransform* rect = NewRect("WordCell", parent);
    Engine::GameObject* go = rect->GetGameObject();
    Engine::Image* plate = SlicedImage(go, "cell");
    auto* button = go->AddComponent<Engine::Button>();
    button->SetTargetGraphic(plate);
    auto* cell = go->AddComponent<WordCellContainer>();
    button->onClick.AddListener(cell, [cell] { cell->OnClick(); });

    cell->text = Label(Stretched("Text", rect), 30, kInk);
    // Created after "Text", so as the later sibling it draws over the letter. It starts fully
    // transparent and ignores raycasts, so taps still reach the button.
    auto* effect = Stretched("Effect", rect)->GetGameObject()->AddComponent<Engine::Image>();
    effect->SetSprite(UiSprite("pixel"));
    effect->SetColor({1, 1, 1, 0});
    effect->SetRaycastTarget(false);
    cell->effectImage = effect;
    return go;
}

Engine::GameObject* MakeSelectFrame(Engine::Transform* parent) {
    Engine::RectTransform* rect = NewRect("SelectFrame", parent);
    Engine::Image* frame = SlicedImage(rect->GetGameObject(), "cursor");
    frame->SetColor(kCursor);
    // Without this the frame would take the taps meant for the cell beneath it.
    frame->SetRaycastTarget(false);
    return rect->GetGameObject();
}

}  // namespace

void RegisterWordBoardTemplates() {
    Engine::Templates::Register(kWordCellTemplate, MakeWordCell);
    Engine::Templates::Register(kSelectFrameTemplate, MakeSelectFrame);
}

WordBoard BuildWordBoard(Engine::RectTransform* parent, const WordBoardLayout& layout) {
    // Has to precede the banner below, whose sprite is fetched from the cached sheet as it is
    // built.
    ResourceManager::Instance()->LoadSpriteSheets({kUiSpriteSheet});
    WordBoard board;
    Engine::RectTransform* root = Stretched("WordBoard", parent);
    board.container = root->GetGameObject()->AddComponent<Game::Containers::WordContainer>();
    board.controller = root->GetGameObject()->AddComponent<Game::Controllers::WordController>();

    auto* view = board.container;
    view->cellPrefab = Engine::Templates::Find(kWordCellTemplate);
    view->selectPrefab = Engine::Templates::Find(kSelectFrameTemplate);
    view->probremScreenTransform = Box("ProbremScreen", root, layout.board);
    view->probremRoot = NewRect("ProbremRoot", view->probremScreenTransform.Get());
    view->stockScreenTransform = Box("StockScreen", root, layout.stock);
    view->stockRoot = NewRect("StockRoot", view->stockScreenTransform.Get());

    board.clueText = Label(Box("PerfectHint", root, layout.clue), 30, kInk);
    // Added after the board and stock areas, so it draws over them. In the default layout its
    // centre, (60 + 260, 640 + 60) = (320, 700), is also the board's.
    Engine::RectTransform* banner = Box("Success", root, layout.banner);
    board.banner = SlicedImage(banner->GetGameObject(), "banner");
    // The banner overlaps the cells, so it must let taps through.
    board.banner->SetRaycastTarget(false);
    Label(Stretched("Text", banner), 44, kInk);

    board.controller->perfectHintText = board.clueText;
    board.controller->successImage = board.banner;
    return board;
}

}  // namespace Client::Scenes
