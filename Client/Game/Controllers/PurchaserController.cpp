/*
 * Runs the item shop: it opens the purchase dialog, starts purchases through a Purchaser and
 * grants the packs that the store's receipts name. Granting and the visible flow are separate
 * paths. GrantReceipt adds items and counts in one save transaction, while the results of Buy
 * handle the loading overlay, the error dialog and the end of the flow. ShowItemDialog opens a
 * flow, inFlow keeps a second one out, and EndFlow closes it and tells the caller. The overlay's
 * raises are counted in raised, so that EndFlow can take back those still open.
 */
#include "Client/Game/Controllers/PurchaserController.h"

#include <algorithm>
#include <limits>

#include "Client/Framework/Core/PlayerPrefsEx.h"
#include "Client/Framework/Localizations/LocalizeManager.h"
#include "Client/Framework/Observers/UI/LoadingContainer.h"
#include "Client/Framework/UI/Dialog/DialogManager.h"
#include "Client/Framework/Vender/CoroutineCommon.h"
#include "Client/Game/Dialog/PurchaseDialog.h"
#include "Client/Game/GameConfig.h"
#include "engine/prefs/pref_transaction.h"

namespace Client::Game::Controllers {

using Framework::Ads::Purchaser;
using Framework::Core::PlayerPrefsEx;
using Framework::Purchases::ProductData;
using ReceiptOutcome = Purchaser::ReceiptOutcome;
namespace Failure = Engine::PurchaseFailure;

namespace {

// Holds the transaction ids already granted. It is what stops a receipt that is delivered twice
// from paying out twice.
constexpr const char* kGrantedKey = "PurchaserGrantedTransactions";

std::string FastItemCountKey() { return std::string(GameConfig::Key(GameConfig::SaveKey::FastItemCount)); }

// Adds in a wider type and clamps, because int overflow is undefined: 2147483647 plus 10 stays
// 2147483647 instead of turning a player's count negative.
int SaturatingAdd(int a, int b) {
    const long long sum = static_cast<long long>(a) + b;
    return static_cast<int>(
        std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

bool Holds(const std::vector<Engine::PurchaseReceipt>& receipts, const std::string& transactionId) {
    return std::any_of(receipts.begin(), receipts.end(),
                       [&](const Engine::PurchaseReceipt& r) { return r.transactionId == transactionId; });
}

Framework::Observerss::UI::LoadingContainer* Loading() {
    return Framework::Observerss::UI::LoadingContainer::Instance();
}

}  // namespace

// In the initialisers the name inside the parentheses is the parameter and the one outside is the
// field, so the moves empty the parameters, not the members.
PurchaserController::ItemData::ItemData(std::string key, int productId, std::string prefabName, int buyableCount,
                                        int count, std::string title, std::string comment)
    : key(std::move(key)),
      productId(productId),
      prefabName(std::move(prefabName)),
      buyableCount(buyableCount),
      count(count),
      title(std::move(title)),
      comment(std::move(comment)) {}

// key, productId, prefabName, buyableCount, count, title, comment
const std::vector<PurchaserController::ItemData> PurchaserController::itemList{
    {"com.tolvane.brackmere.item0", 201, "PurchaseFastItemButton", 0, 10, "PURCHASE_TITLE_ITEM0",
     "PURCHASE_COMMENT_ITEM0"},
    {"com.tolvane.brackmere.item1", 202, "PurchaseFastItemButton", 0, 35, "PURCHASE_TITLE_ITEM1",
     "PURCHASE_COMMENT_ITEM1"},
    {"com.tolvane.brackmere.item2", 203, "PurchaseFastItemButton", 0, 65, "PURCHASE_TITLE_ITEM2",
     "PURCHASE_COMMENT_ITEM2"},
    {"com.tolvane.brackmere.item3", 204, "PurchaseFastItemButton", 0, 130, "PURCHASE_TITLE_ITEM3",
     "PURCHASE_COMMENT_ITEM3"},
};

// The pointer leads into the constant itemList, so it stays valid and callers need not copy the
// entry. An unknown key gives null.
const PurchaserController::ItemData* PurchaserController::GetItemData(const std::string& key) {
    const auto it = std::find_if(itemList.begin(), itemList.end(), [&](const ItemData& d) { return d.key == key; });
    return it == itemList.end() ? nullptr : &*it;
}

// Product 201 is counted under "PurchaserBuyCount201". Renumbering a pack in itemList would
// therefore start its count again at 0.
std::string PurchaserController::BuyCountKey(int productId) { return "PurchaserBuyCount" + std::to_string(productId); }

int PurchaserController::GetBuyCount(int productId) { return PlayerPrefsEx::GetInt(BuyCountKey(productId), 0); }

// The position in the list gives the number: kUserCancelled is first and yields
// "DIALOG_PURCHASE_ERROR1", kAppNotKnown yields 4. Other reasons get the key without a number. The
// order is tied to the localized texts and must not change alone.
std::string PurchaserController::InitializeErrorKey(const std::string& reason) {
    static const std::vector<std::string_view> numbered{Failure::kUserCancelled, Failure::kPurchasingUnavailable,
                                                        Failure::kNoProductsAvailable, Failure::kAppNotKnown};
    const auto it = std::find(numbered.begin(), numbered.end(), reason);
    const std::string key = "DIALOG_PURCHASE_ERROR";
    return it == numbered.end() ? key : key + std::to_string(it - numbered.begin() + 1);
}

// Numbers go on from 5, after the four of InitializeErrorKey: kPurchasingUnavailable gives 5,
// kUserCancelled at index 4 gives 9, kPaymentDeclined gives 10. A reason not listed gives 11.
std::string PurchaserController::PurchaseErrorKey(const std::string& reason) {
    static const std::vector<std::string_view> numbered{
        Failure::kPurchasingUnavailable, Failure::kExistingPurchasePending, Failure::kProductUnavailable,
        Failure::kSignatureInvalid,      Failure::kUserCancelled,           Failure::kPaymentDeclined};
    const auto it = std::find(numbered.begin(), numbered.end(), reason);
    return "DIALOG_PURCHASE_ERROR" + std::to_string(it == numbered.end() ? 11 : it - numbered.begin() + 5);
}

// Creates the Purchaser on first use, as a child object, and again when the old one is gone or
// being destroyed. Both callbacks are set before it is returned, so no caller can initialise it
// without a receipt handler.
Purchaser* PurchaserController::purchaser() {
    if (Purchaser* p = _purchaser.Get(); p && !p->IsDestroying()) return p;
    auto* go = Engine::GameObject::Create("Purchaser", cachedTransform());
    Purchaser* p = go->AddComponent<Purchaser>();
    Engine::Ref<PurchaserController> self(this);
    p->onReceipt = [self](const Engine::PurchaseReceipt& receipt) {
        PurchaserController* c = self.Get();
        // Without a controller nothing can be granted, so the receipt is reported as kept rather
        // than handled.
        return c ? c->GrantReceipt(receipt) : ReceiptOutcome::Kept;
    };
    p->onRecovered = [self](const std::string& productId) {
        // The handler is copied before the call, so it stays alive even if it replaces
        // onBuySuccess while running. No overlay or flow is touched here.
        if (PurchaserController* c = self.Get())
            if (auto success = c->onBuySuccess) success(productId);
    };
    _purchaser = p;
    return p;
}

void PurchaserController::Start() {
    // Receipts left unfinished by an earlier run are delivered again at every
    // initialisation: initialising now grants them.
    Engine::Ref<PurchaserController> self(this);
    // A failure at this point is only logged, as the player hasn't asked for the shop yet;
    // ShowItemDialog initialises again and shows the error.
    purchaser()->Initialize(
        NonConsumableItemList, ConsumableItemList,
        [self](const Purchaser::Products&) {
            if (PurchaserController* c = self.Get()) c->InializeSuccess();
        },
        [](const std::string& error) { Engine::Log::Info("PurchaserController: the store is not ready: " + error); });
}

// Pairs each raise of the overlay with one lowering. The count covers this controller's raises
// only, and a lowering without a raise is refused so that it can't take back someone else's.
void PurchaserController::ShowLoading(bool active) {
    if (active) {
        ++raised;
        Loading()->SetActive(true);
        return;
    }
    if (raised <= 0) {
        Engine::Log::Warning("PurchaserController: the overlay is not raised by the purchase flow");
        return;
    }
    --raised;
    Loading()->SetActive(false);
}

void PurchaserController::ShowItemDialog(Action onComplete) {
    if (inFlow) {
        Engine::Log::Warning("ShowItemDialog: a purchase flow is open; refused");
        // A refused caller still gets its completion, one frame later, so it isn't left waiting
        // and isn't called back from inside its own call.
        if (onComplete) Framework::Vender::CoroutineCommon::CallWaitForOneFrame(this, std::move(onComplete));
        return;
    }
    inFlow = true;
    // Set before anything below can fail, because the error paths also finish through EndFlow,
    // which calls it.
    onClosed = onComplete ? std::move(onComplete) : Action([] {});
    ShowLoading(true);
    // A ready store skips the initialisation, and with it the pruning in InializeSuccess.
    if (purchaser()->IsInitialized()) {
        Engine::Log::Info("ShowItemDialog : LoadingShowItemDialog");
        OpenDialog();
        return;
    }
    Engine::Ref<PurchaserController> self(this);
    purchaser()->Initialize(
        NonConsumableItemList, ConsumableItemList,
        [self](const Purchaser::Products&) {
            if (PurchaserController* c = self.Get()) {
                c->InializeSuccess();
                c->OpenDialog();
            }
        },
        [self](const std::string& error) {
            if (PurchaserController* c = self.Get()) c->OnInitializeFailed(error);
        });
}

void PurchaserController::InializeSuccess() {
    Engine::Log::Info("InializeSuccess");
    PruneGranted();
}

// Joins the store's offers with the pack table. The result follows the order of itemList, and
// price and texts come from the store while ids, prefab and limits come from the table.
std::vector<ProductData> PurchaserController::MakeProducts() const {
    std::vector<ProductData> products;
    // Reads _purchaser directly, since this method is const and purchaser() may create one;
    // without one the list is empty.
    const Purchaser::Products offered = _purchaser ? _purchaser->GetProducts() : Purchaser::Products{};
    for (const ItemData& item : itemList) {
        const auto it = std::find_if(offered.begin(), offered.end(),
                                     [&](const Engine::StoreProduct& p) { return p.id == item.key; });
        if (it == offered.end()) continue;   // the store does not sell it
        ProductData data(it->id, it->owned, it->isoCurrencyCode, it->description, it->price, it->priceText, it->title);
        data.productId = item.productId;
        data.prefabName = item.prefabName;
        data.buyableCount = item.buyableCount;
        data.buyedCount = GetBuyCount(item.productId);
        products.push_back(std::move(data));
    }
    return products;
}

// Reached with the overlay raised. It stays up until SetProducts calls back, and is lowered just
// before the dialog is shown.
void PurchaserController::OpenDialog() {
    Dialog::PurchaseDialog* purchaseDialog = dialog.Get();
    if (!purchaseDialog) {
        Engine::Log::Error("ShowItemDialog: the scene has no purchase dialog");
        ShowLoading(false);
        EndFlow();
        return;
    }
    Engine::Ref<PurchaserController> self(this);
    purchaseDialog->SetProducts(MakeProducts(), [self] {
        PurchaserController* c = self.Get();
        if (!c) return;
        c->ShowLoading(false);
        Dialog::PurchaseDialog* d = c->dialog.Get();
        // The dialog is looked up again because it may have gone while the products were being
        // set; the flow then ends here so that inFlow doesn't block later ones.
        if (!d) return c->EndFlow();
        d->Show(
            [self](const std::string& key) {
                // No callback of its own is passed: the outcome of a purchase from the dialog is
                // reported through onBuySuccess.
                if (PurchaserController* p = self.Get()) p->Buy(key, nullptr);
            },
            [self] {
                if (PurchaserController* p = self.Get()) p->EndFlow();
            });
    });
}

void PurchaserController::OnInitializeFailed(const std::string& error) {
    ShowLoading(false);
    Engine::Log::Warning("OnInitializeFailed:" + error);
    ShowError(InitializeErrorKey(error));
}

// Raises the overlay once, and OnBuySuccess or OnBuyFailed lowers it again. onSuccess runs after
// the controller's own handling, and also when the controller is gone by then.
void PurchaserController::Buy(const std::string& itemKey, TextAction onSuccess) {
    ShowLoading(true);
    Engine::Ref<PurchaserController> self(this);
    const bool started = purchaser()->BuyProductID(
        itemKey,
        [self, onSuccess = std::move(onSuccess)](const std::string& result) {
            if (PurchaserController* c = self.Get()) c->OnBuySuccess(result);
            if (onSuccess) onSuccess(result);
        },
        [self](const std::string& error) {
            if (PurchaserController* c = self.Get()) c->OnBuyFailed(error);
        });
    // A purchase that did not start is sent down the same failure path, which lowers the overlay
    // and shows message 5.
    if (!started) OnBuyFailed(std::string(Failure::kPurchasingUnavailable));
}

// Adds no items: that is GrantReceipt's work. An id without a pack is only logged, and the flow
// ends all the same.
void PurchaserController::OnBuySuccess(const std::string& result) {
    ShowLoading(false);
    if (!GetItemData(result)) Engine::Log::Info("OnBuySuccess: " + result + " names no pack");
    Engine::Log::Info("購入完了:" + result);
    if (auto success = onBuySuccess) success(result);
    EndFlow();
}

void PurchaserController::OnBuyFailed(const std::string& error) {
    ShowLoading(false);
    Engine::Log::Warning("OnBuyFailed: " + error);
    ShowError(PurchaseErrorKey(error));
}

// The flow stays open while the message is shown and ends when the player confirms it.
void PurchaserController::ShowError(const std::string& messageKey) {
    const std::string message = Framework::Localizations::LocalizeManager::Instance()->GetText(messageKey);
    Engine::Ref<PurchaserController> self(this);
    Framework::UI::Dialog::DialogManager::Instance()->ShowOkDialog("", message, [self] {
        if (PurchaserController* c = self.Get()) c->EndFlow();
    });
}

// Can be called more than once for a flow: overlays still raised are lowered, then a repeat stops
// at inFlow, so the caller's completion runs once.
void PurchaserController::EndFlow() {
    while (raised > 0) ShowLoading(false);
    if (!inFlow) return;
    inFlow = false;
    // Moved out and reset before the call, with inFlow already false, so the completion may open a
    // new flow without its own callback being overwritten.
    Action closed = std::move(onClosed);
    onClosed = [] {};
    if (closed) closed();
}

// Grants a receipt at most once by its order of steps: save items, buy count and transaction id
// together, then finish the receipt. If the run stops between the two, the receipt comes again,
// its id is found in the list and it is only finished.
ReceiptOutcome PurchaserController::GrantReceipt(const Engine::PurchaseReceipt& receipt) {
    const ItemData* item = GetItemData(receipt.productId);
    if (!item) {
        Engine::Log::Error("PurchaserController: a receipt of " + receipt.productId +
                           ", which is no pack; kept unfinished");
        return ReceiptOutcome::Kept;
    }
    // A receipt the store has finished was handled before (a second
    // initialisation may deliver it after the first has finished it).
    if (!Holds(purchaser()->UnfinishedReceipts(), receipt.transactionId)) return ReceiptOutcome::Handled;
    auto granted = PlayerPrefsEx::GetList<std::string>(kGrantedKey);
    if (std::find(granted.begin(), granted.end(), receipt.transactionId) != granted.end()) {
        purchaser()->Finish(receipt.transactionId);   // granted before a crash kept it from being finished
        return ReceiptOutcome::Handled;
    }

    // The receipt is trusted as the store delivered it. A real store needs
    // server-side receipt checks here, before anything is granted.
    Engine::PrefTransaction tx;
    const std::string fastKey = FastItemCountKey();
    // For item1 with 5 items saved, this stores 5 + 35 = 40, and the next line raises the count of
    // product 202 by 1.
    PlayerPrefsEx::SetInt(fastKey, SaturatingAdd(PlayerPrefsEx::GetInt(fastKey, 0), item->count), true);
    PlayerPrefsEx::SetInt(BuyCountKey(item->productId), SaturatingAdd(GetBuyCount(item->productId), 1), true);
    granted.push_back(receipt.transactionId);
    PlayerPrefsEx::SetList(kGrantedKey, granted, true);
    // Without a saved grant the receipt must not be finished, or the store would stop delivering
    // it and the purchase would be lost.
    if (!tx.Commit()) {
        Engine::Log::Error("PurchaserController: the grant of " + receipt.productId +
                           " was not saved; kept unfinished");
        return ReceiptOutcome::Kept;
    }
    purchaser()->Finish(receipt.transactionId);
    return ReceiptOutcome::Granted;
}

// Keeps the id list from growing without end. An id is needed only while its receipt is
// unfinished, as GrantReceipt answers a finished one before it looks at the list.
void PurchaserController::PruneGranted() {
    auto granted = PlayerPrefsEx::GetList<std::string>(kGrantedKey);
    if (granted.empty()) return;
    const auto unfinished = purchaser()->UnfinishedReceipts();
    const auto before = granted.size();
    std::erase_if(granted, [&](const std::string& id) { return !Holds(unfinished, id); });
    // Saved only when an id was dropped, which spares a write at each initialisation.
    if (granted.size() != before) PlayerPrefsEx::SetList(kGrantedKey, granted, true);
}

}  // namespace Client::Game::Controllers
