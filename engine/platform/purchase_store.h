#pragma once
// In-app purchases: the store's products, purchases that end in a receipt,
// finishing receipts, and restoring earlier purchases.
//
//   Engine::PurchaseStore::Use(Engine::MakeDesktopPurchaseStore(confirmer));   // the game, once
//   auto& store = Engine::PurchaseStore::Get();
//   store.SetListener({...});
//   store.Initialize({"com.example.item0"}, {});
//
// Every answer is an event, delivered on the main thread on a later frame,
// never inside the call, to the listener set at the time of delivery:
//   - Initialize delivers the products it found (onInitialized) or a reason
//     (onInitializeFailed); after a success, every receipt not yet finished
//     is delivered again (onPurchased), at every Initialize.
//   - Purchase delivers a receipt (onPurchased) or the product and a reason
//     (onPurchaseFailed). It answers false, delivering nothing, only while
//     the store is not initialised.
//   - Finish marks a receipt as handled: it is not delivered again.
//   - Restore delivers the receipts of non-consumable products again, then
//     onRestored.
// IsInitialized turns true when a success is delivered and false when a
// failure is. A receipt is delivered until it is finished, so whoever grants
// it must make the grant durable before Finish (and recognise a receipt it
// has already granted).
//
// Until a form is installed, Get() answers a null form whose Initialize fails
// with "PurchasingUnavailable".
//
// Product and transaction ids are 1 to 64 ASCII letters, digits, '.', '_'
// and '-'; the forms refuse other ids.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// The reasons a store reports.
namespace PurchaseFailure {
inline constexpr std::string_view kPurchasingUnavailable = "PurchasingUnavailable";
inline constexpr std::string_view kNoProductsAvailable = "NoProductsAvailable";
inline constexpr std::string_view kAppNotKnown = "AppNotKnown";
inline constexpr std::string_view kExistingPurchasePending = "ExistingPurchasePending";
inline constexpr std::string_view kProductUnavailable = "ProductUnavailable";
inline constexpr std::string_view kSignatureInvalid = "SignatureInvalid";
inline constexpr std::string_view kUserCancelled = "UserCancelled";
inline constexpr std::string_view kPaymentDeclined = "PaymentDeclined";
inline constexpr std::string_view kUnknown = "Unknown";
// Every reason above, in that order (the desktop form's failure picker).
std::vector<std::string_view> All();
}  // namespace PurchaseFailure

struct StoreProduct {
    std::string id;
    bool consumable = true;
    bool owned = false;              // a non-consumable already bought
    std::string title;
    std::string description;
    double price = 0;
    std::string priceText;           // as shown to the player ("¥120")
    std::string isoCurrencyCode;     // "JPY"
};

struct PurchaseReceipt {
    std::string transactionId;
    std::string productId;
    std::int64_t time = 0;           // Unix seconds of the purchase
};

struct PurchaseStoreListener {
    std::function<void(const std::vector<StoreProduct>& products)> onInitialized;
    std::function<void(const std::string& reason)> onInitializeFailed;
    std::function<void(const PurchaseReceipt& receipt)> onPurchased;
    std::function<void(const std::string& productId, const std::string& reason)> onPurchaseFailed;
    std::function<void(bool succeeded)> onRestored;
};

bool IsValidStoreId(std::string_view id);

class PurchaseStoreService {
public:
    PurchaseStoreService();
    virtual ~PurchaseStoreService() = default;
    PurchaseStoreService(const PurchaseStoreService&) = delete;
    PurchaseStoreService& operator=(const PurchaseStoreService&) = delete;

    void SetListener(PurchaseStoreListener listener);
    bool IsInitialized() const;

    virtual void Initialize(const std::vector<std::string>& consumableIds,
                            const std::vector<std::string>& nonConsumableIds) = 0;
    // The products of the last initialisation delivered.
    virtual std::vector<StoreProduct> Products() const = 0;
    // The receipts not yet finished, oldest first.
    virtual std::vector<PurchaseReceipt> UnfinishedReceipts() const = 0;
    virtual bool Purchase(const std::string& productId) = 0;
    virtual void Finish(const std::string& transactionId) = 0;
    virtual void Restore() = 0;

protected:
    // Queue one event for a later frame; it is dropped when this service is
    // gone by then.
    void PostInitialized(std::vector<StoreProduct> products, std::vector<PurchaseReceipt> unfinished);
    void PostInitializeFailed(std::string reason);
    void PostPurchased(PurchaseReceipt receipt);
    void PostPurchaseFailed(std::string productId, std::string reason);
    void PostRestored(bool succeeded);

private:
    struct Shared;
    template <class Event>
    void Post(Event event);

    std::shared_ptr<Shared> shared_;
};

class PurchaseStore {
public:
    // Main thread only.
    static PurchaseStoreService& Get();
    // Installs a form (null: the null form again).
    static void Use(std::unique_ptr<PurchaseStoreService> service);
};

// ---------------------------------------------------------------------------
// The desktop form: a local simulated store that charges nothing.
//
// The catalogue is "store/catalogue.json" in the player's data folder when
// that file exists, else the packaged "Store/StoreCatalogue.json":
//   {"products": [{"id", "title", "description", "price", "priceText", "currency"}]}
// A catalogue that cannot be read or does not parse (or is over 256 KiB)
// fails Initialize with "NoProductsAvailable", as does one that holds none of
// the asked products; an entry with a bad id or fields of the wrong kind is
// logged and left out. Asked ids the catalogue lacks are left out.
//
// Purchase asks the confirmer (the in-game modal; a scripted one in tests).
// While it asks, another Purchase fails with "ExistingPurchasePending"; an
// id that is no product of the store fails with "ProductUnavailable", as
// does a non-consumable already owned. A "buy" answer writes the receipt
// (a transaction id of 16 random bytes from OpenSSL in hexadecimal, the
// product and the time) to "store/receipts.sqlite3" in the data folder
// (OpenDurable: WAL, full synchronisation, an unreadable file moved aside)
// before the receipt is delivered; a write that fails delivers "Unknown".
// "Cancel" delivers "UserCancelled", "fail" the chosen reason. Receipts are
// never deleted: Finish marks them.

class PurchaseConfirmer {
public:
    enum class Answer { Buy, Cancel, Fail };
    struct Decision {
        Answer answer = Answer::Cancel;
        std::string reason;   // for Fail
    };
    virtual ~PurchaseConfirmer() = default;
    // Asks the player about one purchase; decide runs once, now or on a later
    // frame (not at all when the store is gone by then).
    virtual void Ask(const StoreProduct& product, std::function<void(Decision)> decide) = 0;
};

std::unique_ptr<PurchaseStoreService> MakeDesktopPurchaseStore(std::unique_ptr<PurchaseConfirmer> confirmer);

// The in-game modal that asks the player: a dark cover over the whole view
// that takes every tap, and a panel with the product's title and price
// (drawn as they stand), the line "テスト用ストア：実際の請求はありません", the
// buttons 購入 (buy) and キャンセル (cancel), and a picker of the store's
// failure reasons with a button that fails the purchase with the one shown.
// It is drawn on a canvas of its own (object "DesktopPurchase") above every
// game canvas and the placeholder ads, kept across scene loads, and removed
// once answered.
std::unique_ptr<PurchaseConfirmer> MakePurchaseModal();

}  // namespace Engine
