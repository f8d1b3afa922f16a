#pragma once
// The item-pack purchase flow of a scene: the packs the game sells, the
// purchase dialog behind the scene's counted loading overlay, the grant of
// every receipt exactly once, and the store's failures as localised OK
// dialogs.
//
// ShowItemDialog(onComplete), one flow:
//   1. raises the overlay and initialises the store when it is not ready
//      (a failure: OnInitializeFailed);
//   2. one ProductData per itemList row the store offers, with the row's
//      game fields and the saved purchase counter as buyedCount;
//   3. PurchaseDialog::SetProducts, then the overlay is lowered and the
//      dialog shown; without a dialog (logged) the flow ends here;
//   4. a row's selection goes to Buy, a cancel ends the flow.
// Every flow ends with the overlay count back where it began and onComplete
// run once. A ShowItemDialog during a flow is refused (logged) and its
// onComplete runs on the next frame.
//
// A receipt, whenever the store delivers it (a purchase now, or one left
// unfinished by a crash, delivered again at every store initialisation: the
// controller initialises the store when its scene starts), is one save
// transaction: "FastItemCount" += the pack's count, "PurchaserBuyCount" +
// productId += 1, and the transaction id added to
// "PurchaserGrantedTransactions". Only when that commit held is the receipt
// finished, then onBuySuccess hears the pack's store id, and a flow that
// bought it ends. A receipt already granted is only finished, one the store
// already finished is left alone, and one of a product that is no pack stays
// unfinished (logged). Granted ids the store no longer delivers are dropped
// from the list at each initialisation.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "Client/Framework/Ads/Purchaser.h"
#include "Client/Framework/Core/Singletons.h"
#include "Client/Framework/Purchases/ProductData.h"

namespace Client::Game::Dialog {
class PurchaseDialog;
}

namespace Client::Game::Controllers {

class PurchaserController : public Framework::Core::SceneSingleton<PurchaserController> {
    ENGINE_COMPONENT(PurchaserController, "Client.Game.Controllers.PurchaserController")

public:
    using Action = std::function<void()>;
    using TextAction = std::function<void(const std::string&)>;

    // One store product of the game.
    class ItemData {
    public:
        std::string key;          // the store product id
        int productId = 0;        // the game's number, in the purchase counter's key
        std::string prefabName;   // the row template's name
        int buyableCount = 0;     // 0: without limit
        int count = 0;            // items the pack grants
        std::string title;        // localisation keys
        std::string comment;

        ItemData(std::string key, int productId, std::string prefabName, int buyableCount, int count,
                 std::string title, std::string comment);
    };

    enum class SaveKey { PurchaserBuyCount = 0, PurchaserGrantedTransactions = 1 };

    static inline const std::vector<std::string> ConsumableItemList{
        "com.tolvane.brackmere.item0", "com.tolvane.brackmere.item1", "com.tolvane.brackmere.item2",
        "com.tolvane.brackmere.item3"};
    static inline const std::vector<std::string> NonConsumableItemList{};
    static const std::vector<ItemData> itemList;
    static constexpr std::string_view RestoreKey = "com.tolvane.brackmere.restore";
    static constexpr std::string_view RestoreSuccessKey = "com.tolvane.brackmere.restore.success";
    static constexpr std::string_view RestoreFailedKey = "com.tolvane.brackmere.restore.failed";

    TextAction onBuySuccess = [](const std::string&) {};
    Action onClosed = [] {};
    Engine::Ref<Dialog::PurchaseDialog> dialog;

    // The first itemList row with that key; null when there is none.
    static const ItemData* GetItemData(const std::string& key);
    // The wrapper, made on first use as the child object "Purchaser".
    Framework::Ads::Purchaser* purchaser();

    // Raises or lowers the scene's counted overlay; a lowering without a
    // raise of this controller left is ignored (logged).
    void ShowLoading(bool active);
    void ShowItemDialog(Action onComplete);
    void LoginedShowItemDialog() {}
    void InializeSuccess();
    void OnInitializeFailed(const std::string& error);
    // Raises the overlay and starts the purchase; one that cannot start goes
    // to OnBuyFailed("PurchasingUnavailable"). onSuccess (may be none) hears
    // the store id after OnBuySuccess.
    void Buy(const std::string& itemKey, TextAction onSuccess);
    // The end of a purchase whose receipt has been granted: lowers the
    // overlay, tells onBuySuccess, ends the flow. A result that names no
    // pack (a restore result) changes no counter.
    void OnBuySuccess(const std::string& result);
    void OnBuyFailed(const std::string& error);

    bool IsFlowActive() const { return inFlow; }
    // "PurchaserBuyCount" + productId.
    static std::string BuyCountKey(int productId);
    static int GetBuyCount(int productId);
    // The localisation key of a failure's message.
    static std::string InitializeErrorKey(const std::string& reason);
    static std::string PurchaseErrorKey(const std::string& reason);

protected:
    void Start() override;

private:
    void OpenDialog();
    std::vector<Framework::Purchases::ProductData> MakeProducts() const;
    void ShowError(const std::string& messageKey);
    void EndFlow();
    Framework::Ads::Purchaser::ReceiptOutcome GrantReceipt(const Engine::PurchaseReceipt& receipt);
    void PruneGranted();

    Engine::Ref<Framework::Ads::Purchaser> _purchaser;
    bool inFlow = false;
    int raised = 0;   // raises of the overlay by this controller not yet lowered
};

}  // namespace Client::Game::Controllers
