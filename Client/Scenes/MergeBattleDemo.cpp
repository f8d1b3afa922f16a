/*
 * Puts a playable merge board, a unit shop and a level-up panel under a running battle, for debug
 * builds. The registered scene function makes the camera and canvas and calls Build, which creates
 * the widgets and keeps references to the battle, the table and the panel. Initialize needs those
 * references and starts the three parts in a fixed order. From then on a buy button leads to Buy,
 * which takes a free cell from the merge controller and the price from the shared coin wallet
 * inside one preference transaction.
 */
#ifdef KANAGRID_DEBUG

#include "Client/Scenes/MergeBattleDemo.h"

#include "Client/Framework/Core/ResourceManager.h"
#include "Client/Framework/Localizations/LocalizeObserver.h"
#include "Client/Framework/Servers/CoinManager.h"
#include "Client/Game/Containers/LevelupContainer.h"
#include "Client/Game/Containers/MergeTableContainer.h"
#include "Client/Game/Controllers/MergeController.h"
#include "Client/Scenes/BattleDemo.h"
#include "Client/Scenes/DemoWidgets.h"
#include "Client/Scenes/MergeTemplates.h"
#include "Client/Scenes/Scenes.h"
#include "engine/prefs/pref_transaction.h"

namespace Client::Scenes {

using Framework::Servers::CoinManager;
using Game::Containers::EffectLight;
using Game::Containers::LevelUpButton;
using Game::Containers::LevelupContainer;
using Game::Containers::MergeTableContainer;
using Game::Controllers::MergeController;

namespace {

constexpr Engine::Color kBench{0.93f, 0.89f, 0.82f, 1};
constexpr float kBenchHeight = 660;                        // the UI below the field
// In fractions of the screen, measured from the bottom: 0.58 + 0.42 = 1, so the field ends exactly
// at the top edge.
constexpr Engine::Rect kFieldViewport{0, 0.58f, 1, 0.42f};   // the field's share of the screen
constexpr float kTableBottom = 110;                        // above the ad banner
constexpr float kTableWidth = 620;
constexpr Engine::Rect kPanelRect{0, 375, 640, 150};
constexpr Engine::Rect kBuyCaptionRect{20, 618, 400, 34};
// The rows stack upwards without overlap: the panel ends at 375 + 150 = 525, the buttons run from
// 528 to 608, the caption from 618 to 652, and the bench ends at 660. A change to one height has
// to be carried through the others.
constexpr float kBuyRowY = 528;
constexpr Engine::Rect kCoinRect{430, 990, 190, 50};

// A null text is passed over, so a failed label costs a caption and not the scene.
void Localised(Engine::Text* text, const char* key) {
    if (text) text->GetGameObject()->AddComponent<Framework::Localizations::LocalizeObserver>()->SetLocalizeKey(key);
}

}  // namespace

void MergeBattleDemo::Build(Engine::RectTransform* canvas, Engine::Camera* camera) {
    // The sheet has to be in before the GetSprite calls below, and before the cell, object, row
    // and light templates are made, because their factories look up sprites in it too.
    Framework::Core::ResourceManager::Instance()->LoadSpriteSheets({kMergeSheet});
    auto* resources = Framework::Core::ResourceManager::Instance();
    camera->rect = kFieldViewport;

    // The bench under the field.
    Engine::RectTransform* bench = Box("Bench", canvas, {0, 0, 640, kBenchHeight});
    bench->GetGameObject()->AddComponent<Engine::Image>()->SetColor(kBench);

    auto* demo = GetGameObject()->AddComponent<BattleDemo>();
    // Initialize calls StartBattle itself, so the battle must not begin on its own before the
    // table and panel are ready to follow.
    demo->startOnStart = false;
    demo->Build(canvas, camera, false);
    battle = demo;

    // The table: its background behind, both anchored at the bottom centre.
    Engine::RectTransform* tableArea = Box("TableArea", canvas, {0, kTableBottom, 640, 1});
    // Background and table root get the same anchor and size from here, so the frame stays aligned
    // with the cells. The area is one unit high and serves just as the line they are anchored to.
    auto tableRect = [tableArea](const char* name) {
        Engine::RectTransform* rect = NewRect(name, tableArea);
        rect->SetAnchors({0.5f, 0}, {0.5f, 0});
        rect->SetSizeDelta({kTableWidth, MergeTableContainer::DefaultHeight});
        return rect;
    };
    Engine::RectTransform* back = tableRect("MergeTableBack");
    auto* backImage = back->GetGameObject()->AddComponent<Engine::Image>();
    backImage->SetSprite(resources->GetSprite(kMergeSheet, "table"));
    backImage->SetType(Engine::Image::Type::Sliced);
    backImage->SetRaycastTarget(false);
    Engine::RectTransform* root = tableRect("MergeTable");
    auto* view = root->GetGameObject()->AddComponent<MergeTableContainer>();
    view->tableRoot = root;
    view->backFrame = back;
    view->horizonLayerPrefab = Engine::Templates::Find(kMergeRowTemplate);
    view->mergePlacePrefab = Engine::Templates::Find(kMergeCellTemplate);
    view->mergeObjectPrefab = Engine::Templates::Find(kMergeObjectTemplate);
    view->arrowFrameSprite = resources->GetSprite(kMergeSheet, "frame_arrow");
    view->swordFrameSprite = resources->GetSprite(kMergeSheet, "frame_sword");
    table = view;

    // The level-up panel: speed, power, growth, each over its light.
    Engine::RectTransform* panelRect = Box("LevelupPanel", canvas, kPanelRect);
    auto* levelup = panelRect->GetGameObject()->AddComponent<LevelupContainer>();
    const char* titles[3] = {"LEVELUP_SPEED", "LEVELUP_POWER", "LEVELUP_GROWTH"};
    const char* names[3] = {"Speed", "Power", "Growth"};
    for (int i = 0; i < 3; ++i) {
        // Column centres are 110, 320 and 530, symmetric in the 640-wide panel, at half its
        // height, 75.
        const Engine::Vector2 at{110.0f + 210.0f * static_cast<float>(i), kPanelRect.height / 2};
        auto* light = InstantiateTemplate<EffectLight>(kEffectLightTemplate, panelRect);
        auto* button = InstantiateTemplate<LevelUpButton>(kLevelUpButtonTemplate, panelRect);
        // Without both parts the column is left out, and the panel's button and light for that
        // index stay unassigned.
        if (!light || !button) continue;
        for (auto* rect : {light->GetGameObject()->GetTransformAs<Engine::RectTransform>(), button->GetGameObject()->GetTransformAs<Engine::RectTransform>()}) {
            // The templates anchor their roots to the parent's centre; moving both anchors to the
            // lower left corner makes the position count from there.
            rect->SetAnchors({0, 0}, {0, 0});
            rect->SetAnchoredPosition(at);
        }
        light->GetGameObject()->SetName(std::string(names[i]) + "Light");
        button->GetGameObject()->SetName(std::string(names[i]) + "Button");
        // The caption is found by the object name "Title" given in the button template. Renaming
        // it there would leave the buttons without their text, with no error.
        for (auto* t : button->GetGameObject()->GetComponentsInChildren<Engine::Text>(true))
            if (t->GetGameObject()->Name() == "Title") Localised(t, titles[i]);
        (i == 0 ? levelup->speedButton : i == 1 ? levelup->powerButton : levelup->growthButton) = button;
        (i == 0 ? levelup->speedLight : i == 1 ? levelup->powerLight : levelup->growthLight) = light;
    }
    panel = levelup;

    // The buy row and the debug entry.
    Localised(Label(Box("BuyCaption", canvas, kBuyCaptionRect), 24, kInk, Engine::TextAnchor::MiddleLeft), "MERGE_BUY");
    for (int i = 0; i < 4; ++i) {
        const std::string weapon = kWeapons[i];
        // Buttons start at 20, 145, 270 and 395; the last ends at 510, ten units before the debug
        // button at 520.
        const Engine::Rect r{20 + 125.0f * static_cast<float>(i), kBuyRowY, 115, 80};
        DemoButton(kButtonLabels[i], canvas, r, this, [this, weapon] { Buy(weapon); })->GetGameObject()->SetName(
            std::string("Buy_") + weapon);
    }
    DemoButton("+1000", canvas, {520, kBuyRowY, 100, 80}, this, [this] { AddDebugCoins(); }, "button_green")
        ->GetGameObject()
        ->SetName("DebugCoins");

    // The balance.
    Engine::RectTransform* coins = Box("Coins", canvas, kCoinRect);
    coins->GetGameObject()->AddComponent<Engine::Image>()->SetColor({1, 1, 1, 0.75f});
    Engine::RectTransform* coinIcon = Pinned("CoinIcon", coins, {0, 0.5f}, {40, 40}, {8, 0});
    auto* coinImage = coinIcon->GetGameObject()->AddComponent<Engine::Image>();
    coinImage->SetSprite(resources->GetSprite(kMergeSheet, "coin"));
    coinImage->SetRaycastTarget(false);
    // The label is handed to the level-up panel; this class never writes the balance itself.
    levelup->totalCoins =
        Label(Pinned("TotalCoins", coins, {1, 0.5f}, {130, 44}, {-10, 0}), 30, kInk, Engine::TextAnchor::MiddleRight);
}

void MergeBattleDemo::Initialize() {
    BattleDemo* demo = battle.Get();
    MergeTableContainer* view = table.Get();
    LevelupContainer* levelup = panel.Get();
    // All three or nothing: if one part is gone, none of the others is started.
    if (!demo || !view || !levelup) return;
    demo->StartBattle();
    MergeController::Instance()->Initialize(view);
    levelup->Initialize();
}

// Both conditions are checked before anything changes. Exactly 100 coins are enough and leave 0,
// while 99 are refused.
bool MergeBattleDemo::Buy(const std::string& weapon) {
    if (!IsStarted()) return false;
    MergeController* merge = MergeController::Instance();
    const std::vector<int> free = merge->GetFreeSpaceList();
    CoinManager* wallet = CoinManager::Instance();
    if (free.empty() || wallet->Coins() < UnitPrice) {
        // With neither a cell nor the money, the log names the cell.
        Engine::Log::Info(free.empty() ? "MergeBattleDemo: no free cell" : "MergeBattleDemo: too few coins");
        return false;
    }
    Engine::PrefTransaction tx;   // the unit and its price commit together
    // A unit that can't be created ends the purchase before a coin is taken and before Commit is
    // reached.
    if (!merge->CreateChara(free.front(), weapon, 1)) return false;
    wallet->Add(-UnitPrice);
    // The answer is that of the commit, so a true result means that unit and price were written,
    // not merely that the unit was created.
    return tx.Commit();
}

// Needs no started scene, unlike Buy. One press pays for ten units.
void MergeBattleDemo::AddDebugCoins() { CoinManager::Instance()->Add(DebugCoins); }

void RegisterMergeBattleDemo() {
    Engine::SceneRegistry::Register("MergeBattleDemo", [](Engine::Scene&) {
        Engine::Camera* camera = NewBattleSceneCamera();
        Engine::RectTransform* canvas = DemoCanvas();
        auto* demo = Engine::GameObject::Create("MergeBattleDemo")->AddComponent<MergeBattleDemo>();
        // Called directly after the component is added, so the references are in place when
        // Initialize runs.
        demo->Build(canvas, camera);
    });
}

}  // namespace Client::Scenes

#endif  // KANAGRID_DEBUG
