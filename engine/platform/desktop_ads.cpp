// The desktop ads form: placeholder banners and full-screen covers on a
// canvas of its own, above every game canvas.
#include <cmath>
#include <fmt/format.h>
#include <map>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/settings.h"
#include "engine/platform/ads.h"
#include "engine/platform/internal/overlay_ui.h"
#include "engine/ui/ui.h"

namespace Engine {

namespace {

using namespace Detail::Overlay;

constexpr float kLoadSeconds = 0.5f;
constexpr float kInterstitialSeconds = 5.0f;
constexpr float kRewardSeconds = 10.0f;
constexpr float kTimeSlack = 1e-3f;   // frame times summed as floats fall a little short
constexpr int kSortingOrder = 30000;
constexpr const char* kAdLabel = "広告 (デスクトップ)";

constexpr Color kBannerBorder{0.60f, 0.64f, 0.71f, 1};
constexpr Color kBannerFill{0.93f, 0.945f, 0.965f, 1};
constexpr Color kBannerInk{0.23f, 0.26f, 0.33f, 1};
constexpr Color kCover{0.04f, 0.05f, 0.07f, 0.9f};
constexpr Color kCoverInk{0.96f, 0.96f, 0.96f, 1};
constexpr Color kCloseFill{0.96f, 0.96f, 0.96f, 0.95f};

enum class Kind { Banner, Interstitial, Rewarded };

struct DesktopAd {
    Kind kind = Kind::Banner;
    AdSize size;
    BannerPosition position = BannerPosition::Bottom;
    AdListener listener;
    // Load sets this to kLoadSeconds and FinishLoad puts it back to -1, whichever way the load
    // ends.
    float loadLeft = -1;        // seconds until the load ends; < 0: not loading
    bool loaded = false;
    bool shown = false;         // banners: Show came after the last Hide
    bool covering = false;      // interstitials and rewarded ads: the cover is up
    float coverLeft = 0;        // seconds of the countdown left
    bool rewardEarned = false;
    // Empty while nothing is drawn, which is how Refresh knows to build. The two references below
    // are filled by BuildCover alone and stay empty for banners.
    Ref<GameObject> view;
    Ref<Text> countdown;
    Ref<GameObject> closeButton;
};

class DesktopAdsState;

// Steps the loads and countdowns once a frame, in real time.
class DesktopAdsDriver final : public Component {
    ENGINE_COMPONENT(DesktopAdsDriver, "Engine.DesktopAdsDriver")

public:
    // Weak, because the state outlives no one on the driver's account: once the service drops the
    // state, Update does nothing.
    std::weak_ptr<DesktopAdsState> state;

protected:
    void Update() override;
};

class DesktopAdsState : public std::enable_shared_from_this<DesktopAdsState> {
public:
    // The world may already be gone at shutdown, and its objects with it, so the root is destroyed
    // only while a world exists. The call is qualified because the member Destroy(AdId) hides the
    // engine's function.
    ~DesktopAdsState() {
        if (GameObject* go = root_.Get(); go && World::Exists()) Engine::Destroy(go);
    }

    AdId Add(AdId id, DesktopAd ad) {
        ads_.emplace(id, std::move(ad));
        EnsureRoot();
        return id;
    }

    // The pointer goes into a std::map node, so it survives adding or erasing other ads and
    // dangles only once this id is erased.
    DesktopAd* Find(AdId id) {
        auto it = ads_.find(id);
        return it == ads_.end() ? nullptr : &it->second;
    }

    // Calling this again during a load restarts the half second, so the two calls end in a single
    // Loaded or FailedToLoad event. An unknown id is ignored.
    void Load(AdId id) {
        DesktopAd* ad = Find(id);
        if (!ad) return;
        EnsureRoot();
        ad->loadLeft = kLoadSeconds;
    }

    void Show(AdId id) {
        DesktopAd* ad = Find(id);
        if (!ad) return;
        EnsureRoot();
        // A banner may be shown before it has loaded: the wish is remembered here, and the Refresh
        // in FinishLoad draws it when the load ends.
        if (ad->kind == Kind::Banner) {
            ad->shown = true;
            Refresh(*ad, id);
            return;
        }
        if (!ad->loaded || ad->covering) {
            Raise(id, AdEventType::FailedToShow, "the ad is not loaded");
            return;
        }
        // Showing uses up the load, so an interstitial or rewarded ad needs a new Load before each
        // further Show. From here on, covering alone keeps the view up.
        ad->loaded = false;
        ad->covering = true;
        ad->rewardEarned = false;
        ad->coverLeft = ad->kind == Kind::Interstitial ? kInterstitialSeconds : kRewardSeconds;
        Refresh(*ad, id);
        Raise(id, AdEventType::Opened);
    }

    // The banner stays loaded, so a later Show draws it again without another Load.
    void Hide(AdId id) {
        DesktopAd* ad = Find(id);
        if (!ad || ad->kind != Kind::Banner) return;
        ad->shown = false;
        Refresh(*ad, id);
    }

    void Destroy(AdId id) {
        DesktopAd* ad = Find(id);
        if (!ad) return;
        // The view has to go before the entry, since the entry holds the reference through which
        // it is found. Events still queued for this id are dropped by Raise when it no longer
        // finds the ad.
        DropView(*ad);
        ads_.erase(id);
    }

    void Step(float unscaledDelta) {
        EnsureRoot();
        if (Canvas* canvas = canvas_.Get()) canvas->SetScaleFactor(ViewScale());
        // Walks a copy of the ids and looks each one up again, so no map iterator is held while
        // loads finish and views are rebuilt.
        std::vector<AdId> ids;
        for (const auto& [id, ad] : ads_) ids.push_back(id);
        for (AdId id : ids) {
            DesktopAd* ad = Find(id);
            if (ad && ad->loadLeft >= 0) {
                // With frames of 0.1 s a load goes 0.5, 0.4, 0.3, 0.2, 0.1 and ends on the fifth
                // frame, even if rounding leaves a tiny remainder above zero.
                ad->loadLeft -= unscaledDelta;
                if (ad->loadLeft <= kTimeSlack) FinishLoad(*ad, id);
            }
            // Once the countdown reaches zero this condition stays false until the next Show, so
            // the end is handled once per cover. For an interstitial no event is raised at that
            // point; UpdateCover just reveals the close button.
            if (ad && ad->covering && ad->coverLeft > 0) {
                ad->coverLeft -= unscaledDelta;
                if (ad->coverLeft <= kTimeSlack) {
                    ad->coverLeft = 0;
                    if (ad->kind == Kind::Rewarded && !ad->rewardEarned) {
                        ad->rewardEarned = true;
                        Raise(id, AdEventType::RewardEarned);
                    }
                }
                UpdateCover(*ad);
            }
        }
    }

private:
    void FinishLoad(DesktopAd& ad, AdId id) {
        ad.loadLeft = -1;
        // Read at the end of each load, so a changed setting applies to the next load that
        // finishes. With "0" the ad is not marked loaded and the listener gets FailedToLoad.
        if (Settings::Get("DesktopAdFill", "1") == "0") {
            Raise(id, AdEventType::FailedToLoad, "no fill");
            return;
        }
        ad.loaded = true;
        Refresh(ad, id);
        Raise(id, AdEventType::Loaded);
    }

    void Close(AdId id) {
        DesktopAd* ad = Find(id);
        // The covering check makes a second click harmless: the first one clears the flag, so
        // Closed is raised once per cover.
        if (!ad || !ad->covering) return;
        ad->covering = false;
        Refresh(*ad, id);
        Raise(id, AdEventType::Closed);
    }

    // Delivered on a later frame, and only while the ad still exists.
    void Raise(AdId id, AdEventType type, std::string message = {}) {
        // Carries the id rather than a pointer, because the ad may be destroyed before the post
        // runs, and a weak reference so that queued events do not keep the state alive.
        MainThread::Post([weak = weak_from_this(), id, type, message = std::move(message)] {
            auto self = weak.lock();
            if (!self) return;
            DesktopAd* ad = self->Find(id);
            if (!ad || !ad->listener) return;
            const AdListener listener = ad->listener;   // the listener may destroy the ad
            listener({id, type, message});
        });
    }

    // Add, Load and Show call this as well as Step, because the driver that runs Step sits on the
    // root and disappears with it; without a new root no load or countdown would advance.
    void EnsureRoot() {
        if (root_) return;
        GameObject* go = NewRoot("DesktopAds", kSortingOrder);
        Canvas* canvas = go->GetComponent<Canvas>();
        // weak_from_this needs the state to be owned by a shared_ptr already, which is why
        // DesktopAds creates it with make_shared.
        go->AddComponent<DesktopAdsDriver>()->state = weak_from_this();
        root_ = go;
        canvas_ = canvas;
        // Covers above banners, whatever the order they come in.
        banners_ = Stretched("Banners", go->GetTransform());
        covers_ = Stretched("Covers", go->GetTransform());
        // After a world reset the views are gone with the old canvas.
        for (auto& [id, ad] : ads_) {
            // Clearing the reference makes Refresh build anew, under the banner and cover layers
            // set just above. The countdown lives in the ad and not in the view, so a redrawn
            // cover goes on from where it was.
            ad.view.Reset();
            Refresh(ad, id);
        }
    }

    // Brings the view in line with the ad's flags, so callers change the flags first and then call
    // this. Repeated calls are harmless: an existing view is kept and only its countdown is
    // updated.
    void Refresh(DesktopAd& ad, AdId id) {
        const bool visible = ad.kind == Kind::Banner ? ad.loaded && ad.shown : ad.covering;
        if (!visible) {
            DropView(ad);
            return;
        }
        if (!ad.view) ad.kind == Kind::Banner ? BuildBanner(ad) : BuildCover(ad, id);
        UpdateCover(ad);
    }

    void DropView(DesktopAd& ad) {
        if (GameObject* go = ad.view.Get()) Engine::Destroy(go);
        ad.view.Reset();
        ad.countdown.Reset();
        ad.closeButton.Reset();
    }

    void BuildBanner(DesktopAd& ad) {
        const Vector2 size{static_cast<float>(ad.size.width), static_cast<float>(ad.size.height)};
        // A bottom banner is anchored to the middle of the lower edge; any other position is drawn
        // in the centre of the view, with its size written under the label.
        const bool bottom = ad.position == BannerPosition::Bottom;
        RectTransform* rect = bottom ? Placed("Banner", banners_.Get(), {0.5f, 0}, {0.5f, 0}, {0, 0}, size)
                                     : Placed("BigBanner", banners_.Get(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
        Fill(rect, kBannerBorder, true);   // a tap on the ad does nothing, and nothing under it
        RectTransform* inner = Stretched("Fill", rect, bottom ? 0.5f : 1.0f);
        Fill(inner, kBannerFill, false);
        if (bottom) {
            Label(Stretched("Label", inner), kAdLabel, 16, kBannerInk);
        } else {
            Label(Placed("Label", inner, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 12}, {size.x, 30}), kAdLabel, 20, kBannerInk);
            Label(Placed("Size", inner, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -18}, {size.x, 20}),
                  fmt::format("{} × {}", ad.size.width, ad.size.height), 13, kBannerBorder);
        }
        ad.view = rect->GetGameObject();
    }

    void BuildCover(DesktopAd& ad, AdId id) {
        RectTransform* rect = Stretched(ad.kind == Kind::Interstitial ? "Interstitial" : "Rewarded", covers_.Get());
        Fill(rect, kCover, true);   // takes every tap
        Label(Placed("Label", rect, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 90}, {300, 30}), kAdLabel, 18, kCoverInk);
        // An interstitial shows a bare number, so it can be large; a rewarded ad shows a whole
        // sentence that has to fit the same 300-unit width.
        const int countdownSize = ad.kind == Kind::Interstitial ? 48 : 22;
        // Created empty: Refresh calls UpdateCover right after building, which sets the text and
        // decides whether the close button is active.
        ad.countdown = Label(Placed("Countdown", rect, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 70}), "", countdownSize, kCoverInk);

        RectTransform* close = Placed("Close", rect, {1, 1}, {1, 1}, {-10, -10}, {36, 36});
        auto* plate = Fill(close, kCloseFill, true);
        auto* button = close->GetGameObject()->AddComponent<Button>();
        button->SetTargetGraphic(plate);
        // Holding the id and a weak reference means a click that arrives after the ad or the
        // service is gone finds nothing to close.
        button->onClick.AddListener([weak = weak_from_this(), id] {
            if (auto self = weak.lock()) self->Close(id);
        });
        Label(Stretched("Label", close), "×", 26, kBannerInk);
        ad.closeButton = close->GetGameObject();
        ad.view = rect->GetGameObject();
    }

    // The countdown text and the close button of a cover.
    static void UpdateCover(DesktopAd& ad) {
        if (ad.kind == Kind::Banner || !ad.view) return;
        // Rounds up so that the last second still reads 1. The slack hides float residue: 4.0005
        // becomes 3.9995 and shows 4, where a plain ceil would show 5. At 0 the result is 0, the
        // finished state.
        const int secondsLeft = static_cast<int>(std::ceil(ad.coverLeft - kTimeSlack));
        std::string text;
        if (ad.kind == Kind::Interstitial)
            text = secondsLeft > 0 ? std::to_string(secondsLeft) : "";
        else
            text = secondsLeft > 0 ? fmt::format("報酬まで {} 秒", secondsLeft) : "報酬を獲得しました";
        // Step comes here every frame, but the text changes about once a second, so it is set only
        // when it differs.
        if (Text* countdown = ad.countdown.Get(); countdown && countdown->GetText() != text) countdown->SetText(text);
        // A rewarded ad can be closed at any time. Closing it early clears covering, so Step stops
        // the countdown and RewardEarned is not raised. An interstitial has to run down first.
        if (GameObject* close = ad.closeButton.Get())
            close->SetActive(ad.kind == Kind::Rewarded || secondsLeft <= 0);
    }

    std::map<AdId, DesktopAd> ads_;
    Ref<GameObject> root_;
    Ref<Canvas> canvas_;
    Ref<RectTransform> banners_;
    Ref<RectTransform> covers_;
};

void DesktopAdsDriver::Update() {
    if (auto s = state.lock()) s->Step(Time::UnscaledDeltaTime());
}

// Holds the lasting strong reference to the state. The driver, the button callbacks and the queued
// events hold weak ones, so destroying the service removes the views and silences whatever is
// still pending.
class DesktopAds final : public AdsService {
public:
    DesktopAds() : state_(std::make_shared<DesktopAdsState>()) {}

    void Initialize(std::function<void(const std::vector<AdapterStatus>&)> onInitialized) override {
        if (onInitialized)
            MainThread::Post([onInitialized] { onInitialized({{"DesktopPlaceholder", true, "placeholder ads drawn by the game"}}); });
    }
    float ScaleFactor() const override { return ViewScale(); }
    Rect SafeArea() const override { return {0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())}; }

    // The unit name is ignored. Creating an ad only registers it; nothing is drawn until both Load
    // and Show have been called.
    AdId CreateBanner(const std::string&, AdSize size, BannerPosition position, AdListener listener) override {
        DesktopAd ad;
        ad.kind = Kind::Banner;
        ad.size = size;
        ad.position = position;
        ad.listener = std::move(listener);
        return state_->Add(NewAdId(), std::move(ad));
    }
    AdId CreateInterstitial(const std::string&, AdListener listener) override { return Make(Kind::Interstitial, std::move(listener)); }
    AdId CreateRewarded(const std::string&, AdListener listener) override { return Make(Kind::Rewarded, std::move(listener)); }
    void Load(AdId ad) override { state_->Load(ad); }
    bool IsLoaded(AdId id) const override {
        const DesktopAd* ad = state_->Find(id);
        return ad && ad->loaded;
    }
    void Show(AdId ad) override { state_->Show(ad); }
    void Hide(AdId ad) override { state_->Hide(ad); }
    void Destroy(AdId ad) override { state_->Destroy(ad); }

private:
    AdId Make(Kind kind, AdListener listener) {
        DesktopAd ad;
        ad.kind = kind;
        ad.listener = std::move(listener);
        return state_->Add(NewAdId(), std::move(ad));
    }

    std::shared_ptr<DesktopAdsState> state_;
};

}  // namespace

std::unique_ptr<AdsService> MakeDesktopAds() { return std::make_unique<DesktopAds>(); }

}  // namespace Engine
