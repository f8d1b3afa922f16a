/*
 * Routes ad calls from small handles to one installed service and supplies a service without ads
 * while none is installed. A handle holds just an id and looks the service up at each call, so
 * replacing the service leaves existing handles with ids the new one did not make. The built-in
 * service still gives out real ids and remembers their listeners, which lets it answer loads and
 * shows with a failure event. Those answers are posted to the main thread instead of being given
 * inside the call.
 */
#include "engine/platform/ads.h"

#include <algorithm>
#include <atomic>
#include <map>

#include "engine/core/main_thread.h"
#include "engine/core/screen.h"

namespace Engine {

namespace {

// No ads here: initialisation reports no adapter, loads and shows fail.
class NullAds final : public AdsService {
public:
    void Initialize(std::function<void(const std::vector<AdapterStatus>&)> onInitialized) override {
        // Posted even though there is nothing to wait for, so the callback never runs inside
        // Initialize. An empty callback is skipped.
        if (onInitialized) MainThread::Post([onInitialized] { onInitialized({}); });
    }
    float ScaleFactor() const override { return 1.0f; }
    Rect SafeArea() const override { return {0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())}; }

    AdId CreateBanner(const std::string&, AdSize, BannerPosition, AdListener listener) override { return Add(std::move(listener)); }
    AdId CreateInterstitial(const std::string&, AdListener listener) override { return Add(std::move(listener)); }
    AdId CreateRewarded(const std::string&, AdListener listener) override { return Add(std::move(listener)); }
    void Load(AdId ad) override { Fail(ad, AdEventType::FailedToLoad); }
    bool IsLoaded(AdId) const override { return false; }
    void Show(AdId ad) override { Fail(ad, AdEventType::FailedToShow); }
    void Hide(AdId) override {}
    void Destroy(AdId ad) override { listeners_.erase(ad); }

private:
    AdId Add(AdListener listener) {
        const AdId id = NewAdId();
        listeners_.emplace(id, std::move(listener));
        return id;
    }
    // An unknown id or an empty listener ends here without an event.
    void Fail(AdId ad, AdEventType type) {
        auto it = listeners_.find(ad);
        if (it == listeners_.end() || !it->second) return;
        MainThread::Post([listener = it->second, ad, type] { listener({ad, type, "no ads on this platform"}); });
    }

    std::map<AdId, AdListener> listeners_;
};

// The one slot for the service, created on first use. It is returned by reference so that Get can
// fill it and Use can replace it.
std::unique_ptr<AdsService>& Installed() {
    static std::unique_ptr<AdsService> service;
    return service;
}

}  // namespace

std::string_view ToString(AdEventType type) {
    switch (type) {
        case AdEventType::Loaded: return "Loaded";
        case AdEventType::FailedToLoad: return "FailedToLoad";
        case AdEventType::FailedToShow: return "FailedToShow";
        case AdEventType::Opened: return "Opened";
        case AdEventType::RewardEarned: return "RewardEarned";
        case AdEventType::Closed: return "Closed";
    }
    return "Loaded";
}

AdSize AdSize::AnchoredAdaptive(int width) {
    // A negative width counts as 0. Adding 160, half the divisor, rounds to the nearest: 320 gives
    // 50, 400 gives 20160 / 320 = 63, and 600 would give 94 but is held at 90.
    const int w = std::max(width, 0);
    return {w, std::clamp((w * 50 + 160) / 320, 50, 90)};
}

AdId AdsService::NewAdId() {
    // Starts at 1 because 0 means no ad. The counter is shared by all services, so ids stay
    // distinct after a change of service.
    static std::atomic<AdId> next{1};
    return next.fetch_add(1);
}

AdsService& Ads::Get() {
    auto& service = Installed();
    if (!service) service = std::make_unique<NullAds>();
    return *service;
}

// Destroys the previous service, so a reference obtained from Get must not be kept across this
// call.
void Ads::Use(std::unique_ptr<AdsService> service) { Installed() = std::move(service); }

// ---- Handles ------------------------------------------------------------------

void AdHandle::Load() const { Ads::Get().Load(id_); }
void AdHandle::Destroy() {
    Ads::Get().Destroy(id_);
    // Empties this handle only; copies of it still hold the old id.
    id_ = 0;
}

BannerView BannerView::Create(const std::string& unitId, AdSize size, BannerPosition position, AdListener listener) {
    return BannerView(Ads::Get().CreateBanner(unitId, size, position, std::move(listener)));
}
void BannerView::Show() const { Ads::Get().Show(id_); }
void BannerView::Hide() const { Ads::Get().Hide(id_); }

InterstitialAd InterstitialAd::Create(const std::string& unitId, AdListener listener) {
    return InterstitialAd(Ads::Get().CreateInterstitial(unitId, std::move(listener)));
}
bool InterstitialAd::IsLoaded() const { return Ads::Get().IsLoaded(id_); }
void InterstitialAd::Show() const { Ads::Get().Show(id_); }

RewardedAd RewardedAd::Create(const std::string& unitId, AdListener listener) {
    return RewardedAd(Ads::Get().CreateRewarded(unitId, std::move(listener)));
}
bool RewardedAd::IsLoaded() const { return Ads::Get().IsLoaded(id_); }
void RewardedAd::Show() const { Ads::Get().Show(id_); }

}  // namespace Engine
