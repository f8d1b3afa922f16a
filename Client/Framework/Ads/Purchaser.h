#pragma once
// The wrapper over the platform's purchase store (Engine::PurchaseStore):
// what the purchase front end asks of it, answered through callbacks on a
// later frame, as the store answers.
//
//   Initialize(nonConsumable, consumable, onSuccess, onFailed)
//       onSuccess hears the products the store offers, onFailed a reason.
//       Calls made before earlier ones are answered are answered in order.
//   BuyProductID(id, onSuccess, onFailed)
//       Starts a purchase; false, calling nothing, while the store is not
//       initialised, while another purchase of this wrapper waits for its
//       answer, or when the store refuses. The answer is onSuccess(id) once
//       the receipt has been granted, or onFailed(reason).
//
// Every receipt the store delivers, bought now or left unfinished by an
// earlier run, goes to onReceipt first, which grants it and says how that
// went. A granted receipt that no purchase of this wrapper waits for goes on
// to onRecovered; a receipt that was kept (not granted) answers a waiting
// purchase of its product with "Unknown".
//
// The wrapper is the store's listener from its Awake and again at each of its
// calls; events that arrive after it is gone are dropped.

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Client/Framework/Core/SystemBehaviour.h"
#include "engine/platform/purchase_store.h"

namespace Client::Framework::Ads {

class Purchaser : public Core::SystemBehaviour {
    ENGINE_COMPONENT(Purchaser, "Client.Framework.Ads.Purchaser")

public:
    using Products = std::vector<Engine::StoreProduct>;
    using TextAction = std::function<void(const std::string&)>;

    enum class ReceiptOutcome {
        Granted,   // granted now and finished
        Handled,   // granted or finished before: at most finished now
        Kept,      // not granted; left unfinished for a later run
    };

    std::function<ReceiptOutcome(const Engine::PurchaseReceipt&)> onReceipt;
    TextAction onRecovered = [](const std::string&) {};   // the product id
    std::function<void(bool)> onRestored = [](bool) {};

    using SystemBehaviour::Initialize;
    void Initialize(const std::vector<std::string>& nonConsumableItemList,
                    const std::vector<std::string>& consumableItemList, std::function<void(const Products&)> onSuccess,
                    TextAction onFailed);
    bool IsInitialized() const;
    // The products of the last initialisation; none before one succeeded.
    Products GetProducts() const;
    bool BuyProductID(const std::string& productId, TextAction onSuccess, TextAction onFailed);
    // Receipts the store still delivers again, oldest first.
    std::vector<Engine::PurchaseReceipt> UnfinishedReceipts() const;
    void Finish(const std::string& transactionId);
    // The store delivers the non-consumable receipts again, then onRestored.
    void RestorePurchases();

protected:
    void Awake() override;

private:
    struct InitRequest {
        std::function<void(const Products&)> onSuccess;
        TextAction onFailed;
    };
    struct Pending {
        std::string productId;
        TextAction onSuccess;
        TextAction onFailed;
    };

    static Engine::PurchaseStoreService& Store() { return Engine::PurchaseStore::Get(); }
    void Listen();
    void Initialized(const Products& products);
    void InitializeFailed(const std::string& reason);
    void Purchased(const Engine::PurchaseReceipt& receipt);
    void PurchaseFailed(const std::string& productId, const std::string& reason);

    std::deque<InitRequest> initRequests;
    std::optional<Pending> pending;
};

}  // namespace Client::Framework::Ads
