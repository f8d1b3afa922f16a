// The desktop store's confirmation: an in-game modal above everything.
#include <memory>

#include "engine/core/engine.h"
#include "engine/platform/internal/overlay_ui.h"
#include "engine/platform/purchase_store.h"

namespace Engine {
namespace {

using namespace Detail::Overlay;

constexpr int kSortingOrder = 30100;   // above the placeholder ads
constexpr const char* kNotice = "テスト用ストア：実際の請求はありません";

constexpr Color kInk = kModalInk;
constexpr Color kNoticeInk{0.72f, 0.20f, 0.18f, 1};
constexpr Color kBuy = kGoAhead;
constexpr Color kCancel = kStepBack;
constexpr Color kPicker{0.90f, 0.91f, 0.93f, 1};
constexpr Color kFail{0.84f, 0.38f, 0.33f, 1};

// Must be owned by a shared_ptr: the buttons reach this object through weak_from_this, which gives
// an empty pointer otherwise, and every tap would then be ignored.
class PurchaseModalState : public std::enable_shared_from_this<PurchaseModalState> {
public:
    ~PurchaseModalState() { Remove(); }

    // A callback still held from an earlier Open is replaced here without being called.
    void Open(const StoreProduct& product, std::function<void(PurchaseConfirmer::Decision)> decide) {
        Remove();
        decide_ = std::move(decide);
        // Set before Build, whose last step shows reasons_[0]. Step and ShowReason index the list
        // unchecked, so it must hold at least one reason.
        reasons_ = PurchaseFailure::All();
        reason_ = 0;
        Build(product);
    }

private:
    void Build(const StoreProduct& product) {
        // Positions are offsets from the panel's centre. With a height of 252 the edges lie at 126
        // and -126: the title's top is at 96 + 13 = 109 and the Fail button's bottom at -98 - 16 =
        // -114.
        const Modal modal = NewModal("DesktopPurchase", kSortingOrder, {288, 252});
        root_ = modal.root;
        RectTransform* panel = modal.panel;
        Label(Placed("Title", panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 96}, {264, 26}), product.title, 17, kInk);
        Label(Placed("Price", panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 66}, {264, 28}), product.priceText, 22, kInk);
        Label(Placed("Notice", panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 38}, {264, 18}), kNotice, 11, kNoticeInk);

        MakeButton("Buy", panel, {-66, 2}, {118, 40}, "購入", 16, kBuy,
                   [](PurchaseModalState& s) { s.Answer({PurchaseConfirmer::Answer::Buy, {}}); });
        MakeButton("Cancel", panel, {66, 2}, {118, 40}, "キャンセル", 16, kCancel,
                   [](PurchaseModalState& s) { s.Answer({PurchaseConfirmer::Answer::Cancel, {}}); });

        Fill(Placed("Rule", panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -32}, {252, 1}), kCancel, false);
        MakeButton("Previous", panel, {-112, -60}, {32, 28}, "◀", 12, kPicker, [](PurchaseModalState& s) { s.Step(-1); }, kInk);
        RectTransform* reason = Placed("Reason", panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -60}, {180, 28});
        Fill(reason, kPicker, false);
        reasonLabel_ = Label(Stretched("Label", reason), "", 12, kInk);
        MakeButton("Next", panel, {112, -60}, {32, 28}, "▶", 12, kPicker, [](PurchaseModalState& s) { s.Step(1); }, kInk);
        // The reason is looked up when the button is tapped, so it is the one the picker shows at
        // that moment.
        MakeButton("Fail", panel, {0, -98}, {200, 32}, "この理由で失敗させる", 13, kFail, [](PurchaseModalState& s) {
            s.Answer({PurchaseConfirmer::Answer::Fail, std::string(s.reasons_[s.reason_])});
        });
        ShowReason();
    }

    template <class OnClick>
    void MakeButton(const char* name, RectTransform* parent, Vector2 position, Vector2 size, const char* text,
                    int fontSize, Color fill, OnClick onClick, Color ink = kButtonInk) {
        // The locked pointer keeps the state alive through the whole click, even if the answer's
        // callback lets go of the modal's owner.
        CentredButton(name, parent, position, size, text, fontSize, fill, ink, [weak = weak_from_this(), onClick] {
            if (auto self = weak.lock()) onClick(*self);
        });
    }

    void Step(int by) {
        const int n = static_cast<int>(reasons_.size());
        // n is added before the remainder because % keeps a negative sign. With n = 5, stepping
        // back from 0 gives (0 - 1 + 5) % 5 = 4, and stepping on from 4 gives 10 % 5 = 0.
        reason_ = static_cast<std::size_t>((static_cast<int>(reason_) + by + n) % n);
        ShowReason();
    }

    void ShowReason() {
        if (Text* label = reasonLabel_.Get()) label->SetText(std::string(reasons_[reason_]));
    }

    // Removes the modal first: the answer may open the next one.
    void Answer(PurchaseConfirmer::Decision decision) {
        // Taken into a local because the callback may call Open, which fills decide_ again. A
        // second tap finds decide_ empty and calls nothing.
        auto decide = std::move(decide_);
        decide_ = nullptr;
        Remove();
        if (decide) decide(std::move(decision));
    }

    void Remove() {
        // The destructor also comes here, possibly after the world has gone, so the object is
        // destroyed only while a world exists.
        if (GameObject* go = root_.Get(); go && World::Exists()) Engine::Destroy(go);
        root_.Reset();
        reasonLabel_.Reset();
    }

    std::function<void(PurchaseConfirmer::Decision)> decide_;
    // Views do not own their characters, so the chosen reason is copied into a string before it
    // leaves in a Decision.
    std::vector<std::string_view> reasons_;
    std::size_t reason_ = 0;
    Ref<GameObject> root_;
    Ref<Text> reasonLabel_;
};

class PurchaseModal final : public PurchaseConfirmer {
public:
    void Ask(const StoreProduct& product, std::function<void(Decision)> decide) override {
        state_->Open(product, std::move(decide));
    }

private:
    std::shared_ptr<PurchaseModalState> state_ = std::make_shared<PurchaseModalState>();
};

}  // namespace

std::unique_ptr<PurchaseConfirmer> MakePurchaseModal() { return std::make_unique<PurchaseModal>(); }

}  // namespace Engine
