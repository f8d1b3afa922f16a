#pragma once
// Purchase-store forms for tests.
//
// FakePurchaseStore is scriptable: the products it knows, the outcome of the
// next Initialize and of the next purchases (a receipt unless told
// otherwise), receipts injected as if left by an earlier run, and a record of
// every call. Its events arrive on a later frame, like every form's.
//
//   auto* store = Engine::Testing::FakePurchaseStore::Install();
//   store->products = {{"com.example.item0"}};
//   store->FailNextPurchase("UserCancelled");
//
// ScriptedConfirmer stands in for the desktop form's modal: each question
// takes the next scripted decision; without one it waits until Decide.

#include <deque>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/purchase_store.h"

namespace Engine::Testing {

class FakePurchaseStore final : public PurchaseStoreService {
public:
    struct Call {
        std::string name;   // "Initialize", "Purchase", "Finish", "Restore"
        std::string argument;
    };

    // Installs a new fake (owned by Engine::PurchaseStore) and returns it.
    static FakePurchaseStore* Install();

    void Initialize(const std::vector<std::string>& consumableIds,
                    const std::vector<std::string>& nonConsumableIds) override;
    std::vector<StoreProduct> Products() const override;
    std::vector<PurchaseReceipt> UnfinishedReceipts() const override;
    bool Purchase(const std::string& productId) override;
    void Finish(const std::string& transactionId) override;
    void Restore() override;

    // ---- Script -------------------------------------------------------------
    // The catalogue; Initialize offers the asked ids it holds.
    std::vector<StoreProduct> products;
    void FailNextInitialize(std::string reason) { initializeFailure_ = std::move(reason); }
    void FailNextPurchase(std::string reason) { purchaseFailures_.push_back(std::move(reason)); }
    // An unfinished receipt, as a crash after a purchase would leave it.
    void InjectReceipt(PurchaseReceipt receipt) { receipts_.push_back({std::move(receipt), false}); }

    // ---- Record -------------------------------------------------------------
    std::vector<Call> calls;
    std::vector<std::string> FinishedIds() const;
    int CallCount(const std::string& name) const;

private:
    struct Held {
        PurchaseReceipt receipt;
        bool finished;
    };
    std::optional<std::string> initializeFailure_;
    std::deque<std::string> purchaseFailures_;
    std::vector<Held> receipts_;
    std::vector<StoreProduct> offered_;
    int nextId_ = 1;
};

class ScriptedConfirmer final : public PurchaseConfirmer {
public:
    // The confirmer handed to the store, and a handle the test keeps (the
    // store owns the confirmer; the handle stays valid while the store lives).
    static std::unique_ptr<ScriptedConfirmer> Make(ScriptedConfirmer** handle);

    void Ask(const StoreProduct& product, std::function<void(Decision)> decide) override;

    void Then(Answer answer, std::string reason = {}) { script_.push_back({answer, std::move(reason)}); }
    // Answers the question that is waiting; false when none is.
    bool Decide(Answer answer, std::string reason = {});
    bool Waiting() const { return static_cast<bool>(waiting_); }

    std::vector<std::string> asked;   // product ids, in order

private:
    std::deque<Decision> script_;
    std::function<void(Decision)> waiting_;
};

}  // namespace Engine::Testing
