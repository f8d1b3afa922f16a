/*
 * Merges typed default values with values fetched from a server and serves them by key. Start-up
 * is a chain of callbacks: Initialize reads the defaults, the service takes them, Fetch asks the
 * server, _FetchComplete sorts the outcomes and, on success, _RefrectProperties merges after
 * activation. modelDict is the shared state: it fixes which keys exist and their types, and holds
 * each current value as text. The getters parse that text on every call, and Find keeps them
 * closed until initailized is set.
 */
#include "Client/Framework/Analytics/FirebaseRemoteConfigManager.h"

#include <charconv>
#include <cmath>
#include <fmt/format.h>
#include <limits>

#include "Client/Framework/Analytics/RemoteConfigModelService.h"
#include "engine/core/date_time.h"

namespace Client::Framework::Analitics {

namespace {

std::optional<int> ReadInt(const std::string& text) {
    const auto wide = Engine::ConfigValue{text}.AsInt64();
    // The range is checked before the cast: 3000000000 fits 64 bits but not an int, so it is
    // refused instead of turning into another number.
    if (!wide || *wide < std::numeric_limits<int>::min() || *wide > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(*wide);
}

std::optional<float> ReadFloat(const std::string& text) {
    const auto d = Engine::ConfigValue{text}.AsDouble();
    // Compared as a double, because converting a value beyond the float range is undefined
    // behaviour; 1e39 is refused here.
    if (!d || std::abs(*d) > static_cast<double>(std::numeric_limits<float>::max())) return std::nullopt;
    return static_cast<float>(*d);
}

std::optional<bool> ReadBool(const std::string& text) { return Engine::ConfigValue{text}.AsBool(); }

}  // namespace

std::optional<Engine::ConfigDefault> FirebaseRemoteConfigManager::ReadDefault(ValueType type, const std::string& text) {
    switch (type) {
        case ValueType::String: return Engine::ConfigDefault{text};
        case ValueType::Bool:
            if (auto b = ReadBool(text)) return Engine::ConfigDefault{*b};
            return std::nullopt;
        case ValueType::Int:
            if (auto i = ReadInt(text)) return Engine::ConfigDefault{std::int64_t{*i}};
            return std::nullopt;
        case ValueType::Float:
            // The value passes through float first, so the service gets the same precision the
            // getters give: "0.1" arrives as about 0.100000001.
            if (auto f = ReadFloat(text)) return Engine::ConfigDefault{static_cast<double>(*f)};
            return std::nullopt;
    }
    return std::nullopt;
}

// ---- Start-up -----------------------------------------------------------------

void FirebaseRemoteConfigManager::Initialize(const std::vector<RemoteConfigModel*>& defaultModelList, std::function<void()> onCompleted) {
    Engine::Log::Info("RemoveConfigManager.Initialize");
    // Once initialised, a new list is ignored and the caller is answered at once.
    if (initailized) {
        if (onCompleted) onCompleted();
        return;
    }
    Engine::ConfigDefaults defaults;
    for (const RemoteConfigModel* record : defaultModelList) {
        if (!record) continue;
        const auto type = record->GetValueType();
        if (!type) {
            Engine::Log::Error(fmt::format("[RemoteConfig] Default id:{} key:{}: the value_type is not String, Bool, Int or Float; left out",
                                           record->id, record->key));
            continue;
        }
        auto value = ReadDefault(*type, record->value);
        if (!value) {
            Engine::Log::Error(fmt::format("[RemoteConfig] Default id:{} key:{}: the value does not read as {}; left out", record->id,
                                           record->key, RemoteConfigModel::Name(*type)));
            continue;
        }
        // Reached only when type and value have both been read, so modelDict and defaults get the
        // same keys. A faulty later record is skipped above and does not displace a good earlier
        // one.
        modelDict[record->key] = *record;   // a later record with the same key replaces an earlier one
        defaults[record->key] = std::move(*value);
        Engine::Log::Info("[RemoveConfig] Default KEY[" + record->key + "] = " + record->value);
    }
    this->onCompleted = onCompleted ? std::move(onCompleted) : [] {};
    debugMode = Engine::Application::IsDebugBuild();
    Engine::Ref<FirebaseRemoteConfigManager> self(this);
    // The fetch starts from this callback, so the defaults are in place before server values can
    // arrive. The Ref lets the callback do nothing if the manager is gone by then.
    Engine::RemoteConfig::Get().SetDefaults(std::move(defaults), [self] {
        if (self) self->Fetch();
    });
}

void FirebaseRemoteConfigManager::Fetch() {
    if (debugMode) Engine::Log::Info("[RemoteConfig] debug mode version check");
    Engine::Ref<FirebaseRemoteConfigManager> self(this);
    Engine::RemoteConfig::Get().Fetch(0, [self](Engine::FetchStatus status) {
        if (self) self->_FetchComplete(status);
    });
}

void FirebaseRemoteConfigManager::_FetchComplete(Engine::FetchStatus status) {
    Engine::Log::Info("[RemoteConfig] _FetchComplete");
    // Two levels of outcome: status tells whether the fetch call ran to its end, and
    // info.lastFetchStatus tells how the fetch itself went. The first three cases fall out to the
    // end of the method, while Completed returns from inside.
    switch (status) {
        case Engine::FetchStatus::Cancelled: Engine::Log::Info("[RemoteConfig] Fetch canceled."); break;
        case Engine::FetchStatus::Faulted: Engine::Log::Info("[RemoteConfig] Fetch encountered an error."); break;
        case Engine::FetchStatus::NotCompleted: Engine::Log::Info("[RemoteConfig] Fetch completed Failed!"); break;
        case Engine::FetchStatus::Completed: {
            Engine::Log::Info("ActivateFetched start");
            const Engine::FetchInfo info = Engine::RemoteConfig::Get().Info();
            switch (info.lastFetchStatus) {
                case Engine::LastFetchStatus::Success: {
                    Engine::Ref<FirebaseRemoteConfigManager> self(this);
                    Engine::RemoteConfig::Get().Activate([self](bool) {
                        if (!self) return;
                        Engine::Log::Info("ActivateFetched end");
                        // The merge comes before the flag, so the getters open only when the
                        // server values are in modelDict. The bool that Activate reports is not
                        // used.
                        self->_RefrectProperties();
                        self->initailized = true;
                    });
                    break;
                }
                case Engine::LastFetchStatus::Failure:
                    if (info.failureReason == Engine::FetchFailureReason::Throttled) {
                        const auto end = Engine::DateTime::FromUnixSeconds(static_cast<std::int64_t>(info.throttledEndTime));
                        Engine::Log::Info("[RemoteConfig] Fetch throttled until " + end.ToDateTimeString());
                    } else {
                        Engine::Log::Info("[RemoteConfig] Fetch failed for unknown reason");
                    }
                    break;
                case Engine::LastFetchStatus::Pending: Engine::Log::Info("[RemoteConfig] Latest Fetch call still pending."); break;
            }
            // Shared by success, failure and pending. The return keeps these from reaching the
            // flag below; on success the activation callback sets it instead.
            Complete();
            return;
        }
    }
    // Opens the getters on the defaults, as modelDict has not been touched by a merge.
    initailized = true;
    Complete();
}

void FirebaseRemoteConfigManager::Complete() {
    // Called through a copy, since the callback may call Initialize again, which can assign
    // onCompleted while it runs.
    if (auto done = onCompleted) done();
}

void FirebaseRemoteConfigManager::_RefrectProperties() {
    Engine::Log::Info("[RemoteConfig] _RefrectProperties");
    // A snapshot: model below refers into it, so replacing the entry in modelDict does not change
    // the record being read.
    const auto defaults = modelDict;
    auto& service = Engine::RemoteConfig::Get();
    for (const std::string& key : service.Keys()) {
        Engine::Log::Info("[RemoteConfig] Server Key :" + key);
        auto it = defaults.find(key);
        // A key without a default has no known type, so the server's value for it is ignored.
        if (it == defaults.end()) continue;
        const RemoteConfigModel& model = it->second;
        // Initialize stores only records with a valid type; the fallback matters only for a record
        // put into the public modelDict elsewhere.
        const ValueType type = model.GetValueType().value_or(ValueType::String);
        const Engine::ConfigValue server = service.GetValue(key);
        std::string text;
        switch (type) {
            case ValueType::String: text = server.AsString(); break;
            case ValueType::Bool:
                // The text is rewritten in one form per type and later read back by the getters,
                // so it must remain something ReadBool accepts.
                if (auto b = ReadBool(server.text)) text = *b ? "True" : "False";
                break;
            case ValueType::Int:
                if (auto i = ReadInt(server.text)) text = std::to_string(*i);
                break;
            case ValueType::Float:
                // fmt writes the shortest text that reads back as the same float, so 0.1f becomes
                // "0.1".
                if (auto f = ReadFloat(server.text)) text = fmt::format("{}", *f);
                break;
        }
        // Empty text marks a failed read for Bool, Int and Float. A String is exempt, because an
        // empty string is a valid server value.
        if (type != ValueType::String && text.empty()) {
            Engine::Log::Warning("[RemoteConfig] key:" + key + ": the server value does not read as " +
                                 std::string(RemoteConfigModel::Name(type)) + "; the default is kept");
            continue;
        }
        // Only the value comes from the server; id, key, initial_version and comment are carried
        // over from the default.
        modelDict[key] = Client::Game::Model::Master::RemoteConfigModelService::Create(
            model.id, model.key, text, std::string(RemoteConfigModel::Name(type)), model.initial_version, model.comment);
        Engine::Log::Info("key:" + key + " / type:" + std::string(RemoteConfigModel::Name(type)) + " / server value:" + text);
    }
}

// ---- Getters ------------------------------------------------------------------

const FirebaseRemoteConfigManager::RemoteConfigModel* FirebaseRemoteConfigManager::Find(const std::string& key, ValueType type) const {
    if (!initailized) return nullptr;
    auto it = modelDict.find(key);
    // The type must match exactly: GetInt on a Float key finds nothing and gives 0. A record
    // without a valid type yields an empty optional, which equals no type.
    if (it == modelDict.end() || it->second.GetValueType() != type) return nullptr;
    // Points into modelDict, so it must not be kept across a change of that entry.
    return &it->second;
}

bool FirebaseRemoteConfigManager::GetBool(const std::string& key) const {
    const RemoteConfigModel* model = Find(key, ValueType::Bool);
    return model ? ReadBool(model->value).value_or(false) : false;
}

int FirebaseRemoteConfigManager::GetInt(const std::string& key) const {
    const RemoteConfigModel* model = Find(key, ValueType::Int);
    return model ? ReadInt(model->value).value_or(0) : 0;
}

float FirebaseRemoteConfigManager::GetFloat(const std::string& key) const {
    const RemoteConfigModel* model = Find(key, ValueType::Float);
    return model ? ReadFloat(model->value).value_or(0.0f) : 0.0f;
}

std::string FirebaseRemoteConfigManager::GetString(const std::string& key) const {
    const RemoteConfigModel* model = Find(key, ValueType::String);
    return model ? model->value : std::string();
}

// ---- Versions -----------------------------------------------------------------

bool FirebaseRemoteConfigManager::_NeedUpdate(const std::string& currentVersion, const std::string& minimumVersion) {
    // The dot-separated parts as numbers; false when one is not.
    auto parts = [](const std::string& version, std::vector<std::int64_t>& out) {
        std::size_t start = 0;
        while (true) {
            const std::size_t dot = version.find('.', start);
            const std::string_view part(version.data() + start, (dot == std::string::npos ? version.size() : dot) - start);
            std::int64_t value = 0;
            const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
            // The whole part must be consumed as a non-negative number. This refuses "1..2" and
            // "1." (an empty part), "2b" (characters left over), "-1" and numbers beyond 64 bits;
            // an empty version fails as an empty part too.
            if (part.empty() || ec != std::errc() || end != part.data() + part.size() || value < 0) return false;
            out.push_back(value);
            // No further dot means this was the last part.
            if (dot == std::string::npos) return true;
            start = dot + 1;
        }
    };
    std::vector<std::int64_t> current;
    std::vector<std::int64_t> minimum;
    if (!parts(currentVersion, current) || !parts(minimumVersion, minimum)) {
        Engine::Log::Warning("[RemoteConfig] _NeedUpdate: \"" + currentVersion + "\" or \"" + minimumVersion + "\" is not a version");
        return false;
    }
    const std::size_t count = std::max(current.size(), minimum.size());
    for (std::size_t i = 0; i < count; ++i) {
        // Padding with 0 makes "1.2" equal to "1.2.0".
        const std::int64_t c = i < current.size() ? current[i] : 0;
        const std::int64_t m = i < minimum.size() ? minimum[i] : 0;
        // Numbers, not text, are compared: for "1.10" against "1.9" the second parts are 10 and 9,
        // so no update is needed, although as text "1.10" would sort lower.
        if (c != m) return c < m;
    }
    // All parts are equal, and the minimum version itself is enough.
    return false;
}

}  // namespace Client::Framework::Analitics
