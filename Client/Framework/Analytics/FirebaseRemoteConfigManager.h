#pragma once
// Typed remote-configuration values by key, whose defaults come from the
// RemoteConfigMaster table.
//
// Initialize hands the defaults to the service, fetches once (cache expiry
// 0) and, after a successful fetch, activates and takes over the server
// values of the keys that have defaults. By outcome:
//   success                the server values (after activation; initailized
//                          is set then), onCompleted at once, before that
//   cancelled, faulted,    the defaults; onCompleted
//   not completed
//   failure (throttled or  neutral values for the rest of the process;
//   error), pending        onCompleted
// A default whose value_type is none of the four, or whose value does not
// read as its type, is logged (id, key) and left out. A server value that
// does not read as the key's type (an Int beyond 32 bits, a Float beyond
// the float range, a Bool other than true/false) is logged and the default
// kept. The getters answer from their own type's keys only while
// initailized is set, else false, 0, 0.0 or "".

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Client/Framework/Analytics/RemoteConfigModel.h"
#include "Client/Framework/Core/Singletons.h"
#include "engine/platform/remote_config.h"

namespace Client::Framework::Analitics {

class FirebaseRemoteConfigManager : public Core::GameSingleton<FirebaseRemoteConfigManager> {
    ENGINE_COMPONENT(FirebaseRemoteConfigManager, "Client.Framework.Analitics.FirebaseRemoteConfigManager")

public:
    using RemoteConfigModel = Client::Game::Model::Master::RemoteConfigModel;
    using ValueType = RemoteConfigModel::ValueType;

    std::map<std::string, RemoteConfigModel> modelDict;
    std::function<void()> onCompleted = [] {};
    bool initailized = false;
    bool debugMode = false;

    using Core::GameSingleton<FirebaseRemoteConfigManager>::Initialize;
    void Initialize(const std::vector<RemoteConfigModel*>& defaultModelList, std::function<void()> onCompleted);

    bool GetBool(const std::string& key) const;
    int GetInt(const std::string& key) const;
    float GetFloat(const std::string& key) const;
    std::string GetString(const std::string& key) const;

    // Whether currentVersion is lower than minimumVersion: the dot-separated
    // parts compare as numbers, the first difference decides, missing parts
    // count 0. A part that is not a whole number gives false (logged).
    static bool _NeedUpdate(const std::string& currentVersion, const std::string& minimumVersion);

    // A record's text read as its type (for the service's defaults).
    static std::optional<Engine::ConfigDefault> ReadDefault(ValueType type, const std::string& text);

private:
    const RemoteConfigModel* Find(const std::string& key, ValueType type) const;
    void Fetch();
    void _FetchComplete(Engine::FetchStatus status);
    void _RefrectProperties();
    void Complete();
};

}  // namespace Client::Framework::Analitics
