#pragma once
// A scriptable remote-configuration form for tests: the fetch outcome, the
// last-fetch report and the server values are set by the test; every
// continuation is held until the test releases it (then it runs on the next
// frame), unless holdContinuations is off.
//
//   auto* config = Engine::Testing::FakeRemoteConfig::Install();
//   config->serverValues["att_type"] = "2";
//   ... SetDefaults, then Fetch ...
//   config->ReleaseAll();   h.Step();

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/platform/remote_config.h"

namespace Engine::Testing {

class FakeRemoteConfig final : public RemoteConfigService {
public:
    static FakeRemoteConfig* Install();

    void SetDefaults(ConfigDefaults defaults, std::function<void()> onDone) override;
    // Stores serverValues as fetched when the outcome is Completed and the
    // report Success.
    void Fetch(double cacheExpirySeconds, std::function<void(FetchStatus)> onDone) override;
    FetchInfo Info() const override { return info; }
    void Activate(std::function<void(bool)> onDone) override;
    std::vector<std::string> Keys() const override { return store_.Keys(); }
    ConfigValue GetValue(std::string_view key) const override { return store_.GetValue(key); }

    // ---- Script -------------------------------------------------------------
    FetchStatus fetchStatus = FetchStatus::Completed;
    FetchInfo info{LastFetchStatus::Success, FetchFailureReason::Error, 0};
    std::map<std::string, std::string> serverValues;
    bool holdContinuations = true;

    // ---- Record -------------------------------------------------------------
    std::vector<std::string> calls;   // "SetDefaults", "Fetch 0", "Activate"
    ConfigDefaults defaults;          // the last defaults set

    std::size_t Held() const { return held_.size(); }
    // Posts the oldest held continuation (false when none) or all of them,
    // in the order they were held.
    bool ReleaseNext();
    void ReleaseAll();

private:
    void Continue(std::function<void()> continuation);

    ConfigValueStore store_;
    std::deque<std::function<void()>> held_;
};

}  // namespace Engine::Testing
