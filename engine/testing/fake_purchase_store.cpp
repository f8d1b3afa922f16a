/*
 * Test doubles for the purchase store and for the confirmer that decides a purchase. The store
 * copies the asked products from its catalogue into offered_, keeps a receipt for each successful
 * purchase until it is finished, and reports outcomes through the base class's Post methods.
 * Scripted failures are used up one by one, in the order they were added. The confirmer takes its
 * next scripted decision at once, or parks the question until Decide is called.
 */
#include "engine/testing/fake_purchase_store.h"

#include <algorithm>

#include "engine/core/time.h"

namespace Engine::Testing {

FakePurchaseStore* FakePurchaseStore::Install() {
    auto fake = std::make_unique<FakePurchaseStore>();
    FakePurchaseStore* handle = fake.get();
    PurchaseStore::Use(std::move(fake));
    return handle;
}

void FakePurchaseStore::Initialize(const std::vector<std::string>& consumableIds,
                                   const std::vector<std::string>& nonConsumableIds) {
    calls.push_back({"Initialize", ""});
    // A scripted failure serves one call and returns before offered_ is cleared, so an earlier
    // offer is kept.
    if (initializeFailure_) {
        PostInitializeFailed(*initializeFailure_);
        initializeFailure_.reset();
        return;
    }
    offered_.clear();
    for (const auto* ids : {&consumableIds, &nonConsumableIds}) {
        for (const auto& id : *ids) {
            auto it = std::find_if(products.begin(), products.end(), [&](const auto& p) { return p.id == id; });
            if (it == products.end()) continue;
            offered_.push_back(*it);
            // The list that named the id decides the flag, whatever the catalogue entry says.
            // Comparing addresses tells the two lists apart even when their contents are equal.
            offered_.back().consumable = ids == &consumableIds;
        }
    }
    if (offered_.empty()) return PostInitializeFailed(std::string(PurchaseFailure::kNoProductsAvailable));
    PostInitialized(offered_, UnfinishedReceipts());
}

std::vector<StoreProduct> FakePurchaseStore::Products() const {
    return IsInitialized() ? offered_ : std::vector<StoreProduct>{};
}

std::vector<PurchaseReceipt> FakePurchaseStore::UnfinishedReceipts() const {
    std::vector<PurchaseReceipt> out;
    for (const auto& held : receipts_)
        if (!held.finished) out.push_back(held.receipt);
    return out;
}

// The result says whether the request was taken, not whether it succeeded: a scripted failure also
// returns true and arrives as an event. Such a failure uses no transaction id, so the first
// successful purchase is still "fake.1".
bool FakePurchaseStore::Purchase(const std::string& productId) {
    calls.push_back({"Purchase", productId});
    if (!IsInitialized()) return false;
    if (!purchaseFailures_.empty()) {
        PostPurchaseFailed(productId, purchaseFailures_.front());
        purchaseFailures_.pop_front();
        return true;
    }
    PurchaseReceipt receipt{"fake." + std::to_string(nextId_++), productId, static_cast<std::int64_t>(Time::UnixNow())};
    // Held as unfinished before the event is posted, so UnfinishedReceipts already lists it when
    // the event arrives.
    receipts_.push_back({receipt, false});
    PostPurchased(std::move(receipt));
    return true;
}

// The receipt is marked, not removed. An unknown id changes no receipt but is still recorded, so
// FinishedIds returns it too.
void FakePurchaseStore::Finish(const std::string& transactionId) {
    calls.push_back({"Finish", transactionId});
    for (auto& held : receipts_)
        if (held.receipt.transactionId == transactionId) held.finished = true;
}

void FakePurchaseStore::Restore() {
    calls.push_back({"Restore", ""});
    PostRestored(IsInitialized());
}

std::vector<std::string> FakePurchaseStore::FinishedIds() const {
    std::vector<std::string> out;
    for (const auto& call : calls)
        if (call.name == "Finish") out.push_back(call.argument);
    return out;
}

int FakePurchaseStore::CallCount(const std::string& name) const {
    return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const Call& c) { return c.name == name; }));
}

std::unique_ptr<ScriptedConfirmer> ScriptedConfirmer::Make(ScriptedConfirmer** handle) {
    auto confirmer = std::make_unique<ScriptedConfirmer>();
    if (handle) *handle = confirmer.get();
    return confirmer;
}

void ScriptedConfirmer::Ask(const StoreProduct& product, std::function<void(Decision)> decide) {
    asked.push_back(product.id);
    if (script_.empty()) {
        waiting_ = std::move(decide);
        return;
    }
    const Decision next = script_.front();
    // Taken off the script before decide runs, so a callback that asks again gets the following
    // decision.
    script_.pop_front();
    decide(next);
}

bool ScriptedConfirmer::Decide(Answer answer, std::string reason) {
    if (!waiting_) return false;
    // Moved out first, so a question asked from inside the callback can wait in its turn.
    auto decide = std::move(waiting_);
    waiting_ = nullptr;
    decide({answer, std::move(reason)});
    return true;
}

}  // namespace Engine::Testing
