#pragma once
// The actor base of the 3D modules. Each actor runs a small state machine
// whose states are shared objects (BaseFSM, one per state name for the whole
// scene); the actor holds the one it is in.
//
// Ids come from one counter of the process: Initialize hands out 1, 2, 3,
// ... in order of initialisation, never reused, a new one also when an actor
// is taken again from a pool. The state is left as it was (a pooled actor
// keeps its last life's state until its owner changes it).
//
// Removal is two-phase: the actor asks (SelfDestroyRequest(true), usually
// from a state's OnUpdate) and its owner removes it after the frame's update
// pass.

#include <memory>

#include "Client/Framework/Actors/BaseFSM.h"
#include "Client/Framework/Observers/TransformBehaviour.h"

namespace Client::Framework::Actors {

class Base3DActor : public Observerss::TransformBehaviour {
    ENGINE_COMPONENT(Base3DActor, "Client.Framework.Actors.Base3DActor")

public:
    static inline int incrementId = 1;   // the next id to hand out

    int uniqId = 0;
    bool active = false;                 // set by Initialize; nothing reads it
    std::shared_ptr<BaseFSM> state;      // null until the first change
    bool destroyRequest = false;
    bool isMovable = false;              // for derived actors; nothing reads it

    using SystemBehaviour::Initialize;
    // Takes the next id, sets active and clears the destroy request; with a
    // parent, puts the actor under it keeping its world position.
    virtual void Initialize(Engine::Transform* parent);
    // The state's OnUpdate; nothing while there is no state.
    virtual void OnUpdate();
    virtual bool IsDestory() const { return destroyRequest; }
    // The world position of the actor's own transform.
    virtual Engine::Vector3 GetPosition();
    virtual void SelfDestroyRequest(bool request) { destroyRequest = request; }
    // A hook for touch handling of derived actors.
    virtual void OnTouchObject() {}
};

}  // namespace Client::Framework::Actors
