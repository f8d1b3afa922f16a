// The desktop review flow: a modal card that asks whether the player enjoys
// the game, and opens the store page on request.
#include <charconv>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/platform/internal/overlay_ui.h"
#include "engine/platform/review.h"
#include "engine/prefs/prefs.h"

namespace Engine {
namespace {

using namespace Detail::Overlay;

constexpr int kSortingOrder = 30300;   // above the placeholder ads, the store's confirmation and the platform dialogs
constexpr const char* kLastShownKey = "Engine.DesktopReview.LastShown";
// 86400 seconds.
constexpr std::int64_t kQuietSeconds = 24 * 60 * 60;

constexpr Color kStar{0.96f, 0.72f, 0.18f, 1};

// The pointers refer to string literals, which last for the whole run, so a copy of the struct
// stays valid.
struct CardTexts {
    const char* question;
    const char* rate;
    const char* later;
};

CardTexts Texts() {
    if (Application::Language() == SystemLanguage::Japanese) return {"このゲームを楽しんでいますか？", "評価する", "あとで"};
    return {"Are you enjoying this game?", "Rate it", "Later"};
}

std::int64_t Now() { return static_cast<std::int64_t>(Time::UnixNow()); }

// The card and the launch waiting for it; the card's buttons hold it weakly.
class ReviewCard final : public std::enable_shared_from_this<ReviewCard> {
public:
    explicit ReviewCard(std::string storeUrl) : storeUrl_(std::move(storeUrl)) {}
    ~ReviewCard() {
        // The filter's weak pointer would already do nothing after this, but the entry itself
        // would stay registered.
        if (filter_) InputFeed::RemoveFilter(filter_);
        Remove();
    }

    // Every path hands its result to Answer, so the callback runs later and not inside this call.
    // The time of showing is checked last, after the info and a card that is still up.
    void Launch(const ReviewInfo& info, std::function<void(ReviewError)> onLaunched) {
        if (!info.Valid()) return Answer(std::move(onLaunched), ReviewError::InvalidInfo);
        if (root_) return Answer(std::move(onLaunched), ReviewError::Busy);
        if (ShownRecently()) {
            Log::Info("Review: a card was shown less than 24 hours ago; none now");
            // The same result as for a closed card, so the caller cannot tell from it whether a
            // card was shown.
            return Answer(std::move(onLaunched), ReviewError::None);
        }
        // Stored and flushed before the card is built, so quitting with the card still open also
        // starts the quiet period.
        Prefs::Store().SetString(kLastShownKey, std::to_string(Now()));
        Prefs::Store().Flush();
        onClosed_ = std::move(onLaunched);   // one left by a world reset is dropped
        // Added at the first card and kept for later ones; between cards Filter returns at once.
        // It cannot be done in the constructor, where weak_from_this is still empty.
        if (!filter_)
            filter_ = InputFeed::AddFilter([weak = weak_from_this()](InputSnapshot& input) {
                if (auto self = weak.lock()) self->Filter(input);
            });
        Build();
    }

private:
    static void Answer(std::function<void(ReviewError)> done, ReviewError error) {
        // An empty callback is allowed and posts nothing.
        if (done) MainThread::Post([done = std::move(done), error] { done(error); });
    }

    static bool ShownRecently() {
        const std::string text = Prefs::Store().GetString(kLastShownKey);
        std::int64_t last = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), last);
        // The whole text must be a number: an empty value or one like "12x" counts as no earlier
        // card.
        if (ec != std::errc() || end != text.data() + text.size()) return false;
        const std::int64_t now = Now();
        // With last = 1000000, a now of 1086399 is 86399 seconds later and still recent, while
        // 1086400 is not. A time in the future, left by a clock that was set back, does not hold
        // the card up.
        return last <= now && now - last < kQuietSeconds;
    }

    void Build() {
        const CardTexts texts = Texts();
        // Half the width is 144. The buttons, 120 wide and centred at -68 and 68, span -128 to -8
        // and 8 to 128, which leaves 16 units between them and at each side.
        const Modal modal = NewModal("DesktopReview", kSortingOrder, {288, 168});
        root_ = modal.root;
        RectTransform* panel = modal.panel;
        Label(Placed("Stars", panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 52}, {240, 30}), "★★★★★", 24, kStar);
        Label(Placed("Question", panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 14}, {256, 26}), texts.question, 16, kModalInk);
        const std::weak_ptr<ReviewCard> weak = weak_from_this();
        CentredButton("Rate", panel, {-68, -46}, {120, 40}, texts.rate, 16, kGoAhead, kButtonInk, [weak] {
            if (auto self = weak.lock()) self->Close(true);
        });
        CentredButton("Later", panel, {68, -46}, {120, 40}, texts.later, 16, kStepBack, kButtonInk, [weak] {
            if (auto self = weak.lock()) self->Close(false);
        });
    }

    // At every frame's input step: while the card is up the keys are its
    // own, and Escape (the back key) answers "later".
    void Filter(InputSnapshot& input) {
        if (!root_) return;
        // Read before keysDown is cleared below. Only the key and text fields are emptied; the
        // rest of the snapshot passes on unchanged.
        const bool escape = input.keysDown.count(KeyCode::Escape) > 0;
        input.keysDown.clear();
        input.keysHeld.clear();
        input.keysUp.clear();
        input.keysRepeated.clear();
        input.text.clear();
        input.composition.clear();
        if (escape) Close(false);
    }

    // Both buttons and Escape end here and report None, so the caller does not learn which was
    // chosen.
    void Close(bool rate) {
        if (rate) OpenStorePage();
        // Emptied before the answer is posted, so that one launch is answered once and the member
        // is free for the next.
        auto done = std::move(onClosed_);
        onClosed_ = nullptr;
        Remove();
        Answer(std::move(done), ReviewError::None);
    }

    // Only an https page: the address comes from the settings.
    void OpenStorePage() const {
        if (storeUrl_.rfind("https://", 0) != 0) {
            Log::Warning("Review: the store page is not an https address; nothing is opened");
            return;
        }
        if (!Application::OpenURL(storeUrl_)) Log::Warning("Review: the store page could not be opened");
    }

    void Remove() {
        // Also reached from the destructor, when the world may already be gone. The waiting
        // callback is not touched here; Close answers it.
        if (GameObject* go = root_.Get(); go && World::Exists()) Engine::Destroy(go);
        root_.Reset();
    }

    std::string storeUrl_;
    std::function<void(ReviewError)> onClosed_;
    Ref<GameObject> root_;
    // 0 means that no filter is registered.
    int filter_ = 0;
};

class DesktopReview final : public ReviewService {
public:
    explicit DesktopReview(std::string storeUrl) : card_(std::make_shared<ReviewCard>(std::move(storeUrl))) {}
    void Launch(const ReviewInfo& info, std::function<void(ReviewError)> onLaunched) override {
        card_->Launch(info, std::move(onLaunched));
    }

private:
    // Shared so that the card's weak_from_this works; the filter and buttons hold only weak
    // pointers, so the card goes when this service does.
    std::shared_ptr<ReviewCard> card_;
};

}  // namespace

std::unique_ptr<ReviewService> MakeDesktopReview(std::string storeUrl) {
    return std::make_unique<DesktopReview>(std::move(storeUrl));
}

}  // namespace Engine
