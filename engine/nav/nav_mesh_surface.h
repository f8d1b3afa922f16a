#pragma once
// A navigation mesh built from the scenery under an object (Recast), for the
// agents of engine/nav/nav_mesh_agent.h to plan on (Detour).
//
// BuildNavMesh() voxelises every solid static collider under the surface's
// object (itself included): enabled, on an active object, not a trigger and
// not under a Rigidbody. Boxes count exactly; spheres and capsules as small
// polyhedra. Surfaces no steeper than agentSlope, with agentHeight of room
// above them, become walkable; steps up to agentClimb join neighbouring
// surfaces; the walkable area keeps agentRadius (rounded up to whole cells)
// away from walls and edges. Walkable patches smaller than minRegionArea
// are dropped.
//
// tileSize > 0 cuts the mesh into square tiles of about that many world
// units (whole cells), on a grid with one tile centred on the world origin;
// neighbouring tiles are joined along their shared edges. 0 builds one tile
// over everything.
//
// The mesh serves agents while the surface is enabled and active; a rebuild
// replaces it whole, and agents with a path plan it again on the next nav
// step. Changing the settings or the scenery changes nothing until the next
// BuildNavMesh().

#include <memory>

#include "engine/core/component.h"
#include "engine/math/bounds.h"

namespace Engine {

namespace Detail {
struct NavMeshData;
class NavWorld;
}

class NavMeshSurface : public Component {
    ENGINE_COMPONENT(NavMeshSurface, "Engine.NavMeshSurface")

public:
    NavMeshSurface();
    ~NavMeshSurface() override;

    float agentRadius = 0.25f;
    float agentHeight = 1.6f;
    float agentClimb = 0.2f;
    float agentSlope = 45;          // degrees
    float cellSize = 0.1f;          // voxel width
    float cellHeight = 0.1f;        // voxel height
    float minRegionArea = 0.1f;     // square world units
    float tileSize = 0;             // world units; 0: one tile

    // Builds the mesh anew. False, logged, when the settings are not usable
    // (not finite, sizes not above 0, or so fine that a tile would hold more
    // than 2048 x 2048 cells or the mesh more than 4096 tiles) or Recast or
    // Detour fail; the previous mesh is kept then. No scenery at all builds
    // an empty mesh (true).
    bool BuildNavMesh();
    // Drops the mesh.
    void RemoveData();

    bool HasNavMesh() const;
    int TileCount() const;          // tiles holding polygons
    int PolygonCount() const;
    Engine::Bounds MeshBounds() const;   // around every polygon; zero box without any

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Detail::NavWorld;
    std::shared_ptr<const Detail::NavMeshData> data_;
};

}  // namespace Engine
