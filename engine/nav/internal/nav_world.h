#pragma once
// The navigation service: the Detour meshes of the enabled surfaces and the
// agents that plan on them, stepped in the frame's nav phase.

#include <memory>
#include <vector>

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include "engine/core/world.h"
#include "engine/math/bounds.h"

namespace Engine {
class NavMeshAgent;
class NavMeshSurface;
}  // namespace Engine

namespace Engine::Detail {

// One built mesh with its query object and the agent settings it was built for.
struct NavMeshData {
    struct Free {
        void operator()(dtNavMesh* m) const { dtFreeNavMesh(m); }
        void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
    };
    std::unique_ptr<dtNavMesh, Free> mesh;
    std::unique_ptr<dtNavMeshQuery, Free> query;
    float agentHeight = 0;
    int tiles = 0;
    int polygons = 0;
    Bounds bounds;
};

// The planned path of one agent: its polygons from the one under the object
// to the one holding the end, the end itself and where the object stood.
struct AgentPath {
    std::shared_ptr<const NavMeshData> data;   // the mesh it was planned on
    std::vector<dtPolyRef> polys;
    Vector3 start, end;                        // on the mesh
    Vector3 followed;                          // the object's position the path last followed
    int generation = 0;                        // NavWorld's mesh generation at planning
    float speedNow = 0;                        // of an agent that walks itself
};

class NavWorld : public WorldService {
public:
    static NavWorld& Get() { return World::Get().Service<NavWorld>(); }
    static NavWorld* Find() { return World::Exists() ? World::Get().FindService<NavWorld>() : nullptr; }

    void AddSurface(NavMeshSurface* s);
    void RemoveSurface(NavMeshSurface* s);
    // A surface's mesh changed: every path is planned again.
    void MeshChanged() { ++generation_; }
    void AddAgent(NavMeshAgent* a);
    void RemoveAgent(NavMeshAgent* a);

    void OnPhase(FramePhase phase) override;

private:
    void Step(NavMeshAgent& agent, float dt);
    void Plan(NavMeshAgent& agent);
    bool Follow(NavMeshAgent& agent);
    void Corners(NavMeshAgent& agent);
    void Walk(NavMeshAgent& agent, float dt);

    std::vector<NavMeshSurface*> surfaces_;   // in enable order
    std::vector<NavMeshAgent*> agents_;       // in enable order
    int generation_ = 0;
    std::vector<dtPolyRef> scratch_;
};

}  // namespace Engine::Detail
