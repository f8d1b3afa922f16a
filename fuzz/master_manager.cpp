// RootMaster and MasterManager over local copies: the input as the root
// master's local copy and, after lines "--", copies of the game's masters,
// each a line with the master's name and then its text; registered and loaded
// as at a start, once from the master server's copies (plain JSON) and once
// from the packaged loader's (wrapped).
#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

#include "Client/Framework/Core/PlayerPrefsEx.h"
#include "Client/Framework/Dao/Heap.h"
#include "Client/Framework/Dao/MasterManager.h"
#include "Client/Game/Model/Master/ContentMasters.h"
#include "Client/Game/Model/Master/GameMasters.h"
#include "engine/core/application.h"
#include "engine/core/world.h"
#include "engine/prefs/prefs.h"
#include "engine/testing/harness.h"
#include "fuzz/fuzz_support.h"

namespace {

using namespace Client::Framework::Dao;
using Client::Framework::Core::PlayerPrefsEx;

std::set<std::string, std::less<>> gameMasters;   // simple names

void WriteCopies(std::string_view name, std::string_view text) {
    FuzzSupport::WriteScratch("Master/" + std::string(name) + ".json", text);
    FuzzSupport::WriteScratch("Master/" + std::string(name), PlayerPrefsEx::Serialize(text));
}

void Start(MasterManager::LoaderType mode) {
    Engine::World::Reset();
    Heap::Instance()->AllClear();
    MasterManager* manager = MasterManager::Instance();
    manager->serverMode = mode;
    manager->Initialize();
    bool listed = false;
    manager->RegistHeap([&](bool ok) { listed = ok; });
    if (!listed) return;
    for (const auto& record : manager->masterList) (void)manager->daoLoader->ExistFile(record.masterName);
    manager->LoadAll(nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzSupport::QuietLog();
    static Engine::Testing::Harness harness;   // lives for the whole run
    Engine::Prefs::UseMemory();
    Engine::Application::SetPersistentDataPath(FuzzSupport::Scratch());
    MasterRegistry::RegisterFrameworkMasters();
    Client::Game::Model::Master::RegisterGameMasters();
    Client::Game::Model::Master::RegisterContentMasters();
    const std::string prefix = std::string(MasterManager::gameMasterNamespace) + ".";
    for (const auto& name : MasterRegistry::Names())
        if (name.rfind(prefix, 0) == 0) gameMasters.insert(name.substr(prefix.size()));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto parts = FuzzSupport::Parts(FuzzSupport::Text(data, size), 16);
    std::error_code ec;
    std::filesystem::remove_all(FuzzSupport::Scratch() / "Master", ec);
    WriteCopies(kRootMasterName, parts[0]);
    for (std::size_t i = 1; i < parts.size(); ++i) {
        const std::size_t eol = std::min(parts[i].find('\n'), parts[i].size());
        const std::string_view name = parts[i].substr(0, eol);
        if (gameMasters.count(name)) WriteCopies(name, parts[i].substr(std::min(eol + 1, parts[i].size())));
    }
    Start(MasterManager::LoaderType::Server);
    Start(MasterManager::LoaderType::Local);
    return 0;
}
