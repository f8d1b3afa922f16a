// The word-list, stage-table and master-file commands.

#include "app/tools/commands.h"
#include "Client/Game/Model/Master/CrosswordMasters.h"
#include "Client/Game/Word/ForbiddenWordChecker.h"
#include "Client/Game/Word/MasterFileConverter.h"
#include "Client/Game/Word/StageIndexConverter.h"
#include "engine/core/engine.h"
#include "engine/core/world.h"

namespace Tools {

int RunWordList(const Args& args) {
    // Filtering is the default; --no-ng-filter is the sole argument taken, and giving it twice
    // changes nothing.
    bool filter = true;
    for (const auto& a : args) {
        if (a != "--no-ng-filter") return UnknownArgument("wordlist", a);
        filter = false;
    }
    auto* checker = Engine::GameObject::Create("ForbiddenWordChecker")->AddComponent<ForbiddenWordChecker>();
    if (filter) {
        checker->CheckForbiddenWord();
    } else {
        checker->CreateCSV();
    }
    // The tool's task polls its worker once a frame.
    while (checker->IsRunning()) Engine::World::Get().Frame(1.0f / 60.0f);
    // Read before the reset, because the checker sits on an object of the world that is about to
    // be cleared.
    const bool ok = checker->Succeeded();
    Engine::World::Reset();   // before the engine's statics go
    return ok ? 0 : 1;
}

int RunStageTable(const Args& args) {
    if (!args.empty()) return UnknownArgument("stagetable", args[0]);
    using Client::Game::Model::Master::CrosswordMasters;
    using Client::Game::Model::Master::StageMaster;
    // The stage bands must be loaded before the table is drawn from them; if they can't be, the
    // command ends with 1 and the converter is not started.
    if (!CrosswordMasters::LoadPackaged<StageMaster>()) return 1;
    return Client::Game::Word::StageIndexConverter().CreateAllStageIndexData() ? 0 : 1;
}

int RunMasters(const Args& args) {
    if (!args.empty()) return UnknownArgument("masters", args[0]);
    // The converter's true or false becomes exit status 0 or 1.
    return Client::Game::Word::MasterFileConverter::ConvertAll() ? 0 : 1;
}

}  // namespace Tools
