// The script checker command.

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "Client/Framework/Dao/Heap.h"
#include "Client/Framework/Scripts/ScriptCommandMaster.h"
#include "Client/Framework/Scripts/ScriptItemGrant.h"
#include "Client/Framework/Scripts/ScriptLint.h"
#include "Client/Game/Containers/Scripts/TutorialScriptEngineContainer.h"
#include "Client/Game/Controllers/Items/ScriptItems.h"
#include "Client/Game/Model/Master/ItemMaster.h"
#include "app/tools/commands.h"
#include "engine/core/engine.h"
#include "engine/core/file_io.h"
#include "engine/core/json.h"
#include "engine/resources/resources.h"

namespace Tools {

namespace {

using Client::Framework::Scripts::ScriptFinding;
using Client::Framework::Scripts::ScriptLint;
using Client::Game::Model::Master::ItemMaster;
using Client::Game::Model::Master::ScriptCommandMaster;

// The packaged master of that name, or the file given; nothing (told) when it
// can't be read or is not a JSON array.
std::optional<nlohmann::json> ReadMaster(const std::string& file) {
    std::optional<nlohmann::json> json;
    if (file.empty()) {
        if (auto asset = Engine::Resources::LoadJson("Texts/Master/ScriptCommandMaster")) json = asset->data;
    } else if (auto text = Engine::ReadFile(file)) {
        json = Engine::Json::Parse(*text);
    }
    // One test for all failures: an asset or file that could not be read leaves json empty, and
    // content that is not an array is turned down here, so Check can rely on getting an array.
    if (!json || !json->is_array()) {
        std::fprintf(stderr, "kanagrid-tools scripts: %s is missing or not a JSON array\n",
                     file.empty() ? "Texts/Master/ScriptCommandMaster.json" : file.c_str());
        return std::nullopt;
    }
    return json;
}

int Check(const nlohmann::json& json) {
    // AddItem ids are looked up in the packaged item table.
    if (auto items = Engine::Resources::LoadJson("Texts/Master/ItemMaster"))
        Client::Framework::Dao::Heap::Instance()->data["ItemMaster"] = std::make_unique<ItemMaster>(items->data);
    // Has to come before the lint call, which is handed the installed grant to judge the AddItem
    // rows.
    Client::Game::Controllers::Items::ScriptItems::Install();
    // The scenes that play the shipped scripts show them through this container.
    auto* container = Engine::GameObject::Create("ScriptChecker")
                          ->AddComponent<Client::Game::Containers::Scripts::TutorialScriptEngineContainer>();

    ScriptCommandMaster master(json);
    const auto findings =
        ScriptLint::Check(master, container, Client::Framework::Scripts::ScriptItemGrant::Installed());
    for (const ScriptFinding& f : findings)
        std::printf("%s: [%d] %s\n", f.IsError() ? "error" : "warning", f.rowId, f.message.c_str());
    // Findings are errors or warnings, so the warnings are the remainder: 5 findings with 2 errors
    // are printed as 3 warnings. Warnings alone leave the exit status at 0.
    const int errors = ScriptLint::ErrorCount(findings);
    std::printf("%zu rows: %d errors, %d warnings\n", master.Count(), errors,
                static_cast<int>(findings.size()) - errors);
    return errors > 0 ? 1 : 0;
}

}  // namespace

int RunScripts(const Args& args) {
    std::string file;
    for (const auto& a : args) {
        // Refuses a second file name as well as anything that starts with a dash. With no
        // argument, file stays empty, which selects the packaged table.
        if (!file.empty() || (!a.empty() && a[0] == '-')) return UnknownArgument("scripts", a);
        file = a;
    }
    const auto json = ReadMaster(file);
    // The status is kept in a variable instead of being returned at once, so that the clean-up
    // below runs for an unreadable table too.
    const int status = json ? Check(*json) : 1;
    // Takes out the grant that Check installed, so that none is left behind when the world is
    // reset.
    Client::Framework::Scripts::ScriptItemGrant::Install(nullptr);
    Engine::World::Reset();   // before the engine's statics go
    return status;
}

}  // namespace Tools
