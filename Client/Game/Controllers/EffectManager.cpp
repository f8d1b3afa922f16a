/*
 * Turns an effect index into a running pooled effect: Play checks the index, takes a copy, makes
 * sure it can play, then places and starts it.
 */
#include "Client/Game/Controllers/EffectManager.h"

#include <fmt/format.h>

#include "Client/Framework/Pools/ObjectPool.h"
#include "Client/Game/Containers/ExplosionContainer.h"

namespace Client::Game::Controllers {

using Framework::Pools::ObjectPool;

Containers::ExplosionContainer* EffectManager::Play(int index, Engine::Vector3 position) {
    if (index < 0 || static_cast<std::size_t>(index) >= effectPrefabList.size()) {
        Engine::Log::Warning(fmt::format("EffectManager: no effect {} (the list holds {})", index, effectPrefabList.size()));
        return nullptr;
    }
    Engine::GameObject* copy = ObjectPool::Instance()->CreateGameObject(effectPrefabList[static_cast<std::size_t>(index)]);
    if (!copy) return nullptr;
    auto* container = copy->GetComponent<Containers::ExplosionContainer>();
    if (!container) {
        Engine::Log::Warning(fmt::format("EffectManager: effect {} has no ExplosionContainer", index));
        // The copy has already been taken from the pool, so it goes back before the null answer
        // leaves the caller nothing to return.
        ObjectPool::Instance()->DestroyPool(copy);
        return nullptr;
    }
    // Placed before Play, so the effect starts at its new position.
    copy->GetTransform()->SetLocalPosition(position);
    container->Play();
    return container;
}

}  // namespace Client::Game::Controllers
