#pragma once
// Remote configuration: defaults set by the game, values fetched from a
// server, activated, and read per key as text, boolean, whole number or
// real.
//
//   auto& config = Engine::RemoteConfig::Get();
//   config.SetDefaults({{"att_type", std::int64_t{1}}}, [] {
//       Engine::RemoteConfig::Get().Fetch(0, [](Engine::FetchStatus status) { ... });
//   });
//
// Every continuation runs on the main thread on a later frame, never inside
// the call that started it. A fetch stores what it got; Activate makes the
// fetched values the ones GetValue reads. GetValue answers the active value,
// else the default, else an empty static value. Until a form is installed,
// Get() answers a form without a server: a fetch completes with success
// and no values.
//
// The desktop form's server values are the optional file
// "remote_config.json" in the player's data folder: one JSON object whose
// members are texts, numbers or booleans. No file: the fetch completes with
// success and no values. A file larger than 64 KiB, text that is not JSON
// (nesting deeper than 64 levels included) or an object with any other kind
// of member: the fetch is faulted and the last fetch reports an error; the
// values fetched before stay.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Engine {

enum class FetchStatus { Cancelled, Faulted, NotCompleted, Completed };
enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { Error, Throttled };

struct FetchInfo {
    LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
    FetchFailureReason failureReason = FetchFailureReason::Error;   // with Failure
    double throttledEndTime = 0;   // Unix seconds, with Throttled
};

// A default: text, boolean, whole number or real.
using ConfigDefault = std::variant<std::string, bool, std::int64_t, double>;
using ConfigDefaults = std::map<std::string, ConfigDefault>;

// One key's value as stored (text); each reading says whether it parsed.
struct ConfigValue {
    enum class Source { Static, Default, Remote };

    std::string text;
    Source source = Source::Static;

    const std::string& AsString() const { return text; }
    // "true" or "false" in any case.
    std::optional<bool> AsBool() const;
    // A decimal whole number within 64 bits (a sign allowed, nothing else).
    std::optional<std::int64_t> AsInt64() const;
    // A finite decimal real.
    std::optional<double> AsDouble() const;
};

// A default as stored text: booleans "true"/"false", reals in their
// shortest form.
std::string ToConfigText(const ConfigDefault& value);

class RemoteConfigService {
public:
    virtual ~RemoteConfigService() = default;
    // Replaces the defaults.
    virtual void SetDefaults(ConfigDefaults defaults, std::function<void()> onDone) = 0;
    // cacheExpirySeconds 0 asks the server every time.
    virtual void Fetch(double cacheExpirySeconds, std::function<void(FetchStatus)> onDone) = 0;
    virtual FetchInfo Info() const = 0;
    // onDone(true) when fetched values became active.
    virtual void Activate(std::function<void(bool)> onDone) = 0;
    // Every key with a default or an active value, sorted.
    virtual std::vector<std::string> Keys() const = 0;
    virtual ConfigValue GetValue(std::string_view key) const = 0;
};

// The value store the forms share: defaults, fetched and active values.
class ConfigValueStore {
public:
    void SetDefaults(ConfigDefaults defaults);
    void SetFetched(std::map<std::string, std::string> values) { fetched_ = std::move(values); hasFetched_ = true; }
    // False when nothing was fetched since the last activation.
    bool Activate();
    std::vector<std::string> Keys() const;
    ConfigValue GetValue(std::string_view key) const;

private:
    std::map<std::string, std::string, std::less<>> defaults_;
    std::map<std::string, std::string, std::less<>> active_;
    std::map<std::string, std::string> fetched_;
    bool hasFetched_ = false;
};

class RemoteConfig {
public:
    // Main thread only.
    static RemoteConfigService& Get();
    // Installs a form (null: the form without a server again).
    static void Use(std::unique_ptr<RemoteConfigService> service);
};

std::unique_ptr<RemoteConfigService> MakeDesktopRemoteConfig();

}  // namespace Engine
