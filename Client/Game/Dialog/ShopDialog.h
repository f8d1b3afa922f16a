#pragma once
// The shop: the shop master's rows for gems or for coins, one tab each, and
// the button to the in-app purchase dialog.
//
// A row of the current tab is shown when its price in the tab's currency is
// above 0, its dayOfWeek is unset ("", "all", "All") or names today (local
// time), and today's purchases of its product are below its count. Hidden and
// logged, once per rebuild: a product that is not assembled or whose first
// item the item master lacks, a negative price, a dayOfWeek that names no
// day. Rows are pooled copies of shopItemButtonPrefab under scrollRoot, named
// "ShopItemButton" + the record's position in the whole table.
//
// A row's tap (OnClickButtons): too few coins or gems opens "購入できません";
// otherwise the confirmation. Yes checks the balance again, then the grant
// (ProductController::Buy, with its log) and the charge are one save
// transaction; only when Buy answered true is the price taken. The balances
// and rows are refreshed and "購入完了" shown; a refused Buy shows
// "購入できません" / "この商品は購入できません". While any of these dialogs or
// the purchase dialog is open (openDialog), the tabs, rows, buy and close
// buttons do nothing.

#include <functional>
#include <memory>
#include <string>

#include "Client/Framework/Observers/UI/Dialog/AnimationDialog.h"
#include "Client/Framework/Observers/UI/TabButton.h"
#include "Client/Game/Dialog/PooledRows.h"
#include "Client/Game/Dialog/ShopConfirmDialog.h"
#include "Client/Game/Model/Master/ShopMaster.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"

namespace Client::Game::Dialog {

class ShopDialog : public Framework::Observerss::UI::Dialog::AnimationDialog {
    ENGINE_COMPONENT(ShopDialog, "Client.Game.Dialog.ShopDialog")

public:
    using ShopType = Model::Master::ShopModel::ShopType;
    using Template = std::shared_ptr<const Engine::ObjectTemplate>;

    Engine::Ref<Framework::UI::Dialog::ShopConfirmDialog> shopConfirmDialog;
    Engine::Ref<Engine::ScrollRect> scroll;
    Engine::Ref<Engine::RectTransform> scrollRoot;
    Engine::Ref<Engine::Text> gemText;
    Engine::Ref<Engine::Text> coinText;
    Engine::Ref<Framework::Observerss::UI::TabButton> gemShopTab;
    Engine::Ref<Framework::Observerss::UI::TabButton> coinShopTab;
    Template shopItemButtonPrefab;

    PooledRows shopItemButtonList;
    ShopType currentShopType = ShopType::GemShop;
    bool openDialog = false;
    Action onCancel = [] {};
    std::function<void(const std::string&)> onSelected = [](const std::string&) {};

    static Model::Master::ShopMaster* master();   // looked up at each use

    void Show(Action onClosed) override;
    void _UpdateMoney();
    void OnClickGemShopTab();
    void OnClickCoinShopTab();
    void CreateShopItemButtonList();
    void OnClickButtons(int shopId);
    void OnClickBuyButton();
    void OnClickCancel();
    static bool _IsSetDay(const std::string& day);

private:
    void SelectTab(ShopType type);
    // Whether the record gets a row on the current tab; logs a bad record.
    bool IsShown(const Model::Master::ShopModel& record);
    bool CanPay(const Model::Master::ShopModel& record) const;
    void Purchase(int shopId);
    // The OK dialog; its close clears openDialog.
    void Message(const std::string& title, const std::string& message);
};

}  // namespace Client::Game::Dialog
