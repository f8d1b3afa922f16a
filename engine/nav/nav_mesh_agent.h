#pragma once
// A navigation agent: plans paths on the navigation meshes of the enabled
// NavMeshSurfaces (nav_mesh_surface.h) and, with a speed, walks them.
//
// SetDestination only asks: the frame's nav step (right after Update) plans
// every asked-for path, so PathPending() is true from the call until that
// step. The plan starts at the mesh point nearest to the object's position
// and ends at the mesh point nearest to the destination (each searched
// within 1 unit across and the surface's agentHeight up and down):
//   Complete  the path reaches the destination's mesh point;
//   Partial   that point can't be reached: the path leads to the reachable
//             point nearest to it;
//   Invalid   no mesh near the object or the destination: no corners.
// With no path (never asked, ResetPath, disabled) the status is Complete.
//
// Corners() is the straight path: the object's place on the mesh first, then
// every turn, then the end. Each nav step moves the path's start to where
// the object now stands (it may be moved by anything: a character
// controller, a tween), so passed corners drop off; an object that left its
// path (moved through a wall, set somewhere else) gets a new plan. A rebuilt
// mesh also plans every path again.
//
// With speed, angularSpeed and acceleration above 0 the agent moves its
// object itself along the corners (accelerating, braking to stop at the end,
// turning its yaw towards where it goes at angularSpeed); a 0 in speed or
// acceleration makes it plan only, a 0 angularSpeed leaves the rotation.

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/vector.h"

namespace Engine {

enum class NavMeshPathStatus { PathComplete, PathPartial, PathInvalid };

namespace Detail {
struct AgentPath;
class NavWorld;
}

class NavMeshAgent : public Component {
    ENGINE_COMPONENT(NavMeshAgent, "Engine.NavMeshAgent")

public:
    NavMeshAgent();
    ~NavMeshAgent() override;

    float speed = 3.5f;             // units a second
    float angularSpeed = 120;       // degrees a second
    float acceleration = 8;         // units a second, a second

    // Asks for a path to target. False, logged, while the agent is not
    // enabled on an active object, or when target is not finite.
    bool SetDestination(Vector3 target);
    // Drops the path (and a pending request).
    void ResetPath();

    Vector3 Destination() const { return destination_; }
    bool PathPending() const { return pending_; }
    NavMeshPathStatus PathStatus() const { return status_; }
    bool HasPath() const { return !corners_.empty(); }
    const std::vector<Vector3>& Corners() const { return corners_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Detail::NavWorld;
    Vector3 destination_;
    bool pending_ = false;
    NavMeshPathStatus status_ = NavMeshPathStatus::PathComplete;
    std::vector<Vector3> corners_;
    std::unique_ptr<Detail::AgentPath> path_;
};

}  // namespace Engine
