#pragma once
// Steps actors once a frame and removes those that asked to be: a list of
// actors per type name, the types in the order they were first added.
//
// OnUpdate (the owner's once-a-frame step):
//   1. every actor's OnUpdate, type after type, each list in order;
//   2. then each list from its last actor to its first: an actor whose
//      IsDestory() answers true is given back to the scene's ObjectPool
//      (DestroyPool) and removed.
// Actors are held by weak handles: one destroyed outright is skipped and
// dropped. Changes during the pass: an actor (or type) added is stepped from
// the next frame on; one deleted is given back at once, skipped for the rest
// of the pass and its entry dropped after it. OnUpdate called again from
// inside the pass is refused (logged).

#include <string>
#include <string_view>
#include <vector>

#include "Client/Framework/Actors/Base3DActor.h"
#include "Client/Framework/Core/SystemBehaviour.h"

namespace Client::Framework::Pools {

class ActorPool : public Core::SystemBehaviour {
    ENGINE_COMPONENT(ActorPool, "Client.Framework.Pools.ActorPool")

public:
    using Actor = Actors::Base3DActor;
    struct TypeList {
        std::string type;
        std::vector<Engine::Ref<Actor>> actors;   // registration order; empty entries are purged after a pass
    };

    // Appends the actor to the list of type (made on first use). Nothing for null.
    void AddActor(Actor* actor, const std::string& type);
    // When the list of type holds the actor: gives its object back to the
    // ObjectPool and removes it from the list (its first entry). Otherwise
    // nothing.
    void DeleteActor(Actor* actor, const std::string& type);
    void OnUpdate();

    const std::vector<TypeList>& objectDict() const { return objectDict_; }
    // The live actors of a type, in order (empty for an unknown type).
    std::vector<Actor*> GetActors(std::string_view type) const;

private:
    TypeList* Find(std::string_view type);
    void GiveBack(std::size_t type, std::size_t index);

    std::vector<TypeList> objectDict_;
    bool inPass_ = false;
};

}  // namespace Client::Framework::Pools
