/*
 * Takes a character copy from the object pool, places it in the field and initialises it for a
 * side, a stage index and a master record. The order matters: parent and position are set before
 * the actor's Initialize. Failure is reported as null, so callers must test the result.
 */
#include "Client/Game/Containers/FieldContainer.h"

#include "Client/Framework/Pools/ObjectPool.h"
#include "Client/Game/Controllers/CharaActor.h"

namespace Client::Game::Containers {

Controllers::CharaActor* FieldContainer::CreateChara(const Model::Master::CharaModel& model, bool ally, int stageIndex,
                                                     Engine::Vector3 position) {
    auto* pool = Framework::Pools::ObjectPool::Instance();
    Engine::GameObject* go = pool->CreateGameObject(charaWalkObjectPrefab);
    auto* actor = go ? go->GetComponent<Controllers::CharaActor>() : nullptr;
    if (!actor) {
        Engine::Log::Error("FieldContainer: the character template makes no CharaActor");
        // A copy without the component goes back to the pool; otherwise it would stay in use with
        // no owner.
        if (go) pool->DestroyPool(go);
        return nullptr;
    }
    // Placed first: Init reads the tile under the character.
    if (Engine::Transform* root = charaRoot.Get()) go->GetTransform()->SetParent(root, false);
    // The position is local to charaRoot, or to the copy's current parent when charaRoot is empty.
    go->GetTransform()->SetLocalPosition(position);
    actor->Initialize(charaRoot.Get(), ally, stageIndex, model);
    actor->SetPosition(position);
    return actor;
}

}  // namespace Client::Game::Containers
