/*
 * Replaces the ads service in tests with one that shows nothing and acts only on command. Calls
 * from the code under test are logged and update the flags of the ad concerned, while the test
 * drives results through CompleteInitialize and Raise. Callbacks go through MainThread::Post, so
 * they never run inside the call that triggers them.
 */
#include "engine/testing/fake_ads.h"

#include <memory>

#include "engine/core/main_thread.h"

namespace Engine::Testing {

FakeAds* FakeAds::Install() {
    // Ads::Use takes over the ownership; the pointer returned is only for scripting and must not
    // be deleted.
    auto fake = std::make_unique<FakeAds>();
    FakeAds* raw = fake.get();
    Ads::Use(std::move(fake));
    return raw;
}

void FakeAds::Initialize(std::function<void(const std::vector<AdapterStatus>&)> onInitialized) {
    ++initializeCalls;
    onInitialized_ = std::move(onInitialized);
}

bool FakeAds::CompleteInitialize(std::vector<AdapterStatus> adapters) {
    if (!onInitialized_) return false;
    MainThread::Post([fn = std::move(onInitialized_), adapters = std::move(adapters)] { fn(adapters); });
    // A moved-from function has no guaranteed state, so it is cleared explicitly. A second call
    // then returns false until Initialize is called again.
    onInitialized_ = nullptr;
    return true;
}

AdId FakeAds::Add(Ad ad) {
    const AdId id = NewAdId();
    ads_.emplace(id, std::move(ad));
    calls.push_back({"Create", id});
    return id;
}

AdId FakeAds::CreateBanner(const std::string& unitId, AdSize size, BannerPosition position, AdListener listener) {
    return Add({Kind::Banner, unitId, size, position, std::move(listener)});
}

AdId FakeAds::CreateInterstitial(const std::string& unitId, AdListener listener) {
    return Add({Kind::Interstitial, unitId, {}, BannerPosition::Bottom, std::move(listener)});
}

AdId FakeAds::CreateRewarded(const std::string& unitId, AdListener listener) {
    return Add({Kind::Rewarded, unitId, {}, BannerPosition::Bottom, std::move(listener)});
}

// Only logs the request: the ad becomes loaded when the test raises Loaded.
void FakeAds::Load(AdId ad) { calls.push_back({"Load", ad}); }

bool FakeAds::IsLoaded(AdId id) const {
    const Ad* ad = Find(id);
    return ad && !ad->destroyed && ad->loaded;
}

void FakeAds::Show(AdId id) {
    calls.push_back({"Show", id});
    auto it = ads_.find(id);
    if (it == ads_.end()) return;
    // A banner stays loaded when shown; the other kinds need a new Loaded event before IsLoaded is
    // true again.
    if (it->second.kind == Kind::Banner)
        it->second.shown = true;
    else
        it->second.loaded = false;
}

void FakeAds::Hide(AdId id) {
    calls.push_back({"Hide", id});
    if (auto it = ads_.find(id); it != ads_.end()) it->second.shown = false;
}

void FakeAds::Destroy(AdId id) {
    calls.push_back({"Destroy", id});
    // The entry stays in the map, so Find, Made and Raise still reach a destroyed ad.
    if (auto it = ads_.find(id); it != ads_.end()) it->second.destroyed = true;
}

void FakeAds::Raise(AdId id, AdEventType type, std::string message) {
    auto it = ads_.find(id);
    if (it == ads_.end()) return;
    if (type == AdEventType::Loaded) it->second.loaded = true;
    if (type == AdEventType::FailedToLoad) it->second.loaded = false;
    if (!it->second.listener) return;
    // The flags above change at once, the listener hears later. It is copied, so further events
    // can be raised.
    MainThread::Post([listener = it->second.listener, event = AdEvent{id, type, std::move(message)}] { listener(event); });
}

const FakeAds::Ad* FakeAds::Find(AdId id) const {
    auto it = ads_.find(id);
    return it == ads_.end() ? nullptr : &it->second;
}

AdId FakeAds::Latest(Kind kind) const {
    // The map is sorted by id, so the last match has the highest one; this counts as newest as
    // long as ids grow.
    AdId latest = 0;
    for (const auto& [id, ad] : ads_)
        if (ad.kind == kind) latest = id;
    return latest;
}

int FakeAds::Made(Kind kind) const {
    int n = 0;
    for (const auto& [id, ad] : ads_) n += ad.kind == kind ? 1 : 0;
    return n;
}

std::vector<std::string> FakeAds::Ops(AdId ad) const {
    std::vector<std::string> ops;
    for (const auto& call : calls)
        if (call.ad == ad) ops.push_back(call.op);
    return ops;
}

}  // namespace Engine::Testing
