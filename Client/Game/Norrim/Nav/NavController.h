#pragma once
// Walks a character along the path of its navigation agent. The agent only
// plans (Inititalize sets its own speeds to 0); this component does the
// moving, through the object's character controller, once a frame (Update).
//
// A frame's walk step, with s = walkSpeed x frame time:
//   - a destination kept back while the agent's path was invalid is handed
//     to the planner again, and nothing else happens this frame; a retried
//     plan that comes back invalid is kept back again for the next frame;
//   - path pending: no move;
//   - the aim is the first corner at least s away in the XZ plane (else the
//     last corner looked at);
//   - reached (within stopDistance of LastCorner, XZ): the rest of the way;
//   - aim more than turnAngle off the facing: turn in place at up to
//     turnAngularSpeed, no move;
//   - else turn at up to angularSpeed (all of it when the aim is nearer than
//     s) and step along the new facing; within speedDownDistance of the end
//     the step shrinks to s x (1 - |angle| / turnAngle).
// Nothing walks before the first SetDestination or after Stop; standing
// still counts as a step of length 0 for the animation (normal playback
// speed, the smoothed speed running down).
// No vertical motion is added. With `anim`, the smoothed speed drives its
// "Speed" float and its playback speed. A frame of time 0 (or not finite)
// moves and updates nothing.

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/nav/character_controller.h"
#include "engine/nav/nav_mesh_agent.h"

namespace Norrim::Nav {

class NavController : public Engine::Component {
    ENGINE_COMPONENT(NavController, "Norrim.Nav.NavController")

public:
    float walkSpeed = 2;              // units a second
    float angularSpeed = 200;         // degrees a second while walking
    float turnAngle = 45;             // degrees above which it turns in place
    float turnAngularSpeed = 1000;    // degrees a second when turning in place
    float speedDownDistance = 0.5f;
    float stopDistance = 0.01f;
    float Speed2Anim = 1;
    float stopSpeed = 0.01f;
    float averageSpeed = 0.5f;        // weight of the new speed in lastSpeed

    Engine::Ref<Engine::NavMeshAgent> agent;
    Engine::Ref<Engine::Animator> anim;   // optional
    Engine::Ref<Engine::CharacterController> chrController;
    Engine::Vector3 destination;
    float lastSpeed = 0;
    bool targetStacking = false;
    Engine::Vector3 targetPosition;

    // Once (nothing while `agent` is set): takes the object's agent and
    // character controller and makes the agent plan only.
    void Inititalize();
    void SetDestination(Engine::Vector3 pos);
    // Stands still until the next SetDestination (the planner's path is
    // dropped, a kept-back destination forgotten).
    void Stop();
    bool HasDestination() const { return hasDestination_; }
    bool IsReached();
    Engine::Vector3 LastCorner();
    // The distance with both points at dst's height.
    static float DistanceXZ(Engine::Vector3 src, Engine::Vector3 dst);

    // The walk step of one frame of dt seconds (Update calls it with the
    // frame time).
    void Step(float dt);

protected:
    void Update() override;

private:
    // The smoothed speed, the "Speed" float and the playback speed after a step.
    void Animate(float step, float dt);

    bool hasDestination_ = false;
    bool retried_ = false;   // a kept-back destination was handed to the planner again
};

}  // namespace Norrim::Nav
