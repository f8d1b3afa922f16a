/*
 * Keeps configuration values as text in layers and converts them to a type only when read. Fetch
 * takes values from a local file, or takes none, and sets them aside; Activate makes them current;
 * GetValue then prefers them to the defaults. The store changes inside the call itself, and only
 * the completion callbacks wait for the main-thread queue.
 */
#include "engine/platform/remote_config.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/application.h"
#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/core/main_thread.h"

namespace Engine {

namespace {

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    // The size test comes first because this form of std::equal reads as many characters from b as
    // a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // std::tolower is undefined for negative values, which a plain char may hold, hence
               // the casts.
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// The text without one leading '+' (from_chars takes only '-').
std::string_view WithoutPlus(std::string_view text) {
    // "+5" becomes "5", but "+-5" keeps its plus and so fails to parse instead of being read as
    // -5. A lone "+" also stays and fails.
    if (text.size() > 1 && text[0] == '+' && text[1] != '-') text.remove_prefix(1);
    return text;
}

}  // namespace

// ---- Values -------------------------------------------------------------------

std::optional<bool> ConfigValue::AsBool() const {
    if (EqualsIgnoreCase(text, "true")) return true;
    if (EqualsIgnoreCase(text, "false")) return false;
    return std::nullopt;
}

std::optional<std::int64_t> ConfigValue::AsInt64() const {
    const std::string_view t = WithoutPlus(text);
    std::int64_t value = 0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    // The whole text must be the number: "12px" parses as 12 but stops at the 'p', so it gives
    // nothing. A value beyond 64 bits is refused through ec.
    if (t.empty() || ec != std::errc() || end != t.data() + t.size()) return std::nullopt;
    return value;
}

std::optional<double> ConfigValue::AsDouble() const {
    const std::string_view t = WithoutPlus(text);
    double value = 0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    // from_chars accepts "inf" and "nan" as doubles, so finiteness needs its own test.
    if (t.empty() || ec != std::errc() || end != t.data() + t.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::string ToConfigText(const ConfigDefault& value) {
    struct Visitor {
        std::string operator()(const std::string& s) const { return s; }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(std::int64_t i) const { return std::to_string(i); }
        // fmt writes the shortest text that reads back as the same double, so 0.1 stays "0.1";
        // std::to_string would give "0.100000".
        std::string operator()(double d) const { return fmt::format("{}", d); }
    };
    return std::visit(Visitor{}, value);
}

// ---- Store --------------------------------------------------------------------

void ConfigValueStore::SetDefaults(ConfigDefaults defaults) {
    // The new set replaces the old one whole; a default not named again is gone.
    defaults_.clear();
    for (const auto& [key, value] : defaults) defaults_[key] = ToConfigText(value);
}

bool ConfigValueStore::Activate() {
    if (!hasFetched_) return false;
    // Not a merge: a key absent from the latest fetch falls back to its default.
    active_.clear();
    for (auto& [key, value] : fetched_) active_[key] = value;
    // The fetched values count once, so another Activate returns false until the flag is set
    // again.
    hasFetched_ = false;
    return true;
}

std::vector<std::string> ConfigValueStore::Keys() const {
    // The set lists a key found in both layers once, and puts the result in sorted order.
    std::set<std::string> keys;
    for (const auto& [key, value] : defaults_) keys.insert(key);
    for (const auto& [key, value] : active_) keys.insert(key);
    return {keys.begin(), keys.end()};
}

ConfigValue ConfigValueStore::GetValue(std::string_view key) const {
    // Presence decides, not content: an empty remote text still hides the default.
    if (auto it = active_.find(key); it != active_.end()) return {it->second, ConfigValue::Source::Remote};
    if (auto it = defaults_.find(key); it != defaults_.end()) return {it->second, ConfigValue::Source::Default};
    return {};
}

// ---- Forms --------------------------------------------------------------------

namespace {

constexpr std::string_view kServerFile = "remote_config.json";
constexpr std::uintmax_t kMaxServerFileBytes = 64 * 1024;

// The server values of the file: nothing when it is missing, empty when
// it is broken (logged).
struct ServerFile {
    bool broken = false;
    std::map<std::string, std::string> values;
};

ServerFile ReadServerFile(const std::filesystem::path& path) {
    ServerFile out;
    std::error_code ec;
    // A missing file is not an error: the result is unbroken and empty, so the fetch succeeds with
    // no values.
    if (!std::filesystem::is_regular_file(path, ec)) return out;
    std::ifstream in(path, std::ios::binary);
    // One byte over the limit is enough to tell: a file of exactly 65536 bytes passes, while a
    // larger one fills all 65537 and is refused without reading the rest.
    std::string text(kMaxServerFileBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    // A short read sets the stream's fail bit in the normal case, so only bad() signals an error
    // here.
    if (text.size() > kMaxServerFileBytes || in.bad()) {
        Log::Error("remote_config.json: larger than 64 KiB or unreadable; ignored");
        out.broken = true;
        return out;
    }
    const auto json = Engine::Json::Parse(text);
    if (!json.is_object()) {
        Log::Error("remote_config.json: not a JSON object; ignored");
        out.broken = true;
        return out;
    }
    for (const auto& [key, value] : json.items()) {
        // The order of the number tests matters: is_number_integer is also true for unsigned
        // values, and reading 18446744073709551615 as a signed integer would turn it into -1.
        if (value.is_string())
            out.values[key] = value.get<std::string>();
        else if (value.is_boolean())
            out.values[key] = value.get<bool>() ? "true" : "false";
        else if (value.is_number_unsigned())
            out.values[key] = std::to_string(value.get<std::uint64_t>());
        else if (value.is_number_integer())
            out.values[key] = std::to_string(value.get<std::int64_t>());
        else if (value.is_number_float())
            out.values[key] = ToConfigText(value.get<double>());
        else {
            Log::Error("remote_config.json: a member is neither a text, a number nor a boolean; ignored");
            out.broken = true;
            // One null, array or nested object rejects the whole file, so a partly read set is
            // never handed on.
            out.values.clear();
            return out;
        }
    }
    return out;
}

// Defaults and values in memory; with readsFile the server is the data
// folder's remote_config.json.
class LocalRemoteConfig final : public RemoteConfigService {
public:
    explicit LocalRemoteConfig(bool readsFile) : readsFile_(readsFile) {}

    void SetDefaults(ConfigDefaults defaults, std::function<void()> onDone) override {
        store_.SetDefaults(std::move(defaults));
        if (onDone) MainThread::Post(std::move(onDone));
    }

    // The expiry is ignored: each call reads the file anew, before it returns.
    void Fetch(double /*cacheExpirySeconds*/, std::function<void(FetchStatus)> onDone) override {
        FetchStatus status = FetchStatus::Completed;
        ServerFile file;
        // Without readsFile the struct stays unbroken and empty, so the fetch completes with no
        // values, and activating it clears the remote ones.
        if (readsFile_) file = ReadServerFile(Application::PersistentDataPath() / kServerFile);
        // A broken file leaves the store untouched, so values fetched or activated earlier stay in
        // use.
        if (file.broken) {
            status = FetchStatus::Faulted;
            info_ = {LastFetchStatus::Failure, FetchFailureReason::Error, 0};
        } else {
            store_.SetFetched(std::move(file.values));
            info_ = {LastFetchStatus::Success, FetchFailureReason::Error, 0};
        }
        // Info already shows the outcome by the time this runs. The closure holds no pointer to
        // the service, so it still answers if the service has been replaced.
        if (onDone) MainThread::Post([onDone = std::move(onDone), status] { onDone(status); });
    }

    FetchInfo Info() const override { return info_; }

    void Activate(std::function<void(bool)> onDone) override {
        // Values switch at once; a GetValue right after the call sees them before onDone runs.
        const bool activated = store_.Activate();
        if (onDone) MainThread::Post([onDone = std::move(onDone), activated] { onDone(activated); });
    }

    std::vector<std::string> Keys() const override { return store_.Keys(); }
    ConfigValue GetValue(std::string_view key) const override { return store_.GetValue(key); }

private:
    bool readsFile_;
    ConfigValueStore store_;
    FetchInfo info_;
};

std::unique_ptr<RemoteConfigService>& Installed() {
    static std::unique_ptr<RemoteConfigService> service;
    return service;
}

}  // namespace

RemoteConfigService& RemoteConfig::Get() {
    auto& service = Installed();
    // Until a form is installed, defaults work but the data folder is not read.
    if (!service) service = std::make_unique<LocalRemoteConfig>(false);
    return *service;
}

void RemoteConfig::Use(std::unique_ptr<RemoteConfigService> service) { Installed() = std::move(service); }

std::unique_ptr<RemoteConfigService> MakeDesktopRemoteConfig() { return std::make_unique<LocalRemoteConfig>(true); }

}  // namespace Engine
