/*
 * Turns the purchase store's events into answers to the callers that asked. A request is
 * remembered here, in the queue initRequests or in the single slot pending, and the listener set
 * by Listen routes each store event to a private handler that matches it to its request. Handlers
 * take the request out of the shared state before running its callback, so a callback can start
 * the next request at once. For receipts, onReceipt decides first, and its outcome chooses which
 * callback hears of it.
 */
#include "Client/Framework/Ads/Purchaser.h"

namespace Client::Framework::Ads {

void Purchaser::Awake() { Listen(); }

void Purchaser::Listen() {
    Engine::Ref<Purchaser> self(this);
    Store().SetListener({
        [self](const Products& products) {
            if (Purchaser* p = self.Get()) p->Initialized(products);
        },
        [self](const std::string& reason) {
            if (Purchaser* p = self.Get()) p->InitializeFailed(reason);
        },
        [self](const Engine::PurchaseReceipt& receipt) {
            if (Purchaser* p = self.Get()) p->Purchased(receipt);
        },
        [self](const std::string& productId, const std::string& reason) {
            if (Purchaser* p = self.Get()) p->PurchaseFailed(productId, reason);
        },
        [self](bool succeeded) {
            if (Purchaser* p = self.Get())
                if (auto restored = p->onRestored) restored(succeeded);
        },
    });
}

void Purchaser::Initialize(const std::vector<std::string>& nonConsumableItemList,
                           const std::vector<std::string>& consumableItemList,
                           std::function<void(const Products&)> onSuccess, TextAction onFailed) {
    Listen();
    initRequests.push_back({std::move(onSuccess), std::move(onFailed)});
    // The store takes the consumable list first, the reverse of this method's order. Both lists
    // have the same type, so a mix-up would still compile.
    Store().Initialize(consumableItemList, nonConsumableItemList);
}

bool Purchaser::IsInitialized() const { return Store().IsInitialized(); }

Purchaser::Products Purchaser::GetProducts() const { return Store().Products(); }

std::vector<Engine::PurchaseReceipt> Purchaser::UnfinishedReceipts() const { return Store().UnfinishedReceipts(); }

void Purchaser::Finish(const std::string& transactionId) { Store().Finish(transactionId); }

void Purchaser::RestorePurchases() {
    Listen();
    Store().Restore();
}

bool Purchaser::BuyProductID(const std::string& productId, TextAction onSuccess, TextAction onFailed) {
    if (!IsInitialized()) {
        Engine::Log::Warning("Purchaser: the store is not initialised; no purchase of " + productId);
        return false;
    }
    if (pending) {
        Engine::Log::Warning("Purchaser: a purchase of " + pending->productId + " waits for its answer");
        return false;
    }
    Listen();
    if (!Store().Purchase(productId)) return false;
    // Set only after the store has accepted, so a refusal leaves nothing to undo. This relies on
    // the answer coming on a later frame, not from inside Purchase.
    pending = Pending{productId, std::move(onSuccess), std::move(onFailed)};
    return true;
}

void Purchaser::Initialized(const Products& products) {
    if (initRequests.empty()) return;   // another caller's initialisation
    auto request = std::move(initRequests.front());
    initRequests.pop_front();
    if (request.onSuccess) request.onSuccess(products);
}

void Purchaser::InitializeFailed(const std::string& reason) {
    if (initRequests.empty()) return;
    auto request = std::move(initRequests.front());
    initRequests.pop_front();
    if (request.onFailed) request.onFailed(reason);
}

void Purchaser::Purchased(const Engine::PurchaseReceipt& receipt) {
    // Without an onReceipt handler nothing can be granted, so the receipt counts as Kept and is
    // not finished.
    const ReceiptOutcome outcome = onReceipt ? onReceipt(receipt) : ReceiptOutcome::Kept;
    // A Handled receipt does not answer the purchase: pending stays and waits for another receipt
    // or a failure.
    if (pending && pending->productId == receipt.productId && outcome != ReceiptOutcome::Handled) {
        Pending answered = std::move(*pending);
        pending.reset();
        if (outcome == ReceiptOutcome::Granted) {
            if (answered.onSuccess) answered.onSuccess(receipt.productId);
        } else if (answered.onFailed) {
            answered.onFailed(std::string(Engine::PurchaseFailure::kUnknown));
        }
        return;
    }
    if (outcome == ReceiptOutcome::Granted)
        if (auto recovered = onRecovered) recovered(receipt.productId);
}

void Purchaser::PurchaseFailed(const std::string& productId, const std::string& reason) {
    if (!pending || pending->productId != productId) {
        Engine::Log::Warning("Purchaser: a failure of " + productId + " that no purchase waits for");
        return;
    }
    Pending answered = std::move(*pending);
    pending.reset();
    if (answered.onFailed) answered.onFailed(reason);
}

}  // namespace Client::Framework::Ads
