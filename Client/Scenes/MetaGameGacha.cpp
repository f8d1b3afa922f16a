/*
 * Runs two panels of the debug scene, one for drawing from a gacha and one for dressing a doll. A
 * draw goes from banner to page to Draw, which stores the outcome in pending and starts the movie;
 * a skip or a timer then leads to ShowResult. pageGacha and lastCount remember what a retry has to
 * repeat. On the other panel a tapped cell goes through Wear, which refills the doll's sprite
 * list, and Update copies that list to the pictures. Build must come before Initialize, which
 * creates the service that Draw needs.
 */
#ifdef KANAGRID_DEBUG

#include "Client/Scenes/MetaGameGacha.h"

#include <fmt/format.h>

#include "Client/Framework/Core/CompositeFormat.h"
#include "Client/Framework/Core/ResourceManager.h"
#include "Client/Framework/Localizations/LocalizeManager.h"
#include "Client/Framework/Observers/SpineObserver.h"
#include "Client/Framework/Servers/CoinManager.h"
#include "Client/Framework/Servers/GemManager.h"
#include "Client/Framework/UI/Dialog/DialogManager.h"
#include "Client/Framework/Vender/CoroutineCommon.h"
#include "Client/Game/Containers/Gacha/GachaWidgets.h"
#include "Client/Game/Containers/UI/ItemCellContainer.h"
#include "Client/Game/Controllers/Items/EquipmentController.h"
#include "Client/Game/Controllers/Items/ItemThumbnailController.h"
#include "Client/Scenes/GachaTemplates.h"
#include "Client/Scenes/MetaGameDemo.h"
#include "Client/Scenes/UiBuild.h"
#include "Client/Scenes/UiText.h"
#include "engine/core/log.h"

namespace Client::Scenes {

using Game::Containers::Gacha::GachaBannerContainer;
using Game::Containers::Gacha::GachaMovieContainer;
using Game::Containers::Gacha::GachaPageContainer;
using Game::Containers::Gacha::GachaResultContainer;
using Game::Containers::UI::ItemCellContainer;
using Game::Controllers::Gachas::DrawResult;
using Game::Controllers::Gachas::GachaController;
using Game::Controllers::Items::EquipmentController;
using EquipmentType = Game::Model::Master::EquipmentModel::EquipmentType;

namespace {

constexpr const char* kSideSheet = "City/Sprites/AnimalSideSheet";
constexpr Engine::Color kCover{0, 0, 0, 0.55f};

std::string Text(const char* key) { return Framework::Localizations::LocalizeManager::Instance()->GetText(key); }

// A full-screen cover that takes every tap, with a panel and a title.
Engine::RectTransform* CoverPanel(Engine::RectTransform* canvas, const char* name, const char* title, Engine::Vector2 size) {
    Engine::RectTransform* cover = Stretched(name, canvas);
    cover->GetGameObject()->AddComponent<Engine::Image>()->SetColor(kCover);
    Engine::RectTransform* panel = Pinned("Panel", cover, {0.5f, 0.5f}, size);
    SlicedImage(panel->GetGameObject(), "dialog_panel");
    Label(Pinned("Title", panel, {0.5f, 1}, {480, 56}, {0, -24}), 36, kInk, Engine::TextAnchor::MiddleCenter,
          Engine::FontStyle::Bold)
        ->SetText(title);
    // Returns the panel, not the cover. Callers reach the cover as the panel's parent, and it is
    // the cover that they show and hide.
    return panel;
}

// Hides the cover instead of destroying it, so the panel can be opened again. The Ref covers the
// case that it has been destroyed by the time of the tap.
void CloseButton(Engine::RectTransform* panel, const Engine::Object* owner, Engine::GameObject* cover) {
    Engine::Ref<Engine::GameObject> target(cover);
    LabelledButton(Pinned("CloseButton", panel, {0.5f, 0}, {240, 80}, {0, 24}), "button_blue", "閉じる", 32)
        ->onClick.AddListener(owner, [target] {
            if (Engine::GameObject* go = target.Get()) go->SetActive(false);
        });
}

// Activating alone is not enough: a panel opened earlier may be a later sibling and would lie on
// top. Null is ignored.
void Front(Engine::GameObject* go) {
    if (!go) return;
    go->SetActive(true);
    go->GetTransform()->SetAsLastSibling();
}

}  // namespace

// Adds its two entries after those of the demo, in slots 8 and 9. They stay disabled until the
// demo has initialised this component, so the handlers can count on Initialize having run.
void MetaGameGacha::Build(MetaGameDemo* demo, Engine::RectTransform* canvas) {
    owner = demo;
    gachas = GetGameObject()->AddComponent<GachaController>();
    Framework::Core::ResourceManager::Instance()->LoadSpriteSheets({kGachaSheet, kSideSheet});
    demo->AddEntry("GachaEntry", "ガチャ", [this] { OnClickGacha(); });
    demo->AddEntry("EquipmentEntry", "きせかえ", [this] { OnClickEquipment(); });
    BuildGachaPanel(canvas);
    BuildEquipmentPanel(canvas);
}

void MetaGameGacha::Initialize() {
    gachas->Initialize();
    // The service works on the gacha controller, so it is made after that controller is
    // initialised. Until then Draw returns at once.
    service.emplace(*gachas.Get());
    EquipmentController::Instance()->Initialize();
}

// ---- Gacha ---------------------------------------------------------------------

void MetaGameGacha::BuildGachaPanel(Engine::RectTransform* canvas) {
    Engine::RectTransform* panel = CoverPanel(canvas, "GachaPanel", "ガチャ", {600, 900});
    Engine::GameObject* cover = panel->Parent()->GetGameObject();
    walletText = PlainLabel(Pinned("Wallet", panel, {0.5f, 1}, {520, 40}, {0, -86}), 26, kInk, Engine::TextAnchor::MiddleCenter);
    bannerRoot = Pinned("Banners", panel, {0.5f, 1}, {540, 600}, {0, -140});
    CloseButton(panel, this, cover);
    // Movie and result are children of the cover, not of the panel. They can thus lie over the
    // whole panel, and they disappear with it when the cover is hidden.
    auto* layer = cover->GetTransformAs<Engine::RectTransform>();
    movie = InstantiateTemplate<GachaMovieContainer>(kGachaMovieTemplate, layer);
    result = InstantiateTemplate<GachaResultContainer>(kGachaResultTemplate, layer);
    if (movie) {
        // The skip button takes the same way as the timer in Draw; ShowResult makes sure that just
        // one of the two has an effect.
        movie->onClickSkip = [this] { ShowResult(); };
        movie->GetGameObject()->SetActive(false);
    }
    if (result) {
        result->onClickCancel = [this] { result->GetGameObject()->SetActive(false); };
        // A retry hides the old result, then draws the same count from the gacha in pageGacha,
        // with the same check of funds as a first draw.
        result->onClickRetry = [this] {
            result->GetGameObject()->SetActive(false);
            Draw(lastCount);
        };
        result->GetGameObject()->SetActive(false);
    }
    gachaPanel = cover;
    cover->SetActive(false);
}

void MetaGameGacha::RefreshWallet() {
    if (walletText)
        walletText->SetText(Framework::Core::CompositeFormat::Format(
            "コイン {0}　ジェム {1}", Framework::Servers::CoinManager::Instance()->Coins(),
            Framework::Servers::GemManager::Instance()->Gems()));
}

// Rebuilds the banners on each opening, so the list follows the gachas open at that moment. The
// search for old banners includes inactive ones, which would otherwise be left behind.
void MetaGameGacha::OnClickGacha() {
    for (auto* child : bannerRoot->GetGameObject()->GetComponentsInChildren<GachaBannerContainer>(true))
        Engine::Destroy(child->GetGameObject());
    float top = 0;
    for (const auto* gacha : gachas->GetOpenGachaList()) {
        const auto path = GachaTemplatePath(kGachaBannerPrefix, gacha->bannerPrefabName);
        auto* banner = path ? InstantiateTemplate<GachaBannerContainer>(*path, bannerRoot.Get()) : nullptr;
        // A gacha without a usable banner template is left out. top has not moved yet, so no gap
        // appears: the banners shown start at 0, 160, 320 and so on.
        if (!banner) continue;
        auto* rect = banner->GetGameObject()->GetTransformAs<Engine::RectTransform>();
        rect->SetAnchors({0.5f, 1}, {0.5f, 1});
        rect->SetPivot({0.5f, 1});
        rect->SetAnchoredPosition({0, -top});
        banner->GetGameObject()->SetName("Banner" + std::to_string(gacha->gachaId));
        banner->SetGachaId(gacha->gachaId);
        banner->onClicked = [this](int id) { OpenPage(id); };
        top += 160;
    }
    RefreshWallet();
    Front(gachaPanel.Get());
}

// An unknown id leaves the present page open, because the check comes before ClosePage.
void MetaGameGacha::OpenPage(int gachaId) {
    const auto* gacha = gachas->Get(gachaId);
    if (!gacha) return;
    ClosePage();
    const auto path = GachaTemplatePath(kGachaPagePrefix, gacha->pagePrefabName);
    // The page joins the cover as its last child and so lies over the banner list. Draw later
    // moves the movie to the front, above the page.
    page = path ? InstantiateTemplate<GachaPageContainer>(*path, gachaPanel->GetTransform()) : nullptr;
    if (!page) return;
    // Set once the page exists; Draw and the retry button read the gacha from here and not from
    // the page.
    pageGacha = gachaId;
    page->SetCost(gacha->cost);
    page->SetItemList(gacha->GetDisplayItemIdList());
    page->onClickCancel = [this] { ClosePage(); };
    page->onClickExecute = [this](int count) { Draw(count); };
}

// May be called with no page open. Clearing the member lets the next call see that there is
// nothing left to destroy.
void MetaGameGacha::ClosePage() {
    if (page) Engine::Destroy(page->GetGameObject());
    page = nullptr;
}

void MetaGameGacha::Draw(int count) {
    if (!service) return;
    // Kept before the outcome is known, so a retry repeats the latest count asked for.
    lastCount = count;
    const auto* gacha = gachas->Get(pageGacha);
    if (!gacha) return;
    const DrawResult drawn = service->Draw(pageGacha, count);
    // Too little money gives a message that depends on the gacha's currency, coins or gems. No
    // movie starts, and pending and movieRun stay as they were.
    if (drawn.status == DrawResult::Status::ShortOfFunds) {
        const bool coins = gacha->GetType() == Game::Model::Master::GachaModel::GachaType::Coin;
        Framework::UI::Dialog::DialogManager::Instance()->ShowOkDialog(
            Text("GACHA_SHORT_TITLE"), Text(coins ? "GACHA_SHORT_COIN" : "GACHA_SHORT_GEM"), [] {});
        return;
    }
    if (!drawn.ok()) return;   // logged by the service
    // The draw is already settled here, so the wallet is read again before the movie and not after
    // it.
    RefreshWallet();
    // Numbers each movie so that an old timer can't end a newer one. Say run 1 is skipped and a
    // retry starts run 2: when the timer of run 1 fires, it finds movieRun at 2 and does nothing.
    const int run = ++movieRun;
    pending = drawn;
    Front(movie->GetGameObject());
    Engine::Ref<MetaGameGacha> self(this);
    Framework::Vender::CoroutineCommon::CallWaitForSeconds(this, kMovieSeconds, [self, run] {
        if (self && self->movieRun == run && self->movie->GetGameObject()->ActiveSelf()) self->ShowResult();
    });
}

void MetaGameGacha::ShowResult() {
    // Whichever comes first, skip or timer, hides the movie; the other then finds it inactive and
    // stops here, so a result isn't played twice.
    if (!movie->GetGameObject()->ActiveSelf()) return;
    movie->GetGameObject()->SetActive(false);
    result->newItemList = pending.newIds;
    result->Clear();
    // One result container serves every draw, so it is cleared before the list held in pending
    // since Draw is set.
    result->SetItemList(pending.ids);
    Front(result->GetGameObject());
    result->Play(nullptr);
}

// ---- Equipment -----------------------------------------------------------------

void MetaGameGacha::BuildEquipmentPanel(Engine::RectTransform* canvas) {
    Engine::RectTransform* panel = CoverPanel(canvas, "EquipmentPanel", "きせかえ", {600, 940});
    Engine::GameObject* cover = panel->Parent()->GetGameObject();
    Engine::RectTransform* stage = Pinned("Doll", panel, {0.5f, 1}, {260, 260}, {0, -90});
    stage->GetGameObject()->AddComponent<Engine::Image>()->SetColor({0.93f, 0.95f, 1, 1});
    // Serves here as the holder of attachSpriteList. The visible doll is made of the plain images
    // below, which Update fills from that list.
    doll = stage->GetGameObject()->AddComponent<Framework::Observerss::SpineObserver>();
    // Offsets count from the centre of the stage. The pictures take no taps, and they keep the
    // proportions of their sprites within the given size.
    auto picture = [&](const char* name, Engine::Vector2 size, Engine::Vector2 at) {
        auto* image = Pinned(name, stage, {0.5f, 0.5f}, size, at)->GetGameObject()->AddComponent<Engine::Image>();
        image->SetPreserveAspect(true);
        image->SetRaycastTarget(false);
        return image;
    };
    // Created from back to front: body, neck, knot, hat. Neck and knot share the centre (52, -6),
    // so the smaller knot has to come later to be seen on top.
    dollBody = picture("Body", {240, 240}, {0, -10});
    dollBody->SetColor({1, 0.8f, 0.5f, 1});
    dollNeck = picture("Neck", {72, 72}, {52, -6});
    dollKnot = picture("NeckFront", {26, 26}, {52, -6});
    dollHat = picture("Hat", {96, 96}, {56, 64});
    cellRoot = Pinned("Cells", panel, {0.5f, 1}, {560, 480}, {0, -370});
    CloseButton(panel, this, cover);
    equipmentPanel = cover;
    cover->SetActive(false);
}

void MetaGameGacha::OnClickEquipment() {
    // The body sprite is fetched on opening, not in Build, where the sheet has only just been
    // requested. If it is still absent, the next opening tries again.
    if (dollBody && !dollBody->GetSprite())
        dollBody->SetSprite(Framework::Core::ResourceManager::Instance()->GetSprite(kSideSheet, "Cat"));
    auto* equipment = EquipmentController::Instance();
    // Emptied first, so that a slot the present hat and neck items don't fill keeps no sprite from
    // before.
    doll->attachSpriteList.clear();
    equipment->AttachSprite(doll.Get(), equipment->GetCurrentHatItemId(0));
    equipment->AttachSprite(doll.Get(), equipment->GetCurrentNeckItemId(0));
    FillEquipment();
    Front(equipmentPanel.Get());
}

// Rebuilds all cells, hats first and then neck items. At most 12 are shown, four columns by three
// rows; further items are left out.
void MetaGameGacha::FillEquipment() {
    for (auto* cell : cellRoot->GetGameObject()->GetComponentsInChildren<ItemCellContainer>(true)) Engine::Destroy(cell->GetGameObject());
    auto* equipment = EquipmentController::Instance();
    std::vector<int> ids = equipment->GettedHatList(true);
    for (const int id : equipment->GettedNeckList(true)) ids.push_back(id);
    for (std::size_t i = 0; i < ids.size() && i < 12; ++i) {
        auto* cell = InstantiateTemplate<ItemCellContainer>(kItemCellTemplate, cellRoot.Get());
        // Every cell uses the same template, so if one can't be made the rest are not tried.
        if (!cell) return;
        const int id = ids[i];
        auto* rect = cell->GetGameObject()->GetTransformAs<Engine::RectTransform>();
        rect->SetAnchors({0, 1}, {0, 1});
        rect->SetPivot({0.5f, 1});
        // The pivot is the top centre, so x is the middle of a column 140 wide. Item 5 falls in
        // column 1 of row 1, at x = 70 + 140 = 210 and y = -160. The last row starts at -320,
        // which fits the 480 of the cell area.
        rect->SetAnchoredPosition({70 + 140 * static_cast<float>(i % 4), -160 * static_cast<float>(i / 4)});
        cell->GetGameObject()->SetName("Cell" + std::to_string(id));
        cell->SetItemData(equipment->GetEquipmentType(id), id);
        cell->SetImage(Game::Controllers::Items::ItemThumbnailController::Instance()->GetItemThumbnail(id));
        cell->SetLevel(equipment->GetLevel(id));
        cell->levelText->SetColor(kInk);   // on the light panel
        cell->SetRarity(equipment->GetRarity(id));
        // Worn is read from the controller for each cell, so the tint follows the stored state and
        // no selection is kept here.
        const bool worn = equipment->GetCurrentHatItemId(0) == id || equipment->GetCurrentNeckItemId(0) == id;
        cell->SetNew(false);
        if (worn) cell->frameImage->SetColor({1, 0.85f, 0.85f, 1});
        cell->onClicked = [this](EquipmentType, int itemId) { Wear(itemId); };
    }
}

// Stores the choice first, then reads hat and neck back from the controller, so the doll shows
// what was really stored. Both are attached again because the list is emptied as a whole. The
// refill at the end moves the tint to the new item.
void MetaGameGacha::Wear(int itemId) {
    auto* equipment = EquipmentController::Instance();
    equipment->Equipment(0, itemId, equipment->GetEquipmentType(itemId));
    doll->attachSpriteList.clear();
    equipment->AttachSprite(doll.Get(), equipment->GetCurrentHatItemId(0));
    equipment->AttachSprite(doll.Get(), equipment->GetCurrentNeckItemId(0));
    FillEquipment();
}

// Brings the pictures in line with the sprite list in each frame, but only while the panel is
// open. Code that changes the list therefore needn't touch the images.
void MetaGameGacha::Update() {
    if (!equipmentPanel || !equipmentPanel->ActiveSelf() || !doll) return;
    const auto& worn = doll->attachSpriteList;
    const auto sprite = [&](const char* slot) {
        const auto it = worn.find(slot);
        // A slot missing from the list counts as no sprite, which hides its picture below. The
        // neck has two slots, one for the band and one for the part in front, and either may be
        // empty.
        return it == worn.end() ? nullptr : it->second;
    };
    const std::pair<Engine::Image*, const char*> parts[] = {
        {dollHat.Get(), "hat"}, {dollNeck.Get(), "neck"}, {dollKnot.Get(), "neck_front"}};
    for (const auto& [image, slot] : parts) {
        if (!image) continue;
        auto s = sprite(slot);
        image->GetGameObject()->SetActive(s != nullptr);
        // Assigned only on a change, so a frame in which nothing new is worn leaves the image
        // alone.
        if (image->GetSprite() != s) image->SetSprite(s);
    }
}

}  // namespace Client::Scenes

#endif  // KANAGRID_DEBUG
