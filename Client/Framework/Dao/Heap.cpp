/*
 * Keeps two separate maps: MasterRegistry's factories, which build a table from JSON, and Heap's
 * finished tables, which it owns. Registering a class creates no table, and a name must be
 * registered before Find can answer for it.
 */
#include "Client/Framework/Dao/Heap.h"

#include "Client/Framework/Analytics/RemoteConfigMaster.h"
#include "Client/Framework/Dao/RootMaster.h"
#include "Client/Framework/Dao/TextMaster.h"
#include "Client/Framework/Localizations/LocalizationMaster.h"
#include "Client/Framework/Scripts/ScriptCommandMaster.h"
#include "Client/Framework/Scripts/ScriptVarMaster.h"

namespace Client::Framework::Dao {

namespace {
// A function-local static is built on the first call, so Add also works during the static
// initialization of another source file.
std::map<std::string, MasterRegistry::Factory>& Factories() {
    static std::map<std::string, MasterRegistry::Factory> factories;
    return factories;
}
}  // namespace

bool Heap::Set(const std::string& key, std::unique_ptr<Master::MasterTable> value) {
    // A refused table is destroyed with the parameter, and pointers to the one already stored stay
    // valid.
    if (data.count(key)) return false;
    data.emplace(key, std::move(value));
    return true;
}

Master::MasterTable* Heap::Get(const std::string& key) const {
    auto it = data.find(key);
    // The pointer is borrowed: the map keeps ownership, so it dangles after AllClear.
    return it == data.end() ? nullptr : it->second.get();
}

// A repeated name replaces the earlier factory, the opposite of Heap::Set, so the last
// registration wins.
void MasterRegistry::Add(const std::string& fullName, Factory factory) { Factories()[fullName] = factory; }

MasterRegistry::Factory MasterRegistry::Find(const std::string& fullName) {
    // Looked up with find because operator[] would insert a null factory, which Names would then
    // list.
    auto it = Factories().find(fullName);
    return it == Factories().end() ? nullptr : it->second;
}

std::vector<std::string> MasterRegistry::Names() {
    std::vector<std::string> names;
    for (const auto& [name, factory] : Factories()) names.push_back(name);
    return names;
}

void MasterRegistry::RegisterFrameworkMasters() {
    Register<Master::RootMaster>();
    Register<Master::TextMaster>();
    Register<Client::Game::Model::Master::LocalizationMaster>();
    Register<Client::Game::Model::Master::RemoteConfigMaster>();
    Register<Client::Game::Model::Master::ScriptCommandMaster>();
    Register<Client::Game::Model::Master::ScriptVarMaster>();
}

}  // namespace Client::Framework::Dao
