#pragma once
// Scene data that starts a scene's script engine: it holds the scene's
// script container and hands it, with the registered ScriptCommandMaster
// and ScriptVarMaster, to ScriptEngine::Initialize. The scene calls
// Initialize before it asks the engine for a label. A missing table is
// logged by the engine, which then knows no label, so no tutorial plays.

#include "Client/Framework/Core/SystemBehaviour.h"
#include "Client/Game/Containers/Scripts/TutorialScriptEngineContainer.h"

namespace Client::Game::Containers::Scripts {

class ScriptEngineInitializer : public Framework::Core::SystemBehaviour {
    ENGINE_COMPONENT(ScriptEngineInitializer, "Client.Game.Containers.Scripts.ScriptEngineInitializer")

public:
    Engine::Ref<TutorialScriptEngineContainer> container;

    void Initialize() override;
};

}  // namespace Client::Game::Containers::Scripts
