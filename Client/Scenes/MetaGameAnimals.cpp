/*
 * Shows the animal collection in a debug panel where progress can be pushed by hand. Build creates
 * the hidden panel, its buttons and the banner; Initialize then starts the achievement manager,
 * hooks up the banner and the viewer and adds one grid button per collection record. Buttons
 * report progress to the controllers, and Refresh redraws status and grid from the controllers and
 * the master data. The panel thus keeps no achievement state of its own, and whatever changes some
 * has to end in Refresh.
 */
#ifdef KANAGRID_DEBUG

#include "Client/Scenes/MetaGameAnimals.h"

#include "Client/Framework/Core/CompositeFormat.h"
#include "Client/Framework/Core/ResourceManager.h"
#include "Client/Framework/Dao/MasterManager.h"
#include "Client/Framework/Localizations/LocalizeManager.h"
#include "Client/Game/Containers/Collections/CollectionButton.h"
#include "Client/Game/Containers/Collections/CollectionContainer.h"
#include "Client/Game/Containers/SkinAchievementContainer.h"
#include "Client/Game/Controllers/AchievementManager.h"
#include "Client/Game/Controllers/SkinAchievementController.h"
#include "Client/Game/Model/Master/CollectionMaster.h"
#include "Client/Game/Model/Master/MasterText.h"
#include "Client/Scenes/AnimalTemplates.h"
#include "Client/Scenes/CollectionTemplates.h"
#include "Client/Scenes/GachaTemplates.h"
#include "Client/Scenes/MetaGameDemo.h"
#include "Client/Scenes/UiBuild.h"
#include "Client/Scenes/UiText.h"

namespace Client::Scenes {

using Game::Containers::Collections::CollectionButton;
using Game::Containers::Collections::CollectionContainer;
using Game::Containers::Collections::CollectionSheetContainer;
using Game::Controllers::AchievementManager;
using Game::Controllers::SkinAchievementController;
using Kind = Game::Model::Master::CollectionModel::AchieveType;

namespace {

// Entry k belongs to kind k + 1, and the loop in Build runs over exactly these seven. Reordering
// them would put the wrong caption on a button.
constexpr const char* kKindLabels[] = {"ログイン", "リザルト", "ランク", "住人", "敵合計", "ボス", "建物"};

}  // namespace

void MetaGameAnimals::Build(MetaGameDemo* demo, Engine::RectTransform* canvas) {
    // Loaded before any button, banner or thumbnail asks for its picture.
    Framework::Core::ResourceManager::Instance()->LoadSpriteSheets({kAnimalThumbnailSheet, kGachaSheet, kAnimalSideSheet});
    demo->AddEntry("AnimalsEntry", "どうぶつ", [this] { OnClickAnimals(); });

    Engine::RectTransform* cover = Stretched("AnimalsPanel", canvas);
    cover->GetGameObject()->AddComponent<Engine::Image>()->SetColor({0, 0, 0, 0.55f});   // takes every tap
    Engine::RectTransform* body = Pinned("Panel", cover, {0.5f, 0.5f}, {620, 1000});
    SlicedImage(body->GetGameObject(), "dialog_panel");
    Label(Pinned("Title", body, {0.5f, 1}, {480, 56}, {0, -24}), 36, kInk, Engine::TextAnchor::MiddleCenter,
          Engine::FontStyle::Bold)
        ->SetText("どうぶつ");
    statusText = PlainLabel(Pinned("Status", body, {0.5f, 1}, {580, 40}, {0, -84}), 22, kInk, Engine::TextAnchor::MiddleCenter);
    for (int k = 0; k < 7; ++k) {
        // Four to a row, 146 apart, the next row 76 lower: k = 5 lands at x = 166, y = 704.
        const float x = 20 + 146 * static_cast<float>(k % 4);
        const float y = 780 - 76 * static_cast<float>(k / 4);
        LabelledButton(Box(std::string("Raise") + std::string(Game::Model::Master::CollectionModel::TypeName(static_cast<Kind>(k + 1))),
                           body, {x, y, 136, 64}),
                       "button_green", kKindLabels[k], 22)
            ->onClick.AddListener(this, [this, k] { Raise(k + 1); });
    }
    LabelledButton(Box("StageClear", body, {20, 628, 280, 64}), "button_blue", "ステージクリア", 22)
        ->onClick.AddListener(this, [this] {
            AchievementManager::Instance()->AddCount("Tag", "StageClear");
            Refresh();
        });
    LabelledButton(Box("PlaceHouse", body, {320, 628, 280, 64}), "button_blue", "家を置く", 22)
        ->onClick.AddListener(this, [this] {
            // The number rises before it is used, so each press reports a different prefab name
            // instead of repeating one.
            AchievementManager::Instance()->AddCount("PrefabName", "House_" + std::to_string(++placed));
            Refresh();
        });
    LabelledButton(Pinned("ViewerButton", body, {1, 0}, {160, 80}, {-20, 24}), "button_green", "ずかん", 30)
        ->onClick.AddListener(this, [this] { OnClickViewer(); });
    gridRoot = Pinned("Grid", body, {0.5f, 0}, {580, 400}, {0, 120});
    sheet = gridRoot->GetGameObject()->AddComponent<CollectionSheetContainer>();
    // The sheet reports two numbers; the record id is the one Choose works with, so the first is
    // ignored.
    sheet->onClicked = [this](int, int recordId) { Choose(recordId); };
    Engine::RectTransform* close = Pinned("CloseButton", body, {0.5f, 0}, {240, 80}, {0, 24});
    // Held as a Ref, so a tap after the panel is destroyed does nothing.
    Engine::Ref<Engine::GameObject> coverObject = cover->GetGameObject();
    LabelledButton(close, "button_blue", "閉じる", 32)->onClick.AddListener(this, [coverObject] {
        if (Engine::GameObject* go = coverObject.Get()) go->SetActive(false);
    });
    // A child of the canvas, not of the panel, so it doesn't vanish with it. In return it has to
    // be moved in front whenever the panel has been raised.
    banner = InstantiateTemplate<Game::Containers::SkinAchievementContainer>(kSkinBannerTemplate, canvas);
    panel = cover->GetGameObject();
    cover->GetGameObject()->SetActive(false);
}

void MetaGameAnimals::Initialize() {
    AchievementManager::Instance()->Initialize();
    SkinAchievementController::Instance()->contaier = banner.Get();
    // Made without a parent, so it stands outside this canvas. The other methods test it before
    // use, and the panel works without it.
    viewer = InstantiateTemplate<CollectionContainer>(kCollectionViewerTemplate, nullptr);
    if (viewer) {
        // The viewer isn't a child of this object and may outlive it, so its callback goes through
        // a Ref.
        Engine::Ref<MetaGameAnimals> self(this);
        viewer->onClickSelect = [self] {
            if (self) self->Refresh();
        };
    }
    const auto* master = Framework::Dao::MasterManager::Get<Game::Model::Master::CollectionMaster>();
    // Without master data the grid stays empty, and Refresh returns early for the same reason.
    if (!master) return;
    const auto records = master->allList();
    for (std::size_t i = 0; i < records.size(); ++i) {
        auto* button = InstantiateTemplate<CollectionButton>(kCollectionButtonTemplate, gridRoot.Get());
        // A template that fails once would fail for every record, so the loop ends here. Refresh
        // copes with a shorter grid because it stops at the end of either list.
        if (!button) return;
        button->GetGameObject()->SetName("Animal" + std::to_string(records[i]->id));
        sheet->AddButton(button);
        // Appended in record order: Refresh pairs buttons[i] with records[i], so this list must
        // not be sorted or filtered on its own.
        buttons.emplace_back(button);
    }
}

void MetaGameAnimals::OnClickAnimals() {
    // Redrawn before it is shown, so progress made while the panel was hidden is already in it.
    Refresh();
    panel->SetActive(true);
    panel->GetTransform()->SetAsLastSibling();
    // After the panel, so that the banner ends up as the last sibling and isn't covered.
    if (banner) banner->GetGameObject()->GetTransform()->SetAsLastSibling();
}

void MetaGameAnimals::OnClickViewer() {
    if (!viewer) return;
    viewer->Initialize();   // the pages as progress stands now
    viewer->SetActive(true);
}

void MetaGameAnimals::Update() {
    if (viewer) viewer->OnUpdate();
}

void MetaGameAnimals::Raise(int kind) {
    auto* skins = SkinAchievementController::Instance();
    // A negative result means that this step unlocked nothing; otherwise it is what Play is given
    // to present.
    const int unlocked = skins->AddValue(static_cast<Kind>(kind));
    // The grid is brought up to date first, unlock or not, and once more from the callback passed
    // to Play.
    Refresh();
    if (unlocked < 0) return;
    if (banner) banner->GetGameObject()->GetTransform()->SetAsLastSibling();
    Engine::Ref<MetaGameAnimals> self(this);
    skins->Play(unlocked, [self] {
        if (self) self->Refresh();
    });
}

void MetaGameAnimals::Choose(int recordId) {
    auto* skins = SkinAchievementController::Instance();
    // Taps on animals not yet achieved are ignored, so the current choice stays as it was.
    if (!skins->IsAchieved(recordId)) return;
    skins->SetCurrentIndex(recordId);
    Refresh();
}

void MetaGameAnimals::Refresh() {
    auto* skins = SkinAchievementController::Instance();
    const auto* master = Framework::Dao::MasterManager::Get<Game::Model::Master::CollectionMaster>();
    if (!master) return;
    const auto records = master->allList();
    auto* text = Framework::Localizations::LocalizeManager::Instance();
    // May be null when the current index has no record; the status line then shows an empty name.
    const auto* chosen = master->Get(skins->GetCurrentIndex());
    if (statusText)
        statusText->SetText(Framework::Core::CompositeFormat::Format(
            "なかま {0}/{1}　えらんだ子：{2}　達成 {3}", skins->GetAchievedCount(), records.size(),
            chosen ? text->GetText(chosen->name) : std::string(), AchievementManager::Instance()->GetAchievementCount()));
    // Four a row, record order; the chosen one a little larger.
    for (std::size_t i = 0; i < buttons.size() && i < records.size(); ++i) {
        CollectionButton* button = buttons[i].Get();
        if (!button) continue;
        const int id = records[i]->id;
        // Just a plain name is used as a sprite key; for anything else the button gets a null
        // picture.
        const bool plain = Game::Model::Master::IsPlainName(records[i]->prefabName);
        button->Initialize(id,
                           plain ? Framework::Core::ResourceManager::Instance()->GetSprite(kAnimalThumbnailSheet,
                                                                                           records[i]->prefabName)
                                 : nullptr,
                           skins->IsAchieved(id));
        auto* rect = button->GetGameObject()->GetTransformAs<Engine::RectTransform>();
        // Columns sit at -210, -70, 70 and 210 and rows go down by 130 from 130: i = 5 gives (-70,
        // 0).
        rect->SetAnchoredPosition({-210 + 140 * static_cast<float>(i % 4), 130 - 130 * static_cast<float>(i / 4)});
        // The scale is written for every button, also as 1, so the animal chosen before shrinks
        // back.
        const float scale = id == skins->GetCurrentIndex() ? 1.12f : 1;
        rect->SetLocalScale({scale, scale, 1});
    }
}

}  // namespace Client::Scenes

#endif  // KANAGRID_DEBUG
