#pragma once
// A scriptable ads form for tests: records every call, and raises any ad's
// events in any order when the test says (delivered on the next frame, also
// for an ad that was destroyed, so a test can show they are ignored).
//
//   auto* ads = Engine::Testing::FakeAds::Install();
//   ... the code under test makes and loads its ads ...
//   ads->Raise(ads->Latest(Engine::Testing::FakeAds::Kind::Rewarded), Engine::AdEventType::Loaded);
//   h.Step();

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/platform/ads.h"

namespace Engine::Testing {

class FakeAds final : public AdsService {
public:
    enum class Kind { Banner, Interstitial, Rewarded };
    struct Ad {
        Kind kind = Kind::Banner;
        std::string unitId;
        AdSize size;
        BannerPosition position = BannerPosition::Bottom;
        AdListener listener;
        bool loaded = false;      // IsLoaded's answer
        bool shown = false;       // banners: Show came after the last Hide
        bool destroyed = false;
    };
    struct Call {
        std::string op;   // "Create", "Load", "Show", "Hide", "Destroy"
        AdId ad = 0;
    };

    static FakeAds* Install();

    void Initialize(std::function<void(const std::vector<AdapterStatus>&)> onInitialized) override;
    float ScaleFactor() const override { return scaleFactor; }
    Rect SafeArea() const override { return safeArea; }
    AdId CreateBanner(const std::string& unitId, AdSize size, BannerPosition position, AdListener listener) override;
    AdId CreateInterstitial(const std::string& unitId, AdListener listener) override;
    AdId CreateRewarded(const std::string& unitId, AdListener listener) override;
    void Load(AdId ad) override;
    bool IsLoaded(AdId ad) const override;
    // Interstitials and rewarded ads: uses up the load.
    void Show(AdId ad) override;
    void Hide(AdId ad) override;
    void Destroy(AdId ad) override;

    // ---- Script -------------------------------------------------------------
    float scaleFactor = 2.0f;
    Rect safeArea{0, 0, 640, 1136};
    int initializeCalls = 0;
    // Posts the held Initialize callback (false when none).
    bool CompleteInitialize(std::vector<AdapterStatus> adapters = {{"FakeAdapter", true, ""}});
    // Posts the event to the ad's listener. Loaded also marks the ad loaded,
    // FailedToLoad not loaded.
    void Raise(AdId ad, AdEventType type, std::string message = {});

    // ---- Record -------------------------------------------------------------
    std::vector<Call> calls;
    const Ad* Find(AdId ad) const;
    // The newest ad of a kind (0 when none).
    AdId Latest(Kind kind) const;
    // How many ads of a kind were made.
    int Made(Kind kind) const;
    // The operations called on one ad, in order.
    std::vector<std::string> Ops(AdId ad) const;

private:
    AdId Add(Ad ad);

    std::map<AdId, Ad> ads_;
    std::function<void(const std::vector<AdapterStatus>&)> onInitialized_;
};

}  // namespace Engine::Testing
