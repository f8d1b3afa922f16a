#pragma once
// Ads: banner views, interstitials and rewarded ads of a mobile ad network.
//
//   Engine::Ads::Get().Initialize([](const std::vector<Engine::AdapterStatus>&) { ... });
//   auto banner = Engine::BannerView::Create(unitId, Engine::AdSize::AnchoredAdaptive(320),
//                                            Engine::BannerPosition::Bottom, onEvent);
//   banner.Load();
//
// Every ad object has a process-wide unique id. Its listener, given when it
// is made, hears its events (loaded, failed to load, failed to show, opened,
// reward earned, closed), each naming the ad, on the main thread on a later
// frame, never inside the call that caused them; none arrive once the ad is
// destroyed. Calls on an unknown or destroyed id do nothing (IsLoaded: false).
// Until a form is installed, Get() answers a null form: initialisation
// reports no adapter, every load fails and every show fails.
//
// The desktop form, seen by the player:
//   - ScaleFactor is the view width / 320 (the view is 320 units wide), the
//     safe area the whole view;
//   - it draws on its own canvas "DesktopAds", kept across scene loads and
//     sorted above every game canvas, in those units;
//   - a load finishes after 0.5 s of real time: loaded, or failed ("no
//     fill") while the setting "DesktopAdFill" is "0";
//   - a banner shows while it is loaded and Show was called more recently
//     than Hide (a load alone does not show it): at the bottom a bar of its
//     size, in the centre a panel, both reading "広告 (デスクトップ)";
//   - an interstitial's Show (when loaded; else failed to show) opens a dark
//     cover over the whole view that takes every tap, counting down from 5
//     seconds of real time; then a "×" appears, and a tap on it removes the
//     cover (closed);
//   - a rewarded ad's cover counts "報酬まで N 秒" down from 10 with the "×"
//     there from the start: at 0 the reward is earned; the tap on "×" closes
//     it, with or without the reward;
//   - Show uses up the load; Destroy removes the ad and its cover.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/rect.h"

namespace Engine {

using AdId = std::uint64_t;   // 0: none

enum class AdEventType { Loaded, FailedToLoad, FailedToShow, Opened, RewardEarned, Closed };
std::string_view ToString(AdEventType type);   // "Loaded", ...

struct AdEvent {
    AdId ad = 0;
    AdEventType type = AdEventType::Loaded;
    std::string message;   // with FailedToLoad and FailedToShow
};
using AdListener = std::function<void(const AdEvent&)>;

struct AdapterStatus {
    std::string name;
    bool ready = false;
    std::string description;
};

enum class BannerPosition { Bottom, Center };

// Sizes in density-independent units (the ScaleFactor turns them into pixels).
struct AdSize {
    int width = 0;
    int height = 0;

    // The full width given, at a height the network picks (50 at 320 wide).
    static AdSize AnchoredAdaptive(int width);
    static constexpr AdSize MediumRectangle() { return {300, 250}; }
    friend bool operator==(const AdSize&, const AdSize&) = default;
};

class AdsService {
public:
    virtual ~AdsService() = default;

    virtual void Initialize(std::function<void(const std::vector<AdapterStatus>&)> onInitialized) = 0;
    // Screen pixels per unit.
    virtual float ScaleFactor() const = 0;
    // Screen pixels, bottom-left origin.
    virtual Rect SafeArea() const = 0;

    virtual AdId CreateBanner(const std::string& unitId, AdSize size, BannerPosition position, AdListener listener) = 0;
    virtual AdId CreateInterstitial(const std::string& unitId, AdListener listener) = 0;
    virtual AdId CreateRewarded(const std::string& unitId, AdListener listener) = 0;
    virtual void Load(AdId ad) = 0;
    virtual bool IsLoaded(AdId ad) const = 0;
    virtual void Show(AdId ad) = 0;
    virtual void Hide(AdId ad) = 0;       // banners
    virtual void Destroy(AdId ad) = 0;

protected:
    // A new id, unique in the process (whichever form made it).
    static AdId NewAdId();
};

class Ads {
public:
    // Main thread only.
    static AdsService& Get();
    // Installs a form (null: the null form again).
    static void Use(std::unique_ptr<AdsService> service);
};

std::unique_ptr<AdsService> MakeDesktopAds();

// ---- Handles ------------------------------------------------------------------
// Small values naming one ad object of the current form; empty by default.
// Destroy also empties the handle.

class AdHandle {
public:
    AdId Id() const { return id_; }
    explicit operator bool() const { return id_ != 0; }
    void Load() const;
    void Destroy();

protected:
    AdHandle() = default;
    explicit AdHandle(AdId id) : id_(id) {}
    AdId id_ = 0;
};

class BannerView : public AdHandle {
public:
    BannerView() = default;
    static BannerView Create(const std::string& unitId, AdSize size, BannerPosition position, AdListener listener);
    void Show() const;
    void Hide() const;

private:
    using AdHandle::AdHandle;
};

class InterstitialAd : public AdHandle {
public:
    InterstitialAd() = default;
    static InterstitialAd Create(const std::string& unitId, AdListener listener);
    bool IsLoaded() const;
    void Show() const;

private:
    using AdHandle::AdHandle;
};

class RewardedAd : public AdHandle {
public:
    RewardedAd() = default;
    static RewardedAd Create(const std::string& unitId, AdListener listener);
    bool IsLoaded() const;
    void Show() const;

private:
    using AdHandle::AdHandle;
};

}  // namespace Engine
