#pragma once
// Every registered master table by master name, for the life of the process.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Client/Framework/Core/Singletons.h"
#include "Client/Framework/Dao/MasterBase.h"

namespace Client::Framework::Dao {

class Heap {
public:
    static Heap* Instance() { return Core::Singleton<Heap>::Instance(); }

    bool HasKey(const std::string& key) const { return data.count(key) > 0; }
    // Adds; a key already present keeps its table (false).
    bool Set(const std::string& key, std::unique_ptr<Master::MasterTable> value);
    Master::MasterTable* Get(const std::string& key) const;
    void AllClear() { data.clear(); }

    std::map<std::string, std::unique_ptr<Master::MasterTable>> data;
};

// Table constructors by full class name.
class MasterRegistry {
public:
    using Factory = std::unique_ptr<Master::MasterTable> (*)(const nlohmann::json& list);

    template <class TMaster>
    static void Register() {
        Add(std::string(TMaster::kFullName),
            [](const nlohmann::json& list) -> std::unique_ptr<Master::MasterTable> { return std::make_unique<TMaster>(list); });
    }
    static void Add(const std::string& fullName, Factory factory);
    static Factory Find(const std::string& fullName);
    static bool Has(const std::string& fullName) { return Find(fullName) != nullptr; }
    // Every registered full class name, sorted.
    static std::vector<std::string> Names();
    // Registers the tables the framework reads itself (RootMaster, TextMaster,
    // LocalizationMaster, RemoteConfigMaster, ScriptCommandMaster,
    // ScriptVarMaster).
    static void RegisterFrameworkMasters();
};

}  // namespace Client::Framework::Dao
