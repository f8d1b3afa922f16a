#pragma once
// A per-object bag of parameters by key. A value asked for as another type
// than it was stored as answers the default (and logs).

#include <any>
#include <string>
#include <unordered_map>

#include "engine/core/engine.h"

namespace Client::Framework::Core {

class DataStrage : public Engine::Component {
    ENGINE_COMPONENT(DataStrage, "Client.Framework.Core.DataStrage")

public:
    template <class T>
    void SetParam(const std::string& key, T value) {
        dataList[key] = std::move(value);
    }

    template <class T>
    T GetParam(const std::string& key, T def) const {
        auto it = dataList.find(key);
        if (it == dataList.end()) return def;
        if (const T* v = std::any_cast<T>(&it->second)) return *v;
        Engine::Log::Warning("DataStrage: " + key + " holds another type");
        return def;
    }

    bool GetParamBool(const std::string& key) const { return GetParam<bool>(key, false); }
    int GetParamInt(const std::string& key) const { return GetParam<int>(key, 0); }
    float GetParamFloat(const std::string& key) const { return GetParam<float>(key, 0.0f); }
    std::string GetParamString(const std::string& key) const { return GetParam<std::string>(key, ""); }
    // Any value; empty when absent.
    std::any GetParamObject(const std::string& key) const {
        auto it = dataList.find(key);
        return it == dataList.end() ? std::any{} : it->second;
    }

    void RemoveKey(const std::string& key) { dataList.erase(key); }
    void Clear() { dataList.clear(); }

    std::unordered_map<std::string, std::any> dataList;

protected:
    void OnDestroy() override { dataList.clear(); }
};

}  // namespace Client::Framework::Core
