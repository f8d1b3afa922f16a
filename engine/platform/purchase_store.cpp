/*
 * Carries a store's results to the game as events on the main-thread queue. A concrete store calls
 * the Post functions, which wrap each result in a closure, and that closure looks up the listener
 * and the initialised flag in Shared only when it runs. The null store at the end stands in while
 * no other is installed.
 */
#include "engine/platform/purchase_store.h"

#include "engine/core/main_thread.h"

namespace Engine {

// The list is kept by hand: a new reason constant must be added here too.
std::vector<std::string_view> PurchaseFailure::All() {
    return {kPurchasingUnavailable, kNoProductsAvailable, kAppNotKnown,   kExistingPurchasePending, kProductUnavailable,
            kSignatureInvalid,      kUserCancelled,       kPaymentDeclined, kUnknown};
}

bool IsValidStoreId(std::string_view id) {
    if (id.empty() || id.size() > 64) return false;
    // Explicit ranges keep the check independent of the locale and refuse the bytes of non-ASCII
    // characters.
    for (const char c : id) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                        c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

// What posted events reach: the current listener and the initialised flag.
struct PurchaseStoreService::Shared {
    PurchaseStoreListener listener;
    bool initialized = false;
};

PurchaseStoreService::PurchaseStoreService() : shared_(std::make_shared<Shared>()) {}

void PurchaseStoreService::SetListener(PurchaseStoreListener listener) { shared_->listener = std::move(listener); }

bool PurchaseStoreService::IsInitialized() const { return shared_->initialized; }

template <class Event>
void PurchaseStoreService::Post(Event event) {
    // The closure holds only a weak pointer, so queued events don't keep a destroyed service's
    // state alive; they find it expired and do nothing. While an event runs, the locked pointer
    // keeps Shared in existence, even if the handler replaces the service.
    MainThread::Post([weak = std::weak_ptr<Shared>(shared_), event = std::move(event)] {
        if (auto shared = weak.lock()) event(*shared);
    });
}

// Each event calls a copy of the listener's function, so a listener that
// replaces itself meanwhile is safe.
void PurchaseStoreService::PostInitialized(std::vector<StoreProduct> products, std::vector<PurchaseReceipt> unfinished) {
    Post([products = std::move(products)](Shared& s) {
        // Set before the callback, so a handler that checks IsInitialized already sees true.
        s.initialized = true;
        if (auto f = s.listener.onInitialized) f(products);
    });
    // Queued behind the initialised event, so the listener learns the products before it hears of
    // old receipts.
    for (auto& receipt : unfinished) PostPurchased(std::move(receipt));
}

void PurchaseStoreService::PostInitializeFailed(std::string reason) {
    Post([reason = std::move(reason)](Shared& s) {
        // A failed attempt also clears the flag left by an earlier success.
        s.initialized = false;
        if (auto f = s.listener.onInitializeFailed) f(reason);
    });
}

void PurchaseStoreService::PostPurchased(PurchaseReceipt receipt) {
    Post([receipt = std::move(receipt)](Shared& s) {
        if (auto f = s.listener.onPurchased) f(receipt);
    });
}

void PurchaseStoreService::PostPurchaseFailed(std::string productId, std::string reason) {
    Post([productId = std::move(productId), reason = std::move(reason)](Shared& s) {
        if (auto f = s.listener.onPurchaseFailed) f(productId, reason);
    });
}

void PurchaseStoreService::PostRestored(bool succeeded) {
    Post([succeeded](Shared& s) {
        if (auto f = s.listener.onRestored) f(succeeded);
    });
}

namespace {

// No store on this platform.
class NullPurchaseStore final : public PurchaseStoreService {
public:
    void Initialize(const std::vector<std::string>&, const std::vector<std::string>&) override {
        PostInitializeFailed(std::string(PurchaseFailure::kPurchasingUnavailable));
    }
    std::vector<StoreProduct> Products() const override { return {}; }
    std::vector<PurchaseReceipt> UnfinishedReceipts() const override { return {}; }
    // This form is never initialised, so a purchase is refused by the return value alone, with no
    // event.
    bool Purchase(const std::string&) override { return false; }
    void Finish(const std::string&) override {}
    void Restore() override { PostRestored(false); }
};

std::unique_ptr<PurchaseStoreService>& Installed() {
    static std::unique_ptr<PurchaseStoreService> service;
    return service;
}

}  // namespace

PurchaseStoreService& PurchaseStore::Get() {
    auto& service = Installed();
    if (!service) service = std::make_unique<NullPurchaseStore>();
    return *service;
}

// The previous service is destroyed here, so references from an earlier Get must not be used
// afterwards. Null leaves the slot empty until the next Get fills it.
void PurchaseStore::Use(std::unique_ptr<PurchaseStoreService> service) { Installed() = std::move(service); }

}  // namespace Engine
