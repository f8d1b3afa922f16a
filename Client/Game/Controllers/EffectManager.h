#pragma once
// The scene's one-shot effects, chosen by index: Play(index, position) takes
// a pooled copy of effectPrefabList[index], puts it at the local position
// and plays its ExplosionContainer, which hands the copy back to the pool
// when its particles have stopped.

#include <memory>
#include <vector>

#include "Client/Framework/Core/Singletons.h"
#include "engine/core/object_template.h"

namespace Client::Game::Containers {
class ExplosionContainer;
}

namespace Client::Game::Controllers {

class EffectManager : public Framework::Core::SceneSingleton<EffectManager> {
    ENGINE_COMPONENT(EffectManager, "Client.Game.Controllers.EffectManager")

public:
    std::vector<std::shared_ptr<const Engine::ObjectTemplate>> effectPrefabList;

    // The playing container; null, logged, for an index outside the list or
    // a template that made nothing, and for a copy without an
    // ExplosionContainer (that copy goes back to the pool).
    Containers::ExplosionContainer* Play(int index, Engine::Vector3 position);
};

}  // namespace Client::Game::Controllers
