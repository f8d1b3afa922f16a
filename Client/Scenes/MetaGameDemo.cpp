/*
 * Builds the debug scene's title, status line, entry buttons and dialogs, and answers the taps on
 * its own entries. Registration creates the canvas and the component and calls Build, which leaves
 * every entry disabled; Initialize later sets up the controllers and enables them. Points and rank
 * are not kept here: handlers read them from RankManager when needed, and RefreshStatus rewrites
 * the status line after a change. Widgets are held through Refs and tested before use, so a dialog
 * or row that could not be made leaves its handler with less to do.
 */
#ifdef KANAGRID_DEBUG

#include "Client/Scenes/MetaGameDemo.h"

#include "Client/Framework/Core/CompositeFormat.h"
#include "Client/Framework/Core/PlayerPrefsEx.h"
#include "Client/Framework/Localizations/LocalizeManager.h"
#include "Client/Framework/UI/Dialog/DialogManager.h"
#include "Client/Game/Containers/PlayerListBar.h"
#include "Client/Game/Containers/RankUpDialog.h"
#include "Client/Game/Containers/RankingBar.h"
#include "Client/Framework/Core/DateTimeEx.h"
#include "Client/Game/Controllers/Items/AreaClearBonusController.h"
#include "Client/Game/Controllers/Items/ItemThumbnailController.h"
#include "Client/Game/Controllers/Items/LoginBonusController.h"
#include "Client/Game/Controllers/LoginController.h"
#include "Client/Game/Dialog/InventoryDialog.h"
#include "Client/Game/Dialog/LoginBonusDialog.h"
#include "Client/Game/Dialog/ShopDialog.h"
#include "Client/Game/Model/Master/AreaClearBonusMaster.h"
#include "Client/Scenes/ShopTemplates.h"
#include "Client/Game/Controllers/PurchaserController.h"
#include "Client/Game/Controllers/RankManager.h"
#include "Client/Game/GameConfig.h"
#include "Client/Scenes/LoadingOverlay.h"
#include "Client/Scenes/MetaDemoScreens.h"
#include "Client/Scenes/MetaGameAnimals.h"
#include "Client/Scenes/MetaGameGacha.h"
#include "Client/Scenes/PurchaseTemplates.h"
#include "Client/Scenes/RankingTemplates.h"
#include "Client/Scenes/Scenes.h"
#include "Client/Scenes/StandardDialogs.h"
#include "Client/Scenes/UiText.h"

namespace Client::Scenes {

using Framework::Core::PlayerPrefsEx;
using Game::Containers::PlayerListBar;
using Game::Containers::RankingBar;
using Game::Controllers::PurchaserController;
using Framework::UI::Dialog::DialogManager;
using Game::Controllers::RankManager;
using Game::Controllers::Items::AreaClearBonusController;
using Game::Controllers::Items::LoginBonusController;

namespace {

// With these sizes neighbouring entries lie 20 apart sideways (30 + 280 = 310, next at 330) and 16
// apart downwards (96 - 80).
constexpr Engine::Vector2 kEntrySize{280, 80};
constexpr float kEntryPitch = 96;
constexpr float kEntryTop = 970;    // the first row's top edge
constexpr float kEntryColumns[] = {30, 330};

// A copy of a row template under board, named, its top edge `top` below the
// board's.
template <class T>
T* BoardRow(const char* path, Engine::RectTransform* board, const std::string& name, float top) {
    // A template that can't be made gives null. The caller still stores it, so the index of a bar
    // keeps matching the index of its row.
    T* row = InstantiateTemplate<T>(path, board);
    if (!row) return nullptr;
    auto* rect = row->GetGameObject()->template GetTransformAs<Engine::RectTransform>();
    // Anchor and pivot both sit at the top centre, so top is a plain distance downwards and must
    // be negated for the y axis.
    rect->SetAnchors({0.5f, 1}, {0.5f, 1});
    rect->SetPivot({0.5f, 1});
    rect->SetAnchoredPosition({0, -top});
    row->GetGameObject()->SetName(name);
    return row;
}

// Counts as 0 until a value has been saved under the key.
int FastItems() {
    return PlayerPrefsEx::GetInt(std::string(Game::GameConfig::Key(Game::GameConfig::SaveKey::FastItemCount)), 0);
}

}  // namespace

const std::vector<MetaGameDemo::RankingRow>& MetaGameDemo::SampleRanking() {
    // Built once and then shared, so the returned reference stays valid. The order is the ranking
    // order: a row's place is its index plus one. The 0 points and star level 1 of the player's
    // row are never shown, since OnClickRanking replaces both.
    static const std::vector<RankingRow> rows{
        {"ほしぞら", 7650, true, 18, false},
        {"こもれび", 1100, false, 8, false},
        {"はなび", 300, false, 4, false},
        {"あなた", 0, false, 1, true},
    };
    return rows;
}

// The order of creation matters, as later siblings lie over earlier ones. The entry layer comes
// before all panels and dialogs, so entries which other screens add afterwards still end up
// beneath them.
void MetaGameDemo::Build(Engine::RectTransform* canvas) {
    Label(Box("Title", canvas, {20, 1060, 600, 60}), 40, kInk, Engine::TextAnchor::MiddleCenter,
          Engine::FontStyle::Bold)
        ->SetText("MetaGameDemo");
    statusText = PlainLabel(Box("Status", canvas, {20, 1000, 600, 50}), 26, kInk, Engine::TextAnchor::MiddleCenter);
    entryRoot = Stretched("Entries", canvas);

    // These eight take slots 0 to 7, the first four rows. The screens built further down continue
    // from slot 8 through the same AddEntry, so moving their Build calls moves their buttons.
    AddEntry("PurchaseEntry", "アイテム購入", [this] { OnClickPurchase(); });
    AddEntry("RankingEntry", "ランキング", [this] { OnClickRanking(); });
    AddEntry("RankUpEntry", "ランクアップ", [this] { OnClickRankUp(); });
    AddEntry("ShopEntry", "ショップ", [this] { OnClickShop(); });
    AddEntry("GiftBoxEntry", "プレゼント", [this] { OnClickGiftBox(); });
    AddEntry("LoginBonusEntry", "ログインボーナス", [this] { OnClickLoginBonus(); });
    AddEntry("AreaClearEntry", "エリアクリア", [this] { OnClickAreaClear(); });
    AddEntry("NextDayEntry", "翌日へ", [this] { OnClickNextDay(); });

    BuildRankingPanel(canvas);
    gacha = GetGameObject()->AddComponent<MetaGameGacha>();
    gacha->Build(this, canvas);
    animals = GetGameObject()->AddComponent<MetaGameAnimals>();
    animals->Build(this, canvas);
    GetGameObject()->AddComponent<MetaDemoScreens>()->Build(*this, canvas);
    rankUpDialog = InstantiateTemplate<Game::Containers::RankUpDialog>(kRankUpDialogTemplate, canvas);
    // Below the purchase dialog, which the shop opens, and the messages.
    shopDialog = AddShopDialog(canvas);
    inventoryDialog = AddInventoryDialog(canvas);
    loginBonusDialog = AddLoginBonusDialog(canvas);
    // The controller reports a bought pack by its key; OnBuySuccess turns that into the message.
    AddPurchaseController(canvas)->onBuySuccess = [this](const std::string& key) { OnBuySuccess(key); };
    AddStandardDialogs(canvas);
    AddLoadingOverlay(canvas);
    RefreshStatus();
}

// Places the button by the number of entries so far, filling left then right. The fourth entry
// (index 3) gets x = 330 and y = 970 - 96 - 80 = 794, where y is the bottom edge. There is no
// limit on rows, so the caller must keep an eye on the space left.
Engine::Button* MetaGameDemo::AddEntry(const std::string& name, const std::string& label,
                                       std::function<void()> onClick) {
    const int index = static_cast<int>(entries.size());
    const float x = kEntryColumns[index % 2];
    const float y = kEntryTop - static_cast<float>(index / 2) * kEntryPitch - kEntrySize.y;
    Engine::RectTransform* rect = Box(name, entryRoot.Get(), {x, y, kEntrySize.x, kEntrySize.y});
    Engine::Button* button = LabelledButton(rect, "button_green", label, 30);
    button->onClick.AddListener(this, std::move(onClick));
    // Disabled while the scene has not started, because the handlers need what Initialize sets up.
    // An entry added after the start can be tapped at once.
    button->SetInteractable(IsStarted());
    entries.emplace_back(button);
    return button;
}

// Makes the panel once, hidden and with empty bars; OnClickRanking fills them on each opening.
// There is one ranking bar per sample row, so a longer sample also needs a taller board.
void MetaGameDemo::BuildRankingPanel(Engine::RectTransform* canvas) {
    Engine::RectTransform* cover = Stretched("RankingPanel", canvas);
    cover->GetGameObject()->AddComponent<Engine::Image>()->SetColor({0, 0, 0, 0.55f});   // takes every tap
    Engine::RectTransform* panel = Pinned("Panel", cover, {0.5f, 0.5f}, {630, 860});
    SlicedImage(panel->GetGameObject(), "dialog_panel");
    Label(Pinned("Title", panel, {0.5f, 1}, {480, 56}, {0, -24}), 36, kInk, Engine::TextAnchor::MiddleCenter,
          Engine::FontStyle::Bold)
        ->SetText("ランキング");
    // A dark band behind the rows, so the see-through bars read as on a board.
    Engine::RectTransform* board = Pinned("Board", panel, {0.5f, 1}, {614, 660}, {0, -92});
    board->GetGameObject()->AddComponent<Engine::Image>()->SetColor({0.3f, 0.36f, 0.5f, 1});
    // The four ranking rows start at 8, 116, 224 and 332, which leaves top at 440. With the gap of
    // 16 the player rows start at 456 and 548, and top ends at 640 within the board's 660.
    float top = 8;
    for (std::size_t i = 0; i < SampleRanking().size(); ++i, top += 108)
        rankingBars.emplace_back(
            BoardRow<RankingBar>(kRankingBarTemplate, board, "RankingBar" + std::to_string(i), top));
    top += 16;
    for (int i = 0; i < 2; ++i, top += 92)
        playerBars.emplace_back(
            BoardRow<PlayerListBar>(kPlayerListBarTemplate, board, "PlayerListBar" + std::to_string(i), top));
    Engine::RectTransform* close = Pinned("CloseButton", panel, {0.5f, 0}, {240, 80}, {0, 24});
    // The listener holds a Ref instead of a bare pointer, so a tap finds null if the cover has
    // been destroyed.
    Engine::Ref<Engine::GameObject> coverObject = cover->GetGameObject();
    LabelledButton(close, "button_blue", "閉じる", 32)->onClick.AddListener(this, [coverObject] {
        if (Engine::GameObject* go = coverObject.Get()) go->SetActive(false);
    });
    rankingPanel = cover->GetGameObject();
    cover->GetGameObject()->SetActive(false);
}

// Thumbnails, gacha and animals are set up before any entry is enabled, so no tap can reach a
// screen that isn't ready.
void MetaGameDemo::Initialize() {
    Game::Controllers::Items::ItemThumbnailController::Instance()->Initialize();
    if (gacha) gacha->Initialize();
    if (animals) animals->Initialize();
    for (auto& entry : entries)
        if (Engine::Button* b = entry.Get()) b->SetInteractable(true);
    RefreshStatus();
    AreaClearBonusController::Instance()->Initialize();
    Game::Controllers::LoginController::Instance()->Login();
    auto* bonus = LoginBonusController::Instance();
    // The dialog must be handed over before the Check queued below runs, as this is where the
    // bonus controller gets it from.
    bonus->dialog = loginBonusDialog;
    // Once the thumbnail sheets have loaded, so the calendar shows its pictures.
    Framework::Core::ResourceManager::Instance()->ResourcesLoaded([] { LoginBonusController::Instance()->Check([] {}); });
}

void MetaGameDemo::RefreshStatus() {
    Engine::Text* text = statusText.Get();
    if (!text) return;
    // Read once, so that the rank and the points shown belong to the same moment.
    const int points = RankManager::GetCurrentPoint();
    text->SetText(Framework::Core::CompositeFormat::Format("ファストアイテム ×{0}　ランク {1}（{2} pt）", FastItems(),
                                                           RankManager::GetRank(points), points));
}

void MetaGameDemo::OnClickPurchase() {
    // The callback may come after the scene has gone; the Ref then yields null and nothing is
    // refreshed.
    Engine::Ref<MetaGameDemo> self(this);
    PurchaserController::Instance()->ShowItemDialog([self] {
        if (MetaGameDemo* demo = self.Get()) demo->RefreshStatus();
    });
}

void MetaGameDemo::OnBuySuccess(const std::string& key) {
    // An unknown key, or a pack with a count of zero or less, ends here without any message.
    const auto* item = PurchaserController::GetItemData(key);
    if (!item || item->count <= 0) return;
    const std::string message =
        Framework::Localizations::LocalizeManager::Instance()->GetText("PURCHASE_DIALOG_SUCCESS_ITEM", item->count);
    Engine::Ref<MetaGameDemo> self(this);
    Framework::UI::Dialog::DialogManager::Instance()->ShowOkDialog("", message, [self] {
        if (MetaGameDemo* demo = self.Get()) demo->RefreshStatus();
    });
}

void MetaGameDemo::OnClickRanking() {
    const int points = RankManager::GetCurrentPoint();
    const auto& rows = SampleRanking();
    // Bounded by both lists, and null bars are skipped, so a missing template costs just its own
    // row.
    for (std::size_t i = 0; i < rows.size() && i < rankingBars.size(); ++i) {
        RankingBar* bar = rankingBars[i].Get();
        if (!bar) continue;
        const RankingRow& row = rows[i];
        // The player's row takes live points and the rank worked out from them. The rows are not
        // sorted again, so the player stays in fourth place whatever the points.
        const int shownPoints = row.isUser ? points : row.points;
        const int starLevel = row.isUser ? RankManager::GetRank(points) : row.starLevel;
        bar->Initialize(static_cast<int>(i) + 1, row.name, shownPoints, row.clearRank, starLevel, row.isUser);
    }
    if (!playerBars.empty() && playerBars[0])
        playerBars[0]->Initialize(RankManager::GetRank(points), "あなた", true);
    if (playerBars.size() > 1 && playerBars[1]) playerBars[1]->Initialize(5, "ともだち", false);
    if (Engine::GameObject* panel = rankingPanel.Get()) {
        panel->SetActive(true);
        // Brought to the front on each opening, since other panels may have moved above it in the
        // meantime.
        panel->GetTransform()->SetAsLastSibling();
    }
}

// Without a dialog, or at the last rank, nothing happens and no points are added.
void MetaGameDemo::OnClickRankUp() {
    Game::Containers::RankUpDialog* dialog = rankUpDialog.Get();
    const int rank = RankManager::GetRank(RankManager::GetCurrentPoint());
    if (!dialog || rank >= RankManager::MaxRank) return;
    // Adds just what the current rank still lacks: if it takes 100 points and 30 are collected, 70
    // are added. rank was read before this, so the dialog below receives the rank being left, not
    // the new one.
    RankManager::AddPoint(RankManager::GetRankUpPoint(rank) - RankManager::GetCurrentPointInRank());
    Engine::Ref<MetaGameDemo> self(this);
    dialog->Show(rank, [self] {
        if (MetaGameDemo* demo = self.Get()) demo->RefreshStatus();
    });
    // The points have already changed, so the status line is updated now and not just when the
    // dialog calls back.
    RefreshStatus();
}

void MetaGameDemo::OnClickShop() {
    if (Game::Dialog::ShopDialog* shop = shopDialog.Get()) {
        shop->GetTransform()->SetAsLastSibling();
        Engine::Ref<MetaGameDemo> self(this);
        shop->Show([self] {
            if (MetaGameDemo* demo = self.Get()) demo->RefreshStatus();
        });
    }
}

void MetaGameDemo::OnClickGiftBox() {
    if (Game::Dialog::InventoryDialog* box = inventoryDialog.Get()) box->Show([] {});
}

void MetaGameDemo::OnClickLoginBonus() {
    // A Check that only completes gave nothing today: say so.
    const std::string before = PlayerPrefsEx::GetString("LastLoginBonusDay");
    // The comparison below relies on Check having stored the day by the time it returns. An
    // unchanged value is taken to mean that no bonus was given.
    LoginBonusController::Instance()->Check([] {});
    if (PlayerPrefsEx::GetString("LastLoginBonusDay") == before)
        DialogManager::Instance()->ShowOkDialog("ログインボーナス", "本日のログインボーナスは受け取り済みです", {});
}

// Each tap deals with one reward: the first pair in master order not yet received is tried, its
// outcome shown, and the loop left. If the master is missing the list is empty, and the closing
// message appears. In the message, area id 0 reads as area 1, and level 2 as 2 * 20 + 20 = 60
// stars.
void MetaGameDemo::OnClickAreaClear() {
    auto* area = AreaClearBonusController::Instance();
    const auto* master = AreaClearBonusController::master();
    const auto rows = master ? master->GetAllRecord() : std::vector<Game::Model::Master::AreaClearBonusModel*>{};
    for (const auto* row : rows) {
        if (area->IsGetted(row->areaId, row->level)) continue;
        const bool given = area->Give(row->areaId, row->level);
        DialogManager::Instance()->ShowOkDialog(
            "エリアクリア",
            given ? Framework::Core::CompositeFormat::Format("エリア{0}の星{1}個の報酬をプレゼントに送りました",
                                                             row->areaId + 1, row->level * 20 + 20)
                  : std::string("報酬を送れませんでした"),
            {});
        return;
    }
    DialogManager::Instance()->ShowOkDialog("エリアクリア", "全てのエリア報酬を受け取り済みです", {});
}

// The first tap wraps the installed clock in an offset clock and installs that. Later taps find it
// through the cast and advance the same one, so wrappers don't pile up. No login or bonus check is
// started here; the login bonus entry does that.
void MetaGameDemo::OnClickNextDay() {
    auto current = Engine::Time::SharedWall();
    auto offset = std::dynamic_pointer_cast<Engine::OffsetWallClock>(current);
    if (!offset) {
        offset = std::make_shared<Engine::OffsetWallClock>(current);
        Engine::Time::SetWallClock(offset);
    }
    // Must come before the message, which reads today's date from the moved clock.
    offset->Advance(24 * 60 * 60);
    DialogManager::Instance()->ShowOkDialog(
        "翌日へ", Framework::Core::CompositeFormat::Format("{0}になりました", Framework::Core::DateTimeEx::Today()), {});
}

// Only registers the scene; the lambda does the work when the scene is created. Build needs the
// canvas to exist, and the ranking sheets are requested ahead of the widgets that use them.
void RegisterMetaGameDemo() {
    Engine::SceneRegistry::Register("MetaGameDemo", [](Engine::Scene&) {
        Engine::GameObject* canvasObject = NewSceneCanvas(kPaper);
        LoadRankingSheets();
        auto* demo = Engine::GameObject::Create("MetaGameDemo")->AddComponent<MetaGameDemo>();
        demo->Build(canvasObject->GetTransformAs<Engine::RectTransform>());
    });
}

}  // namespace Client::Scenes

#endif  // KANAGRID_DEBUG
