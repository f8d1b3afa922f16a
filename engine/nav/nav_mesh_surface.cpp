// Navigation meshes: the scenery's triangles through Recast, one Detour tile
// per grid square.
#include "engine/nav/nav_mesh_surface.h"

#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/nav/internal/nav_world.h"
#include "engine/physics/collider.h"

namespace Engine {

namespace {

// Turns the colliders under a surface's object into a Detour navigation mesh. BuildNavMesh checks
// the settings, converts them to cells, gathers the scenery with CollectScenery, lays out a tile
// grid and has BuildTile run the Recast steps for each tile. The result is assembled in a fresh
// data object and replaces data_ only at the very end, so a failed build leaves the earlier mesh
// in use. Swapping or removing the data is announced to NavWorld so that agents plan again.
constexpr int kMaxTileCells = 2048 * 2048;
constexpr int kMaxTiles = 4096;
// Must match the include flag of the query filter in nav_mesh_agent.cpp, or agents find no
// polygons.
constexpr unsigned short kWalkableFlag = 1;
// Settings that are whole cells after a division forgive float rounding
// (0.2 / 0.1 must be 2, not 1).
constexpr float kCellSlack = 1e-3f;

// Recast's error lines go to the log; its other chatter is dropped.
class RecastLog : public rcContext {
public:
    // Passing true switches on both logging and timers. Logging has to stay on for doLog to be
    // called, so only the timers are turned off.
    RecastLog() : rcContext(true) { enableTimer(false); }

protected:
    void doLog(const rcLogCategory category, const char* message, const int length) override {
        if (category == RC_LOG_ERROR)
            Log::Error(fmt::format("NavMeshSurface: Recast: {}", std::string_view(message, static_cast<std::size_t>(length))));
    }
};

// The scenery: boxes that stand square to the world axes as whole solid
// columns (fast and exact), everything else as world-space triangles, each
// facing out of its shape.
struct Geometry {
    struct Solid {
        Vector3 lo, hi;
    };
    std::vector<Solid> solids;
    std::vector<float> vertices;   // x, y, z
    std::vector<int> triangles;
    // The bounds start inside out so that the first point sets both ends. They stay infinite while
    // nothing is added, so test Empty before using them.
    Vector3 lo{Mathf::Infinity, Mathf::Infinity, Mathf::Infinity};
    Vector3 hi{Mathf::NegativeInfinity, Mathf::NegativeInfinity, Mathf::NegativeInfinity};

    int Add(Vector3 p) {
        vertices.insert(vertices.end(), {p.x, p.y, p.z});
        lo = Vector3::Min(lo, p);
        hi = Vector3::Max(hi, p);
        return static_cast<int>(vertices.size() / 3 - 1);
    }
    Vector3 At(int i) const {
        const auto k = static_cast<std::size_t>(i) * 3;
        return {vertices[k], vertices[k + 1], vertices[k + 2]};
    }
    // Turned so that the shape's inside point lies behind it.
    void Triangle(int a, int b, int c, Vector3 inside) {
        const Vector3 pa = At(a);
        // A negative dot product means the normal points at the inside, and swapping two corners
        // turns it round. Recast tells floors from ceilings by the normal, so a wrong winding
        // would make a shape's underside walkable and its top not.
        if (Vector3::Dot(Vector3::Cross(At(b) - pa, At(c) - pa), pa - inside) < 0) std::swap(b, c);
        triangles.insert(triangles.end(), {a, b, c});
    }
    void AddSolid(Vector3 a, Vector3 b) {
        solids.push_back({a, b});
        lo = Vector3::Min(lo, a);
        hi = Vector3::Max(hi, b);
    }
    bool Empty() const { return triangles.empty() && solids.empty(); }
};

void AddBox(Geometry& g, const BoxCollider& box) {
    const Matrix4x4 m = box.GetTransform()->LocalToWorldMatrix();
    const Vector3 h = box.Size() * 0.5f, c = box.Center();
    Vector3 points[8];
    Vector3 lo{Mathf::Infinity, Mathf::Infinity, Mathf::Infinity}, hi = lo * -1;
    // The bits of i choose the corner: bit 0 for x, bit 1 for y, bit 2 for z. Corner 5 is
    // therefore +x, -y, +z, and kFaces below relies on this numbering.
    for (int i = 0; i < 8; ++i) {
        points[i] = m.MultiplyPoint3x4(c + Vector3{i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z});
        lo = Vector3::Min(lo, points[i]);
        hi = Vector3::Max(hi, points[i]);
    }
    // Square to the axes when every corner lies on its bounding box's corners.
    const float slack = 1e-5f * std::max(1.0f, (hi - lo).Magnitude());
    // A box turned by 90 degrees still passes, while one turned by 45 about the vertical fails
    // because its corners lie halfway along the bounds. The slack grows with the box, since
    // rounding errors do too: a diagonal of 10 allows 0.0001.
    const auto onEdge = [&](float v, float a, float b) { return std::fabs(v - a) <= slack || std::fabs(v - b) <= slack; };
    if (std::all_of(std::begin(points), std::end(points), [&](Vector3 p) {
            return onEdge(p.x, lo.x, hi.x) && onEdge(p.y, lo.y, hi.y) && onEdge(p.z, lo.z, hi.z);
        })) {
        g.AddSolid(lo, hi);
        return;
    }
    int corner[8];
    for (int i = 0; i < 8; ++i) corner[i] = g.Add(points[i]);
    const Vector3 inside = m.MultiplyPoint3x4(c);
    // Each row goes round one face, so that its two triangles share a diagonal: {0, 2, 6, 4} is
    // the -x side, where bit 0 is clear. The direction of travel does not matter, because Triangle
    // corrects it.
    static const int kFaces[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};
    for (const auto& f : kFaces) {
        g.Triangle(corner[f[0]], corner[f[1]], corner[f[2]], inside);
        g.Triangle(corner[f[0]], corner[f[2]], corner[f[3]], inside);
    }
}

// A sphere (halfSegment 0) or a capsule as a polyhedron of 12 sides and 8
// bands, its two halves pulled apart along the axis.
void AddRounded(Geometry& g, Vector3 centre, Vector3 axis, float radius, float halfSegment) {
    constexpr int kSides = 12, kBands = 8;
    // axis must have length 1. The helper direction switches when the axis is close to X, since a
    // cross product of near-parallel vectors would be almost zero and could not be normalized.
    const Vector3 u = Vector3::Cross(axis, std::fabs(axis.x) < 0.9f ? Vector3::Right() : Vector3::Forward()).Normalized();
    const Vector3 v = Vector3::Cross(axis, u);
    std::vector<int> rings;
    int ringCount = 0;
    for (int half = 0; half < 2; ++half) {
        // Each half covers bands 0 to 4 or 4 to 8, so the equator is made twice, once shifted up
        // and once down. The strip between those two rings is the capsule's straight wall; for a
        // sphere they coincide and the strip has no area. That gives 10 rings of 12 points.
        for (int band = half * kBands / 2; band <= (half + 1) * kBands / 2; ++band) {
            const float polar = Mathf::PI * static_cast<float>(band) / kBands;
            const Vector3 middle = centre + axis * (std::cos(polar) * radius + (half == 0 ? halfSegment : -halfSegment));
            for (int side = 0; side < kSides; ++side) {
                const float around = 2 * Mathf::PI * static_cast<float>(side) / kSides;
                rings.push_back(g.Add(middle + (u * std::cos(around) + v * std::sin(around)) * (std::sin(polar) * radius)));
            }
            ++ringCount;
        }
    }
    for (int r = 0; r + 1 < ringCount; ++r) {
        for (int side = 0; side < kSides; ++side) {
            // The remainder joins the last side back to the first: side 11 uses points 11 and 0.
            const auto at = [&](int ring, int s) { return rings[static_cast<std::size_t>(ring * kSides + s % kSides)]; };
            g.Triangle(at(r, side), at(r, side + 1), at(r + 1, side + 1), centre);
            g.Triangle(at(r, side), at(r + 1, side + 1), at(r + 1, side), centre);
        }
    }
}

void AddCollider(Geometry& g, const Collider& c) {
    const Detail::ShapeSpec3D spec = c.Shape();
    if (spec.kind == Detail::ShapeSpec3D::Kind::Box) {
        AddBox(g, static_cast<const BoxCollider&>(c));
        return;
    }
    // Sized as the physics world sizes them (collider.h).
    const Matrix4x4 m = c.GetTransform()->LocalToWorldMatrix();
    const Vector3 column[3] = {m.GetColumn(0).XYZ(), m.GetColumn(1).XYZ(), m.GetColumn(2).XYZ()};
    const Vector3 centre = m.MultiplyPoint3x4(c.Center());
    if (spec.kind == Detail::ShapeSpec3D::Kind::Sphere) {
        // A sphere stays round under uneven scale and takes the largest one: radius 0.5 at scale
        // (1, 2, 1) becomes 1.
        const float scale = std::max({column[0].Magnitude(), column[1].Magnitude(), column[2].Magnitude()});
        AddRounded(g, centre, Vector3::Up(), std::fabs(spec.radius) * scale, 0);
        return;
    }
    // What is left is treated as a capsule. Its radius follows the larger scale of the two axes
    // across it, its height the scale along it.
    float cross = 0;
    for (int i = 0; i < 3; ++i)
        if (i != spec.direction) cross = std::max(cross, column[i].Magnitude());
    const float radius = std::fabs(spec.radius) * cross;
    const float along = column[spec.direction].Magnitude();
    // The height counts both round ends, so a height of 2 with radius 0.5 leaves a half segment of
    // 0.5. A capsule shorter than its two radii gives 0 and becomes a sphere.
    const float halfSegment = std::max(0.0f, std::fabs(spec.height) * along * 0.5f - radius);
    // An axis scaled to zero has no direction to divide by, so up stands in for it.
    const Vector3 axis = along > 0 ? column[spec.direction] / along : Vector3::Up();
    AddRounded(g, centre, axis, radius, halfSegment);
}

Geometry CollectScenery(const GameObject& root) {
    Geometry g;
    for (const Collider* c : root.GetComponentsInChildren<Collider>()) {
        // Triggers don't block anything, and colliders attached to a rigidbody belong to objects
        // that can move, so neither becomes part of the fixed mesh.
        if (!c->IsActiveAndEnabled() || c->IsTrigger() || c->AttachedRigidbody()) continue;
        // Sizes and bounds are remembered so that a collider with bad numbers can be taken out
        // again without touching those added before it.
        const std::size_t before = g.vertices.size(), trianglesBefore = g.triangles.size(), solidsBefore = g.solids.size();
        const Vector3 lo = g.lo, hi = g.hi;
        AddCollider(g, *c);
        // One infinite or NaN bound makes the whole sum non-finite, which also covers solids, as
        // they have no vertices. The vertices are then checked one by one, as a NaN need not show
        // up in the bounds.
        bool finite = std::isfinite(g.lo.x + g.lo.y + g.lo.z + g.hi.x + g.hi.y + g.hi.z);
        for (std::size_t i = before; i < g.vertices.size() && finite; ++i) finite = std::isfinite(g.vertices[i]);
        if (finite) continue;
        Log::Warning(fmt::format("NavMeshSurface: the collider on {} is not placed at finite numbers; left out",
                                 c->GetGameObject()->Name()));
        g.vertices.resize(before);
        g.triangles.resize(trianglesBefore);
        g.solids.resize(solidsBefore);
        // The bounds must go back too: they size the tile grid, and one bad collider would
        // otherwise spoil the whole build.
        g.lo = lo;
        g.hi = hi;
    }
    return g;
}

// The agent as Detour's tiles record it (world units).
struct AgentSize {
    float height, radius, climb;
};

// Recast objects come from its own rcAlloc functions and must go back through the matching rcFree
// function, not delete. The overloads pick it by type, and Owned then frees them on every return
// path.
struct Freer {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
template <class T>
using Owned = std::unique_ptr<T, Freer>;

// One tile: the scenery's triangles inside cfg's bounds to a Detour tile
// added to mesh. False on failure; a tile without polygons adds nothing.
bool BuildTile(rcContext& ctx, const Geometry& g, const AgentSize& agent, const rcConfig& cfg, int tileX, int tileZ,
               int maxPolygons, dtNavMesh& mesh, int& polygons) {
    std::vector<int> triangles;
    // Keeps triangles whose XZ bounds overlap or touch the tile, border included. The indices
    // still point into the full vertex array, so the vertices are neither copied nor renumbered.
    for (std::size_t t = 0; t + 2 < g.triangles.size(); t += 3) {
        float lo[2] = {Mathf::Infinity, Mathf::Infinity}, hi[2] = {Mathf::NegativeInfinity, Mathf::NegativeInfinity};
        for (std::size_t k = 0; k < 3; ++k) {
            const Vector3 p = g.At(g.triangles[t + k]);
            lo[0] = std::min(lo[0], p.x), hi[0] = std::max(hi[0], p.x);
            lo[1] = std::min(lo[1], p.z), hi[1] = std::max(hi[1], p.z);
        }
        if (hi[0] < cfg.bmin[0] || lo[0] > cfg.bmax[0] || hi[1] < cfg.bmin[2] || lo[1] > cfg.bmax[2]) continue;
        triangles.insert(triangles.end(), g.triangles.begin() + static_cast<std::ptrdiff_t>(t),
                         g.triangles.begin() + static_cast<std::ptrdiff_t>(t + 3));
    }
    // The cells a solid's footprint covers (not those it only touches).
    const auto cells = [](float lo, float hi, float origin, float size, int count, int& first, int& last) {
        // For a solid from 0.2 to 0.5 with cells of 0.1 from origin 0, first is 2 and last is 4.
        // The slack stops a rounding error from adding a neighbouring cell. A solid outside the
        // tile ends with first above last and is skipped.
        first = std::max(0, static_cast<int>(std::floor((lo - origin) / size + kCellSlack)));
        last = std::min(count - 1, static_cast<int>(std::ceil((hi - origin) / size - kCellSlack)) - 1);
        return first <= last;
    };
    // The cell ranges include both ends. bottom and top count cell heights up from the tile's
    // lower bound.
    struct Columns {
        int x0, x1, z0, z1, bottom, top;
    };
    std::vector<Columns> columns;
    for (const Geometry::Solid& b : g.solids) {
        Columns c;
        if (!cells(b.lo.x, b.hi.x, cfg.bmin[0], cfg.cs, cfg.width, c.x0, c.x1) ||
            !cells(b.lo.z, b.hi.z, cfg.bmin[2], cfg.cs, cfg.height, c.z0, c.z1))
            continue;
        // Limiting bottom to one below the maximum keeps the range for top valid, and top is at
        // least bottom + 1 so that a flat box still fills a cell.
        c.bottom = std::clamp(static_cast<int>(std::floor((b.lo.y - cfg.bmin[1]) / cfg.ch)), 0, RC_SPAN_MAX_HEIGHT - 1);
        c.top = std::clamp(static_cast<int>(std::ceil((b.hi.y - cfg.bmin[1]) / cfg.ch)), c.bottom + 1, RC_SPAN_MAX_HEIGHT);
        columns.push_back(c);
    }
    // Having no scenery here is a success, since a grid over scattered objects has empty squares.
    if (triangles.empty() && columns.empty()) return true;

    Owned<rcHeightfield> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return false;
    // A solid's top is level, so its spans are marked walkable directly, with no slope test.
    for (const Columns& c : columns)
        for (int z = c.z0; z <= c.z1; ++z)
            for (int x = c.x0; x <= c.x1; ++x)
                if (!rcAddSpan(&ctx, *solid, x, z, static_cast<unsigned short>(c.bottom), static_cast<unsigned short>(c.top),
                               RC_WALKABLE_AREA, cfg.walkableClimb))
                    return false;
    if (!triangles.empty()) {
        const int count = static_cast<int>(triangles.size() / 3);
        const int vertexCount = static_cast<int>(g.vertices.size() / 3);
        // Triangles start as not walkable and only those within the slope limit are marked. Steep
        // ones are rasterized all the same, so they still act as obstacles.
        std::vector<unsigned char> areas(static_cast<std::size_t>(count), RC_NULL_AREA);
        rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, g.vertices.data(), vertexCount, triangles.data(), count,
                                areas.data());
        if (!rcRasterizeTriangles(&ctx, g.vertices.data(), vertexCount, triangles.data(), areas.data(), count, *solid,
                                  cfg.walkableClimb))
            return false;
    }
    // The first filter lets agents step onto low obstacles within walkableClimb, the second
    // removes floors with too little headroom. In this order, spans opened up by the first also
    // have to pass the headroom test.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    Owned<rcCompactHeightfield> compact(rcAllocCompactHeightfield());
    if (!compact || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *compact)) return false;
    // The compact field holds what the later steps need, so the larger one is released early to
    // lower peak memory.
    solid.reset();
    // Shrinks the floor by the agent's radius. Paths are planned for a point, and this keeps the
    // agent's body clear of walls and edges.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *compact)) return false;
    // Layer regions don't overlap in XZ and, unlike Recast's watershed method, need no distance
    // field built first.
    if (!rcBuildLayerRegions(&ctx, *compact, cfg.borderSize, cfg.minRegionArea)) return false;

    Owned<rcContourSet> contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&ctx, *compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) return false;
    // A floor can vanish entirely through erosion or the minimum region area. That counts as an
    // empty tile, not as a failure.
    if (contours->nconts == 0) return true;
    Owned<rcPolyMesh> poly(rcAllocPolyMesh());
    if (!poly || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *poly)) return false;
    if (poly->npolys == 0) return true;
    // The polygon limit comes from the bits BuildNavMesh leaves for a polygon's index. Vertex
    // indices are 16 bits wide, with 0xffff reserved to mean none.
    if (poly->npolys > maxPolygons || poly->nverts >= 0xffff) {
        Log::Error(fmt::format("NavMeshSurface: tile ({}, {}) has {} polygons, more than {}; use smaller tiles", tileX,
                               tileZ, poly->npolys, maxPolygons));
        return false;
    }
    // Recast leaves setting the flags to its caller. Without this step the agents' query filter
    // would reject the polygons.
    for (int i = 0; i < poly->npolys; ++i) poly->flags[i] = poly->areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;

    dtNavMeshCreateParams params{};
    params.verts = poly->verts;
    params.vertCount = poly->nverts;
    params.polys = poly->polys;
    params.polyAreas = poly->areas;
    params.polyFlags = poly->flags;
    params.polyCount = poly->npolys;
    params.nvp = poly->nvp;
    // No height detail: the scenery's walkable tops are flat planes, which the
    // polygons' own corners describe (Detour triangulates them).
    params.walkableHeight = agent.height;
    // These sizes are in world units, whereas the fields of the same name in cfg are in cells.
    params.walkableRadius = agent.radius;
    params.walkableClimb = agent.climb;
    params.tileX = tileX;
    // Detour calls the second grid axis y; here it runs along world Z.
    params.tileY = tileZ;
    rcVcopy(params.bmin, poly->bmin);
    rcVcopy(params.bmax, poly->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) {
        Log::Error(fmt::format("NavMeshSurface: Detour refused tile ({}, {})", tileX, tileZ));
        return false;
    }
    // On success the mesh owns the buffer and frees it with the tile. On failure it still belongs
    // to this function, hence the dtFree.
    if (dtStatusFailed(mesh.addTile(data, size, DT_TILE_FREE_DATA, 0, nullptr))) {
        dtFree(data);
        Log::Error(fmt::format("NavMeshSurface: Detour could not add tile ({}, {})", tileX, tileZ));
        return false;
    }
    polygons += poly->npolys;
    return true;
}

// The smallest number of bits that can number count things: 5 gives 3, and 1 gives 0.
int BitsFor(int count) {
    int bits = 0;
    while ((1 << bits) < count) ++bits;
    return bits;
}

}  // namespace

NavMeshSurface::NavMeshSurface() = default;
NavMeshSurface::~NavMeshSurface() {
    if (auto* w = Detail::NavWorld::Find()) w->RemoveSurface(this);
}

// Enabling only registers the surface. Agents pass it over until BuildNavMesh has given it
// polygons.
void NavMeshSurface::OnEnable() { Detail::NavWorld::Get().AddSurface(this); }
void NavMeshSurface::OnDisable() {
    if (auto* w = Detail::NavWorld::Find()) w->RemoveSurface(this);
}

bool NavMeshSurface::BuildNavMesh() {
    const std::string& name = GetGameObject()->Name();
    const float values[] = {agentRadius, agentHeight, agentClimb, agentSlope, cellSize, cellHeight, minRegionArea, tileSize};
    const bool finite = std::all_of(std::begin(values), std::end(values), [](float v) { return std::isfinite(v); });
    // Finite values are checked first, and the sizes used as divisors must be above zero. A slope
    // of 90 or more is refused because a wall would count as floor.
    if (!finite || !(cellSize > 0) || !(cellHeight > 0) || !(agentHeight > 0) || agentRadius < 0 || agentClimb < 0 ||
        agentSlope < 0 || agentSlope >= 90 || minRegionArea < 0 || tileSize < 0) {
        Log::Error(fmt::format("NavMeshSurface.BuildNavMesh on {}: the settings are not usable", name));
        return false;
    }

    const AgentSize agent{agentHeight, agentRadius, agentClimb};
    rcConfig c{};
    c.cs = cellSize;
    c.ch = cellHeight;
    c.walkableSlopeAngle = agentSlope;
    // Rounding goes against the agent: height and radius up, climb down. With cells of 0.2, a
    // radius of 0.5 becomes 3 cells and a climb of 0.45 becomes 2.
    c.walkableHeight = static_cast<int>(std::ceil(agentHeight / cellHeight - kCellSlack));
    c.walkableClimb = static_cast<int>(std::floor(agentClimb / cellHeight + kCellSlack));
    c.walkableRadius = static_cast<int>(std::ceil(agentRadius / cellSize - kCellSlack));
    // Lengths and areas are converted to cells as well. With a cellSize of 0.25, the edge limit of
    // 12 units is 48 cells and a region area of 2 is 32 cells.
    c.maxEdgeLen = static_cast<int>(12 / cellSize);
    c.maxSimplificationError = 1.3f;
    c.minRegionArea = static_cast<int>(minRegionArea / (cellSize * cellSize));
    c.maxVertsPerPoly = 6;

    const Geometry g = CollectScenery(*GetGameObject());
    auto data = std::make_shared<Detail::NavMeshData>();
    data->agentHeight = agentHeight;

    // The tile grid: tiles (0, 0) .. (columns - 1, rows - 1) from origin.
    float origin[3] = {0, 0, 0};
    float tileWidth = 1, tileDepth = 1;
    // Without scenery the grid stays at zero tiles. The build then still succeeds and yields a
    // mesh with no polygons, replacing any earlier one.
    int columns = 0, rows = 0, tileCells = 0;
    const bool tiled = tileSize > 0;
    if (!g.Empty()) {
        if (tiled) {
            // The tile size is rounded to whole cells so that neighbouring tiles share one cell
            // grid: 10 units at a cellSize of 0.3 become 33 cells, or about 9.9 units.
            tileCells = std::max(1, static_cast<int>(std::lround(tileSize / cellSize)));
            tileWidth = tileDepth = static_cast<float>(tileCells) * cellSize;
            // Tiles are centred on multiples of their width, not on the scenery, so added scenery
            // does not shift their edges. With a width of 10, a lowest x of -12 gives floor(-7 /
            // 10) = -1, and the origin becomes -15.
            const float x0 = std::floor((g.lo.x + tileWidth * 0.5f) / tileWidth);
            const float z0 = std::floor((g.lo.z + tileWidth * 0.5f) / tileWidth);
            const float x1 = std::floor((g.hi.x + tileWidth * 0.5f) / tileWidth);
            const float z1 = std::floor((g.hi.z + tileWidth * 0.5f) / tileWidth);
            const float tiles = (x1 - x0 + 1) * (z1 - z0 + 1);
            const float border = static_cast<float>(c.walkableRadius + 3);
            const float side = static_cast<float>(tileCells) + 2 * border;
            // Tested as floats before the casts below, so a huge count can't overflow an int. The
            // negated form also refuses NaN.
            if (!(tiles <= kMaxTiles) || !(side * side <= kMaxTileCells)) {
                Log::Error(fmt::format("NavMeshSurface.BuildNavMesh on {}: {} tiles of {} cells a side are too many",
                                       name, tiles, side));
                return false;
            }
            columns = static_cast<int>(x1 - x0) + 1;
            rows = static_cast<int>(z1 - z0) + 1;
            origin[0] = x0 * tileWidth - tileWidth * 0.5f;
            origin[2] = z0 * tileWidth - tileWidth * 0.5f;
        } else {
            // At least one cell wide, so that scenery without width still gives a valid grid.
            tileWidth = std::max(g.hi.x - g.lo.x, cellSize);
            tileDepth = std::max(g.hi.z - g.lo.z, cellSize);
            const float cells = std::ceil(tileWidth / cellSize) * std::ceil(tileDepth / cellSize);
            if (!(cells <= kMaxTileCells)) {
                Log::Error(fmt::format("NavMeshSurface.BuildNavMesh on {}: {} cells in one tile are too many; set a tileSize",
                                       name, cells));
                return false;
            }
            columns = rows = 1;
            origin[0] = g.lo.x;
            origin[2] = g.lo.z;
        }
    }

    // Tile and polygon numbers share 22 bits, because Detour's default 32-bit references keep at
    // least 10 for a salt. For 100 tiles that is 7 bits and 15 bits, or 32768 polygons a tile; the
    // full 4096 tiles leave 1024 polygons each.
    const int tileBits = BitsFor(std::max(1, columns * rows));
    const int polyBits = std::min(22 - tileBits, 16);
    dtNavMeshParams params{};
    rcVcopy(params.orig, origin);
    params.tileWidth = tileWidth;
    params.tileHeight = tileDepth;
    params.maxTiles = 1 << tileBits;
    params.maxPolys = 1 << polyBits;
    data->mesh.reset(dtAllocNavMesh());
    data->query.reset(dtAllocNavMeshQuery());
    if (!data->mesh || !data->query || dtStatusFailed(data->mesh->init(&params))) {
        Log::Error(fmt::format("NavMeshSurface.BuildNavMesh on {}: Detour could not make the mesh", name));
        return false;
    }

    RecastLog ctx;
    for (int tz = 0; tz < rows; ++tz) {
        for (int tx = 0; tx < columns; ++tx) {
            rcConfig cfg = c;
            cfg.bmin[0] = origin[0] + static_cast<float>(tx) * tileWidth;
            cfg.bmin[2] = origin[2] + static_cast<float>(tz) * tileDepth;
            // Tops a whole number of cells above the lowest point land just
            // below a cell's top, so flat blocks keep their heights.
            cfg.bmin[1] = g.lo.y - cellHeight * 0.99f;
            cfg.bmax[0] = cfg.bmin[0] + tileWidth;
            cfg.bmax[2] = cfg.bmin[2] + tileDepth;
            cfg.bmax[1] = g.hi.y;
            if (tiled) {
                cfg.tileSize = tileCells;
                // The border lets a tile see the scenery around it, so its floor is not eroded
                // along the seam and joins up with its neighbours. It must equal the border used
                // in the size check above.
                cfg.borderSize = c.walkableRadius + 3;
                cfg.width = cfg.height = tileCells + cfg.borderSize * 2;
                const float pad = static_cast<float>(cfg.borderSize) * cellSize;
                cfg.bmin[0] -= pad;
                cfg.bmin[2] -= pad;
                cfg.bmax[0] += pad;
                cfg.bmax[2] += pad;
            } else {
                rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
            }
            int polygons = 0;
            if (!BuildTile(ctx, g, agent, cfg, tx, tz, params.maxPolys, *data->mesh, polygons)) {
                Log::Error(fmt::format("NavMeshSurface.BuildNavMesh on {}: tile ({}, {}) failed; the old mesh is kept",
                                       name, tx, tz));
                return false;
            }
            data->polygons += polygons;
        }
    }
    // The last argument limits how many nodes a search may visit. A search that runs out of them
    // returns the best path found so far.
    if (dtStatusFailed(data->query->init(data->mesh.get(), 2048))) {
        Log::Error(fmt::format("NavMeshSurface.BuildNavMesh on {}: Detour could not make the query", name));
        return false;
    }

    const dtNavMesh& mesh = *data->mesh;
    bool any = false;
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh.getTile(i);
        // Slots that hold no tile have no header. The tile count is therefore of tiles with
        // polygons and can be lower than the grid's.
        if (!tile || !tile->header || tile->header->polyCount == 0) continue;
        for (int v = 0; v < tile->header->vertCount; ++v) {
            const float* p = &tile->verts[v * 3];
            // The first vertex sets the bounds; growing the default ones instead could wrongly
            // take in the world origin.
            if (!any) data->bounds = Bounds::FromMinMax({p[0], p[1], p[2]}, {p[0], p[1], p[2]});
            data->bounds.Encapsulate({p[0], p[1], p[2]});
            any = true;
        }
        ++data->tiles;
    }
    // The swap comes before the notice, so that a plan made in response finds the new mesh. Paths
    // that still hold the old data keep it alive until they are planned again.
    data_ = std::move(data);
    if (auto* w = Detail::NavWorld::Find()) w->MeshChanged();
    return true;
}

// With nothing to remove it returns early, which spares the agents a needless new plan.
void NavMeshSurface::RemoveData() {
    if (!data_) return;
    data_.reset();
    if (auto* w = Detail::NavWorld::Find()) w->MeshChanged();
}

// True after any successful build, even one that produced no polygons; use PolygonCount to tell
// whether there is floor.
bool NavMeshSurface::HasNavMesh() const { return data_ != nullptr; }
int NavMeshSurface::TileCount() const { return data_ ? data_->tiles : 0; }
int NavMeshSurface::PolygonCount() const { return data_ ? data_->polygons : 0; }
Engine::Bounds NavMeshSurface::MeshBounds() const { return data_ ? data_->bounds : Engine::Bounds{}; }

}  // namespace Engine
