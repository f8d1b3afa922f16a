#ifdef KANAGRID_DEBUG

#include "Client/Scenes/MetaGameDemo.h"

#include "Client/Framework/Core/CompositeFormat.h"
#include "Client/Framework/Core/PlayerPrefsEx.h"
#include "Client/Framework/Localizations/LocalizeManager.h"
#include "Client/Framework/UI/Dialog/DialogManager.h"
#include "Client/Game/Containers/PlayerListBar.h"
#include "Client/Game/Containers/RankUpDialog.h"
#include "Client/Game/Containers/RankingBar.h"
#include "Client/Game/Controllers/Items/ItemThumbnailController.h"
#include "Client/Game/Controllers/PurchaserController.h"
#include "Client/Game/Controllers/RankManager.h"
#include "Client/Game/GameConfig.h"
#include "Client/Scenes/LoadingOverlay.h"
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
using Game::Controllers::RankManager;

namespace {

constexpr Engine::Vector2 kEntrySize{280, 80};
constexpr float kEntryPitch = 96;
constexpr float kEntryTop = 970;    // the first row's top edge
constexpr float kEntryColumns[] = {30, 330};

// A copy of a row template under board, named, its top edge `top` below the
// board's.
template <class T>
T* BoardRow(const char* path, Engine::RectTransform* board, const std::string& name, float top) {
    T* row = InstantiateTemplate<T>(path, board);
    if (!row) return nullptr;
    auto* rect = row->GetGameObject()->template GetTransformAs<Engine::RectTransform>();
    rect->SetAnchors({0.5f, 1}, {0.5f, 1});
    rect->SetPivot({0.5f, 1});
    rect->SetAnchoredPosition({0, -top});
    row->GetGameObject()->SetName(name);
    return row;
}

int FastItems() {
    return PlayerPrefsEx::GetInt(std::string(Game::GameConfig::Key(Game::GameConfig::SaveKey::FastItemCount)), 0);
}

}  // namespace

const std::vector<MetaGameDemo::RankingRow>& MetaGameDemo::SampleRanking() {
    static const std::vector<RankingRow> rows{
        {"ほしぞら", 7650, true, 18, false},
        {"こもれび", 1100, false, 8, false},
        {"はなび", 300, false, 4, false},
        {"あなた", 0, false, 1, true},
    };
    return rows;
}

void MetaGameDemo::Build(Engine::RectTransform* canvas) {
    Label(Box("Title", canvas, {20, 1060, 600, 60}), 40, kInk, Engine::TextAnchor::MiddleCenter,
          Engine::FontStyle::Bold)
        ->SetText("MetaGameDemo");
    statusText = PlainLabel(Box("Status", canvas, {20, 1000, 600, 50}), 26, kInk, Engine::TextAnchor::MiddleCenter);
    entryRoot = Stretched("Entries", canvas);

    AddEntry("PurchaseEntry", "アイテム購入", [this] { OnClickPurchase(); });
    AddEntry("RankingEntry", "ランキング", [this] { OnClickRanking(); });
    AddEntry("RankUpEntry", "ランクアップ", [this] { OnClickRankUp(); });

    BuildRankingPanel(canvas);
    gacha = GetGameObject()->AddComponent<MetaGameGacha>();
    gacha->Build(this, canvas);
    animals = GetGameObject()->AddComponent<MetaGameAnimals>();
    animals->Build(this, canvas);
    rankUpDialog = InstantiateTemplate<Game::Containers::RankUpDialog>(kRankUpDialogTemplate, canvas);
    AddPurchaseController(canvas)->onBuySuccess = [this](const std::string& key) { OnBuySuccess(key); };
    AddStandardDialogs(canvas);
    AddLoadingOverlay(canvas);
    RefreshStatus();
}

Engine::Button* MetaGameDemo::AddEntry(const std::string& name, const std::string& label,
                                       std::function<void()> onClick) {
    const int index = static_cast<int>(entries.size());
    const float x = kEntryColumns[index % 2];
    const float y = kEntryTop - static_cast<float>(index / 2) * kEntryPitch - kEntrySize.y;
    Engine::RectTransform* rect = Box(name, entryRoot.Get(), {x, y, kEntrySize.x, kEntrySize.y});
    Engine::Button* button = LabelledButton(rect, "button_green", label, 30);
    button->onClick.AddListener(this, std::move(onClick));
    button->SetInteractable(IsStarted());
    entries.emplace_back(button);
    return button;
}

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
    float top = 8;
    for (std::size_t i = 0; i < SampleRanking().size(); ++i, top += 108)
        rankingBars.emplace_back(
            BoardRow<RankingBar>(kRankingBarTemplate, board, "RankingBar" + std::to_string(i), top));
    top += 16;
    for (int i = 0; i < 2; ++i, top += 92)
        playerBars.emplace_back(
            BoardRow<PlayerListBar>(kPlayerListBarTemplate, board, "PlayerListBar" + std::to_string(i), top));
    Engine::RectTransform* close = Pinned("CloseButton", panel, {0.5f, 0}, {240, 80}, {0, 24});
    Engine::Ref<Engine::GameObject> coverObject = cover->GetGameObject();
    LabelledButton(close, "button_blue", "閉じる", 32)->onClick.AddListener(this, [coverObject] {
        if (Engine::GameObject* go = coverObject.Get()) go->SetActive(false);
    });
    rankingPanel = cover->GetGameObject();
    cover->GetGameObject()->SetActive(false);
}

void MetaGameDemo::Initialize() {
    Game::Controllers::Items::ItemThumbnailController::Instance()->Initialize();
    if (gacha) gacha->Initialize();
    if (animals) animals->Initialize();
    for (auto& entry : entries)
        if (Engine::Button* b = entry.Get()) b->SetInteractable(true);
    RefreshStatus();
}

void MetaGameDemo::RefreshStatus() {
    Engine::Text* text = statusText.Get();
    if (!text) return;
    const int points = RankManager::GetCurrentPoint();
    text->SetText(Framework::Core::CompositeFormat::Format("ファストアイテム ×{0}　ランク {1}（{2} pt）", FastItems(),
                                                           RankManager::GetRank(points), points));
}

void MetaGameDemo::OnClickPurchase() {
    Engine::Ref<MetaGameDemo> self(this);
    PurchaserController::Instance()->ShowItemDialog([self] {
        if (MetaGameDemo* demo = self.Get()) demo->RefreshStatus();
    });
}

void MetaGameDemo::OnBuySuccess(const std::string& key) {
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
    for (std::size_t i = 0; i < rows.size() && i < rankingBars.size(); ++i) {
        RankingBar* bar = rankingBars[i].Get();
        if (!bar) continue;
        const RankingRow& row = rows[i];
        const int shownPoints = row.isUser ? points : row.points;
        const int starLevel = row.isUser ? RankManager::GetRank(points) : row.starLevel;
        bar->Initialize(static_cast<int>(i) + 1, row.name, shownPoints, row.clearRank, starLevel, row.isUser);
    }
    if (!playerBars.empty() && playerBars[0])
        playerBars[0]->Initialize(RankManager::GetRank(points), "あなた", true);
    if (playerBars.size() > 1 && playerBars[1]) playerBars[1]->Initialize(5, "ともだち", false);
    if (Engine::GameObject* panel = rankingPanel.Get()) {
        panel->SetActive(true);
        panel->GetTransform()->SetAsLastSibling();
    }
}

void MetaGameDemo::OnClickRankUp() {
    Game::Containers::RankUpDialog* dialog = rankUpDialog.Get();
    const int rank = RankManager::GetRank(RankManager::GetCurrentPoint());
    if (!dialog || rank >= RankManager::MaxRank) return;
    RankManager::AddPoint(RankManager::GetRankUpPoint(rank) - RankManager::GetCurrentPointInRank());
    Engine::Ref<MetaGameDemo> self(this);
    dialog->Show(rank, [self] {
        if (MetaGameDemo* demo = self.Get()) demo->RefreshStatus();
    });
    RefreshStatus();
}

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
