#pragma once
// The debug scene "MetaGameDemo": the meta-game's screens, which no scene of
// the crossword leads to, each opened from an entry button.
//
// At the top a title and a status line (fast items, rank and points); below,
// the entry buttons in two columns, in the order added. Each screen adds its
// entry in Build through AddEntry. The entries take taps once the scene has
// started (the masters are loaded, ItemThumbnailController is initialised).
//
//   "アイテム購入"  the item-pack purchase (PurchaserController.ShowItemDialog);
//                  a bought pack shows PURCHASE_DIALOG_SUCCESS_ITEM
//   "ランキング"    four ranking rows (ranks 18, 8, 4 and the player's) and two
//                  player rows
//   "ランクアップ"  raises the points to the next rank and shows the rank-up
//                  notice (nothing at the last rank)
//   "ガチャ", "きせかえ"  the gacha and dress-up screens (MetaGameGacha.h)
//   "どうぶつ"      the animal collection and achievements (MetaGameAnimals.h)
//   "ショップ"      the shop (ShopDialog) and its confirmation
//   "プレゼント"    the gift box (InventoryDialog)
//   "ログインボーナス" LoginBonusController.Check: today's bonus and its
//                  calendar, or a note that today's was given
//   "エリアクリア"  gives the first area-clear pair of the master not yet
//                  given, or says that none is left
//   "翌日へ"        moves the game's wall clock a day ahead (an
//                  Engine::OffsetWallClock over the clock installed) and shows
//                  the new date
//   then the collection, the settings menus and the earlier games' widgets
//   (MetaDemoScreens.h)
//
// At its start the scene initialises AreaClearBonusController, records the
// login (LoginController.Login) and checks the login bonus, which shows the
// calendar on the first start of a day.

#ifdef KANAGRID_DEBUG

#include <functional>
#include <string>
#include <vector>

#include "Client/Game/Scene/SceneBase.h"

namespace Engine {
class Button;
class RectTransform;
class Text;
}  // namespace Engine
namespace Client::Game::Containers {
class PlayerListBar;
class RankingBar;
class RankUpDialog;
}  // namespace Client::Game::Containers
namespace Client::Game::Dialog {
class InventoryDialog;
class LoginBonusDialog;
class ShopDialog;
}  // namespace Client::Game::Dialog

namespace Client::Scenes {

class MetaGameAnimals;
class MetaGameGacha;

class MetaGameDemo : public Game::Scene::SceneBase {
    ENGINE_COMPONENT(MetaGameDemo, "Client.Scenes.MetaGameDemo")

public:
    struct RankingRow {
        std::string name;
        int points;
        bool clearRank;
        int starLevel;
        bool isUser;
    };
    // The ranking rows shown; the player's row takes its points and rank
    // from the save store when the panel opens.
    static const std::vector<RankingRow>& SampleRanking();

    // Builds the scene's widgets on canvas (a root canvas's rect transform).
    void Build(Engine::RectTransform* canvas);
    // Adds an entry button named name below the others.
    Engine::Button* AddEntry(const std::string& name, const std::string& label, std::function<void()> onClick);

    void Initialize() override;

    void OnClickPurchase();
    void OnClickRanking();
    void OnClickRankUp();
    void OnClickShop();
    void OnClickGiftBox();
    void OnClickLoginBonus();
    void OnClickAreaClear();
    void OnClickNextDay();
    void RefreshStatus();
    Engine::Text* StatusText() const { return statusText.Get(); }
    Engine::GameObject* RankingPanel() const { return rankingPanel.Get(); }

private:
    void BuildRankingPanel(Engine::RectTransform* canvas);
    void OnBuySuccess(const std::string& key);

    Engine::Ref<Engine::RectTransform> entryRoot;
    std::vector<Engine::Ref<Engine::Button>> entries;
    Engine::Ref<Engine::Text> statusText;
    Engine::Ref<Engine::GameObject> rankingPanel;
    std::vector<Engine::Ref<Game::Containers::RankingBar>> rankingBars;
    std::vector<Engine::Ref<Game::Containers::PlayerListBar>> playerBars;
    Engine::Ref<Game::Containers::RankUpDialog> rankUpDialog;
    Engine::Ref<MetaGameGacha> gacha;
    Engine::Ref<MetaGameAnimals> animals;
    Engine::Ref<Game::Dialog::ShopDialog> shopDialog;
    Engine::Ref<Game::Dialog::InventoryDialog> inventoryDialog;
    Engine::Ref<Game::Dialog::LoginBonusDialog> loginBonusDialog;
};

}  // namespace Client::Scenes

#endif  // KANAGRID_DEBUG
