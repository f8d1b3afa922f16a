// Navigation agents and the nav step that plans and follows their paths.
#include "engine/nav/nav_mesh_agent.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/nav/internal/nav_world.h"
#include "engine/nav/nav_mesh_surface.h"

namespace Engine {

namespace Detail {

namespace {

// Plans agents' paths on the surfaces' navigation meshes and moves agents along them. In the Nav
// phase, Step takes each active agent: a pending request or a changed mesh generation leads to
// Plan, a moved object to Follow, and Walk then moves the object itself if the agent has a speed.
// Plan builds the polygon path from nothing, Follow only shifts its start, and both finish in
// Corners, which turns polygons into the points that Walk uses. The two share scratch_ as a work
// buffer, so its contents mean nothing between calls.
constexpr int kMaxPathPolygons = 1024;
constexpr int kMaxCorners = 128;
constexpr int kMaxVisited = 16;
constexpr float kSearchAcross = 1;        // half width of the box searched for the nearest mesh point
constexpr float kLeftPath = 0.5f;         // an object this far (XZ) from its path's start has left it

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
// Exact: Vector3's == is approximate, and a slow walker must still be followed.
bool Same(Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
float DistanceXZ(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// The include flag must match kWalkableFlag in nav_mesh_surface.cpp. A polygon whose flags lack
// that bit is invisible to the queries here.
const dtQueryFilter& Walkable() {
    static const dtQueryFilter filter = [] {
        dtQueryFilter f;
        f.setIncludeFlags(1);
        return f;
    }();
    return filter;
}

// The polygon nearest to p on data's mesh, and the point on it; 0 when none
// lies within the search box.
dtPolyRef Nearest(const NavMeshData& data, Vector3 p, Vector3& onMesh) {
    const float extents[3] = {kSearchAcross, data.agentHeight, kSearchAcross};
    dtPolyRef ref = 0;
    float nearest[3];
    // Detour can report success and still leave ref at 0 when the box holds no polygon, so both
    // are tested. Passing &p.x relies on Vector3 holding x, y and z as three consecutive floats.
    if (dtStatusFailed(data.query->findNearestPoly(&p.x, extents, &Walkable(), &ref, nearest)) || !ref) return 0;
    onMesh = {nearest[0], nearest[1], nearest[2]};
    return ref;
}

}  // namespace

// Order of registration matters: Plan takes the first surface with a mesh near the object. The
// mesh change is announced even for a surface already in the list.
void NavWorld::AddSurface(NavMeshSurface* s) {
    if (std::find(surfaces_.begin(), surfaces_.end(), s) == surfaces_.end()) surfaces_.push_back(s);
    MeshChanged();
}

// An unknown surface returns before MeshChanged, so a second removal does not make the agents plan
// again.
void NavWorld::RemoveSurface(NavMeshSurface* s) {
    const auto it = std::find(surfaces_.begin(), surfaces_.end(), s);
    if (it == surfaces_.end()) return;
    surfaces_.erase(it);
    MeshChanged();
}

void NavWorld::AddAgent(NavMeshAgent* a) {
    if (std::find(agents_.begin(), agents_.end(), a) == agents_.end()) agents_.push_back(a);
}

void NavWorld::RemoveAgent(NavMeshAgent* a) { std::erase(agents_, a); }

void NavWorld::OnPhase(FramePhase phase) {
    if (phase != FramePhase::Nav) return;
    const float dt = Time::DeltaTime();
    for (NavMeshAgent* a : agents_)
        if (a->IsActiveAndEnabled()) Step(*a, dt);
}

// A request is handled first, because it replaces whatever path exists. An agent whose last plan
// failed holds no mesh data, so it is not tried again until SetDestination asks.
void NavWorld::Step(NavMeshAgent& a, float dt) {
    if (a.pending_) {
        a.pending_ = false;
        Plan(a);
    } else if (a.path_->data) {
        AgentPath& path = *a.path_;
        // Checked before following, since the stored polygon references belong to the mesh they
        // were planned on and say nothing about a new one.
        if (path.generation != generation_) {
            Plan(a);
        } else if (!Same(a.GetTransform()->Position(), path.followed) && !Follow(a)) {
            Plan(a);
        }
    }
    Walk(a, dt);
}

void NavWorld::Plan(NavMeshAgent& a) {
    AgentPath& path = *a.path_;
    // Everything is reset to an invalid, empty path first, so each early return below leaves a
    // consistent result. Exits after a surface was chosen must drop path.data again, because Step
    // takes its presence to mean there is a path.
    path.data.reset();
    path.polys.clear();
    a.corners_.clear();
    a.status_ = NavMeshPathStatus::PathInvalid;
    const Vector3 from = a.GetTransform()->Position();
    path.followed = from;
    path.generation = generation_;
    if (!Finite(from)) return;

    // The first surface with a mesh near the object plans the path.
    const NavMeshData* data = nullptr;
    dtPolyRef startRef = 0;
    Vector3 start;
    for (const NavMeshSurface* s : surfaces_) {
        if (!s->data_ || !s->data_->polygons) continue;
        startRef = Nearest(*s->data_, from, start);
        if (!startRef) continue;
        data = s->data_.get();
        // Sharing ownership keeps this mesh alive for the path even if the surface swaps or drops
        // its data.
        path.data = s->data_;
        break;
    }
    if (!data) return;
    Vector3 end;
    // The destination is looked up on the same mesh as the start, so a path does not cross from
    // one surface to another.
    const dtPolyRef endRef = Nearest(*data, a.destination_, end);
    if (!endRef) {
        path.data.reset();
        return;
    }
    // findPath writes straight into the buffer, so it needs its full size here; Follow may have
    // left it shorter.
    scratch_.resize(kMaxPathPolygons);
    int count = 0;
    if (dtStatusFailed(data->query->findPath(startRef, endRef, &start.x, &end.x, &Walkable(), scratch_.data(), &count,
                                             kMaxPathPolygons)) ||
        count == 0) {
        path.data.reset();
        return;
    }
    // When the goal can't be reached, findPath still succeeds with a path to the polygon it found
    // closest to it. A last polygon other than endRef reveals that, and also a path cut off at
    // kMaxPathPolygons.
    const bool partial = scratch_[static_cast<std::size_t>(count - 1)] != endRef;
    if (partial) {
        float closest[3];
        if (dtStatusFailed(data->query->closestPointOnPoly(scratch_[static_cast<std::size_t>(count - 1)], &end.x, closest,
                                                           nullptr))) {
            path.data.reset();
            return;
        }
        end = {closest[0], closest[1], closest[2]};
    }
    path.polys.assign(scratch_.begin(), scratch_.begin() + count);
    path.start = start;
    path.end = end;
    a.status_ = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    Corners(a);
}

// Moves the path's start to where the object stands now: along the mesh
// from the old start, keeping the polygons still ahead. False when the
// object can't be reached that way (it left the path).
bool NavWorld::Follow(NavMeshAgent& a) {
    AgentPath& path = *a.path_;
    const NavMeshData& data = *path.data;
    const Vector3 to = a.GetTransform()->Position();
    if (!Finite(to) || path.polys.empty()) return false;
    float result[3];
    dtPolyRef visited[kMaxVisited];
    int visitedCount = 0;
    // The move is held to the mesh and stops or slides at its edges, so the result can differ from
    // where the object really is.
    if (dtStatusFailed(data.query->moveAlongSurface(path.polys.front(), &path.start.x, &to.x, &Walkable(), result, visited,
                                                    &visitedCount, kMaxVisited)) ||
        visitedCount == 0)
        return false;
    const Vector3 reached{result[0], result[1], result[2]};
    // An object set 3 units beyond a wall gets a reached point at the wall; the gap of 3 is above
    // 0.5, so the caller plans anew. Height is not compared, which lets an object hover above its
    // path.
    if (DistanceXZ(reached, to) > kLeftPath) return false;

    // The last polygon walked through that is still on the path; the
    // polygons before it on the path are behind, the walk back to it ahead.
    int onPath = -1, walked = -1;
    for (int i = visitedCount - 1; i >= 0 && onPath < 0; --i) {
        for (int j = static_cast<int>(path.polys.size()) - 1; j >= 0; --j) {
            if (path.polys[static_cast<std::size_t>(j)] == visited[i]) {
                onPath = j;
                walked = i;
                break;
            }
        }
    }
    if (onPath < 0) return false;
    // With path A B C and visited A B, the match is B and the new path is B C. With visited A D,
    // where D is off the path, the match is A and the new path is D A B C, so the polygons stay
    // connected from the object's place onwards.
    scratch_.clear();
    for (int i = visitedCount - 1; i > walked; --i) scratch_.push_back(visited[i]);
    scratch_.insert(scratch_.end(), path.polys.begin() + onPath, path.polys.end());
    path.polys.swap(scratch_);

    float height = reached.y;
    // moveAlongSurface does not set the height to the mesh's, so it is read from the polygon here.
    // If that fails, height keeps the value it was given.
    data.query->getPolyHeight(path.polys.front(), result, &height);
    path.start = {reached.x, height, reached.z};
    // Stores the object's real position, not the mesh point, because Step compares it with the
    // transform to skip objects that stand still.
    path.followed = to;
    Corners(a);
    return true;
}

// Needs path.data and a polygon list that runs from start to end. On failure the corners stay
// empty, which HasPath reports as no path.
void NavWorld::Corners(NavMeshAgent& a) {
    const AgentPath& path = *a.path_;
    float points[kMaxCorners * 3];
    int count = 0;
    a.corners_.clear();
    if (dtStatusFailed(path.data->query->findStraightPath(&path.start.x, &path.end.x, path.polys.data(),
                                                          static_cast<int>(path.polys.size()), points, nullptr, nullptr,
                                                          &count, kMaxCorners)))
        return;
    for (int i = 0; i < count; ++i) a.corners_.push_back({points[i * 3], points[i * 3 + 1], points[i * 3 + 2]});
}

// An agent with a speed walks its corners: it speeds up by acceleration,
// brakes so that it stops at the end, and turns its yaw towards where it goes.
void NavWorld::Walk(NavMeshAgent& a, float dt) {
    AgentPath& path = *a.path_;
    // The negated comparisons also stop on NaN. Fewer than two corners means there is nowhere to
    // go, since the first is the object's own place.
    if (!(a.speed > 0) || !(a.acceleration > 0) || !(dt > 0) || a.corners_.size() < 2) {
        path.speedNow = 0;
        return;
    }
    Transform* t = a.GetTransform();
    Vector3 position = t->Position();
    float remaining = DistanceXZ(position, a.corners_[1]);
    for (std::size_t i = 2; i < a.corners_.size(); ++i) remaining += DistanceXZ(a.corners_[i - 1], a.corners_[i]);
    // The last term is the highest speed from which the agent can still stop in time. With
    // acceleration 8 and 0.25 units left it is sqrt(2 * 8 * 0.25) = 2, while at 1 unit it is 4 and
    // a speed of 3.5 is not yet held back.
    const float speedNow = std::min({a.speed, path.speedNow + a.acceleration * dt, std::sqrt(2 * a.acceleration * remaining)});
    path.speedNow = speedNow;
    float step = speedNow * dt;
    Vector3 heading;
    // One step may pass several corners: each one reached uses up its gap and the rest carries on
    // towards the next. Gaps are measured in XZ, while the position also takes on the corners'
    // heights.
    for (std::size_t i = 1; i < a.corners_.size() && step > 0; ++i) {
        const Vector3 corner = a.corners_[i];
        const float gap = DistanceXZ(position, corner);
        if (gap > 1e-6f) heading = corner - position;
        if (gap <= step) {
            position = corner;
            step -= gap;
        } else {
            position = Vector3::Lerp(position, corner, step / gap);
            step = 0;
        }
    }
    if (a.angularSpeed > 0 && (heading.x != 0 || heading.z != 0)) {
        const Vector3 euler = t->EulerAngles();
        // A yaw of 0 faces +Z and 90 faces +X. At 120 degrees a second and a dt of 0.02, one step
        // turns by at most 2.4 degrees.
        const float yaw = std::atan2(heading.x, heading.z) * Mathf::Rad2Deg;
        const float turn = Mathf::DeltaAngle(euler.y, yaw);
        const float limit = a.angularSpeed * dt;
        t->SetEulerAngles({euler.x, euler.y + std::clamp(turn, -limit, limit), euler.z});
    }
    t->SetPosition(position);
    // Updating the path right after the move makes the corners match the new position at once, and
    // the next Step sees no outside movement.
    if (!Follow(a)) Plan(a);
    if (DistanceXZ(position, a.corners_.empty() ? position : a.corners_.back()) < 1e-4f) path.speedNow = 0;
}

}  // namespace Detail

NavMeshAgent::NavMeshAgent() : path_(std::make_unique<Detail::AgentPath>()) {}

NavMeshAgent::~NavMeshAgent() {
    if (auto* w = Detail::NavWorld::Find()) w->RemoveAgent(this);
}

void NavMeshAgent::OnEnable() { Detail::NavWorld::Get().AddAgent(this); }

// The path is reset before the agent leaves the list, so a disabled agent reports no corners and
// status Complete.
void NavMeshAgent::OnDisable() {
    ResetPath();
    if (auto* w = Detail::NavWorld::Find()) w->RemoveAgent(this);
}

bool NavMeshAgent::SetDestination(Vector3 target) {
    if (!IsActiveAndEnabled()) {
        Log::Error(fmt::format("NavMeshAgent.SetDestination on {}: the agent is not enabled on an active object",
                               GetGameObject()->Name()));
        return false;
    }
    if (!Detail::Finite(target)) {
        Log::Error(fmt::format("NavMeshAgent.SetDestination on {}: the destination is not finite", GetGameObject()->Name()));
        return false;
    }
    // Stored only after both checks, so a refused call leaves the current path and destination
    // alone. The old corners stay readable until the nav step plans.
    destination_ = target;
    pending_ = true;
    return true;
}

// The path's start, followed position and generation can stay stale, because Step ignores them
// without data and Plan sets them again. The destination is kept too.
void NavMeshAgent::ResetPath() {
    pending_ = false;
    status_ = NavMeshPathStatus::PathComplete;
    corners_.clear();
    path_->data.reset();
    path_->polys.clear();
    path_->speedNow = 0;
}

}  // namespace Engine
