/*
 * Passes the scene's container and the two script tables to the shared ScriptEngine in a single
 * call, so the container reference must be set before Initialize runs.
 */
#include "Client/Game/Containers/Scripts/ScriptEngineInitializer.h"

#include "Client/Framework/Dao/MasterManager.h"
#include "Client/Framework/Scripts/ScriptEngine.h"

namespace Client::Game::Containers::Scripts {

void ScriptEngineInitializer::Initialize() {
    using Framework::Dao::MasterManager;
    // An empty reference is only a warning: the engine is still initialized, with a null
    // container, and so still receives its tables.
    if (!container) Engine::Log::Warning("ScriptEngineInitializer: no script container; scripts show nothing");
    Framework::Scripts::ScriptEngine::Instance()->Initialize(container.Get(), MasterManager::Get<Model::Master::ScriptCommandMaster>(),
                                                            MasterManager::Get<Model::Master::ScriptVarMaster>());
}

}  // namespace Client::Game::Containers::Scripts
