// 3D colliders over Bullet's collision layer: a dynamic-tree broadphase for
// the pairs and Bullet's contact algorithms for touches. Rays go through two
// trees of our own (static scenery, movers; see internal/ray_tree.h) to
// exact tests of our three shapes.
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/internal/pair_book.h"
#include "engine/physics/internal/ray_tree.h"
#include "engine/physics/physics.h"

namespace Engine {

namespace Detail {

namespace {

// Solids touch at a separation of 0 or less; this much slack absorbs the
// contact algorithms' rounding.
constexpr float kTouchSlack = 1e-4f;
// Boxes keep a thin rounding margin (Bullet's default of 0.04 would round
// their corners visibly); no half extent is smaller than it.
constexpr float kBoxMargin = 0.001f;

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
btVector3 Bt(Vector3 v) { return {v.x, v.y, v.z}; }
Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

// The world size of one collider, in the form its Bullet shape takes.
struct Placement {
    ShapeSpec3D::Kind kind = ShapeSpec3D::Kind::Box;
    Vector3 center;            // world
    Quaternion rotation;       // world
    Vector3 halfExtents;       // box
    float radius = 0;          // sphere, capsule
    float halfSegment = 0;     // capsule: half the distance between its end centres
    int axis = 1;              // capsule
};

// Exact: the vectors' own == is approximate, and a slow mover must not
// creep away from its Bullet object.
bool Same(Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
// Tells a change of size, which calls for a new Bullet shape, from a plain move, which needs only
// a new pose. Sizes here are already scaled to the world, so a change of the transform's scale
// counts as well.
bool SameSize(const Placement& a, const Placement& b) {
    return a.kind == b.kind && Same(a.halfExtents, b.halfExtents) && a.radius == b.radius &&
           a.halfSegment == b.halfSegment && a.axis == b.axis;
}
// A placement holding a NaN is not equal even to itself, so such a collider falls through to the
// validity check in Sync on each pass instead of counting as settled.
bool Same(const Placement& a, const Placement& b) {
    return SameSize(a, b) && Same(a.center, b.center) && a.rotation.x == b.rotation.x && a.rotation.y == b.rotation.y &&
           a.rotation.z == b.rotation.z && a.rotation.w == b.rotation.w;
}

// Reads the transform and shape as they are now and bakes the scale into the sizes, since Bullet's
// shapes and the ray tests know only a centre, a rotation and world sizes.
Placement Place(const Collider& c) {
    const Transform* t = c.GetTransform();
    const Matrix4x4 m = t->LocalToWorldMatrix();
    // The length of each matrix column is the world scale along that local axis. The sign is lost,
    // so a mirrored object gets the same positive sizes as an unmirrored one.
    const Vector3 axisLength{m.GetColumn(0).XYZ().Magnitude(), m.GetColumn(1).XYZ().Magnitude(),
                             m.GetColumn(2).XYZ().Magnitude()};
    const ShapeSpec3D spec = c.Shape();
    Placement p;
    p.kind = spec.kind;
    p.center = m.MultiplyPoint3x4(c.Center());
    p.rotation = t->Rotation();
    switch (spec.kind) {
        case ShapeSpec3D::Kind::Box:
            // A size of 2 under a scale of 3 gives a half extent of 2 * 3 * 0.5 = 3. Negative
            // sizes count by their absolute value.
            p.halfExtents = {std::fabs(spec.size.x) * axisLength.x * 0.5f, std::fabs(spec.size.y) * axisLength.y * 0.5f,
                             std::fabs(spec.size.z) * axisLength.z * 0.5f};
            break;
        case ShapeSpec3D::Kind::Sphere:
            // A sphere cannot become an ellipsoid, so the largest scale wins: radius 0.5 under
            // scale (1, 2, 1) becomes 1 in every direction.
            p.radius = std::fabs(spec.radius) * std::max({axisLength.x, axisLength.y, axisLength.z});
            break;
        case ShapeSpec3D::Kind::Capsule: {
            p.axis = spec.direction;
            // The radius takes the larger of the two scales across the axis, the height the one
            // along it. With axis 1, radius 0.5, height 2 and scale (1, 3, 2), cross is 2, the
            // radius 1 and halfSegment 2 * 3 * 0.5 - 1 = 2.
            float cross = 0;
            for (int i = 0; i < 3; ++i)
                if (i != p.axis) cross = std::max(cross, axisLength[i]);
            p.radius = std::fabs(spec.radius) * cross;
            // The height includes both round ends, so the radius comes off. A capsule no taller
            // than its diameter ends at 0 and acts as a sphere.
            p.halfSegment = std::max(0.0f, std::fabs(spec.height) * axisLength[p.axis] * 0.5f - p.radius);
            break;
        }
    }
    return p;
}

// Sync asks this before anything reaches Bullet: a NaN or infinity in a bounding box would upset
// the broadphase tree for other colliders too.
bool Valid(const Placement& p) {
    return Finite(p.center) && Finite(p.halfExtents) && std::isfinite(p.radius) && std::isfinite(p.halfSegment) &&
           std::isfinite(p.rotation.x) && std::isfinite(p.rotation.y) && std::isfinite(p.rotation.z) &&
           std::isfinite(p.rotation.w);
}

std::unique_ptr<btCollisionShape> MakeShape(const Placement& p) {
    switch (p.kind) {
        case ShapeSpec3D::Kind::Box: {
            // Bullet takes the margin out of the half extents to get the box's inner core, so a
            // thinner side would give that core a negative size. A flat box of half height 0
            // therefore becomes 0.001 thick on each side of its centre.
            const Vector3 h{std::max(p.halfExtents.x, kBoxMargin), std::max(p.halfExtents.y, kBoxMargin),
                            std::max(p.halfExtents.z, kBoxMargin)};
            auto box = std::make_unique<btBoxShape>(Bt(h));
            // setMargin recomputes the inner core from the full size, so the box's outer size
            // stays h while its rounding shrinks.
            box->setMargin(kBoxMargin);
            return box;
        }
        case ShapeSpec3D::Kind::Sphere: return std::make_unique<btSphereShape>(p.radius);
        case ShapeSpec3D::Kind::Capsule:
            // Bullet's capsule height is the distance between the end centres, without the round
            // ends, hence twice halfSegment. Each axis has its own class; axis 1 is the plain one.
            if (p.axis == 0) return std::make_unique<btCapsuleShapeX>(p.radius, p.halfSegment * 2);
            if (p.axis == 2) return std::make_unique<btCapsuleShapeZ>(p.radius, p.halfSegment * 2);
            return std::make_unique<btCapsuleShape>(p.radius, p.halfSegment * 2);
    }
    return nullptr;
}

// Uses the rotated unit axes as the columns of the basis. btMatrix3x3 takes its arguments row by
// row, so the x components of all three axes come first.
btTransform PoseOf(const Placement& p) {
    const Vector3 x = p.rotation * Vector3::Right(), y = p.rotation * Vector3::Up(), z = p.rotation * Vector3::Forward();
    const btMatrix3x3 basis(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
    return btTransform(basis, Bt(p.center));
}

// ---- Exact ray tests, in the shape's own frame (centred, unrotated) ----------

struct LocalHit {
    // Stays false when the ray starts inside the shape, so Raycast does not report a collider
    // around its own origin.
    bool hit = false;
    bool inside = false;   // the origin lies in the shape (surface included)
    float distance = 0;
    Vector3 normal;
};

// Clips the ray against the three pairs of faces and keeps the stretch common to all. The box is
// centred on the origin with half extents h, and distances count in lengths of d.
LocalHit RayBox(Vector3 o, Vector3 d, Vector3 h) {
    LocalHit r;
    if (std::fabs(o.x) <= h.x && std::fabs(o.y) <= h.y && std::fabs(o.z) <= h.z) {
        r.inside = true;
        return r;
    }
    float enter = -std::numeric_limits<float>::infinity(), leave = std::numeric_limits<float>::infinity();
    int enterAxis = -1;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to a pair of faces never crosses them: it misses if it starts outside
        // them, and otherwise this axis sets no bound. This also keeps a near-zero d[i] out of the
        // division.
        if (std::fabs(d[i]) < 1e-12f) {
            if (std::fabs(o[i]) > h[i]) return r;
            continue;
        }
        // With h 1, o -3 and d 1 on this axis, the ray enters at (-1 + 3) / 1 = 2 and leaves at (1
        // + 3) / 1 = 4. For a negative d the two come out reversed, hence the swap.
        float t1 = (-h[i] - o[i]) / d[i], t2 = (h[i] - o[i]) / d[i];
        if (t1 > t2) std::swap(t1, t2);
        // The last entry over all axes is where the ray really gets into the box, and its axis
        // names the face hit. On an exact edge the lower axis keeps the hit, as the comparison is
        // strict.
        if (t1 > enter) {
            enter = t1;
            enterAxis = i;
        }
        leave = std::min(leave, t2);
        if (enter > leave) return r;
    }
    // The origin is known to be outside, so a negative entry means that the box lies behind the
    // ray.
    if (enterAxis < 0 || enter < 0) return r;
    r.hit = true;
    r.distance = enter;
    // The normal faces against the ray: moving towards +x it enters by the -x face.
    r.normal[enterAxis] = d[enterAxis] > 0 ? -1.0f : 1.0f;
    return r;
}

// Solves |o + d * t| = radius for the smaller t. d must have length 1, because the quadratic
// leaves out its leading coefficient. For radius 1, o (0, 0, -3) and d (0, 0, 1): c is 8, b is -3,
// disc is 1 and t is 3 - 1 = 2.
LocalHit RaySphere(Vector3 o, Vector3 d, float radius) {
    LocalHit r;
    const float c = Vector3::Dot(o, o) - radius * radius;
    if (c <= 0) {
        r.inside = true;
        return r;
    }
    const float b = Vector3::Dot(o, d);
    const float disc = b * b - c;
    if (disc < 0) return r;
    const float t = -b - std::sqrt(disc);
    // With the origin outside, c is positive and both roots have the same sign, so a negative
    // nearer root puts the whole sphere behind the ray.
    if (t < 0) return r;
    r.hit = true;
    r.distance = t;
    r.normal = (o + d * t).Normalized();
    return r;
}

// Treats the capsule as a cylinder side plus a sphere at each end and takes the nearest hit. Like
// RaySphere, which it calls for the ends, it needs d of length 1.
LocalHit RayCapsule(Vector3 o, Vector3 d, float radius, float halfSegment, int axis) {
    Vector3 e;
    e[axis] = 1;
    // The point of the centre segment nearest to the origin; the origin is inside if it lies
    // within one radius of it.
    const float along = std::clamp(Vector3::Dot(o, e), -halfSegment, halfSegment);
    LocalHit r;
    if ((o - e * along).SqrMagnitude() <= radius * radius) {
        r.inside = true;
        return r;
    }
    // The side of the cylinder between the end centres, then the two ends.
    const Vector3 op = o - e * Vector3::Dot(o, e), dp = d - e * Vector3::Dot(d, e);
    // Squared length of the direction's part across the axis. Near 0 the ray runs along the axis
    // and can enter only through an end, and dividing by a would blow up.
    const float a = Vector3::Dot(dp, dp);
    if (a > 1e-12f) {
        const float b = Vector3::Dot(op, dp), c = Vector3::Dot(op, op) - radius * radius;
        const float disc = b * b - a * c;
        if (disc >= 0) {
            const float t = (-b - std::sqrt(disc)) / a;
            const Vector3 p = o + d * t;
            // The quadratic describes an endless cylinder, so a hit past the end centres is
            // dropped and left to the spheres. With radius 0.5, halfSegment 1 along y, o (-3, 1.2,
            // 0) and d (1, 0, 0), t is 2.5 but y is 1.2, beyond 1; the upper sphere then gives
            // about 2.54.
            if (t >= 0 && std::fabs(Vector3::Dot(p, e)) <= halfSegment) {
                r.hit = true;
                r.distance = t;
                r.normal = (p - e * Vector3::Dot(p, e)).Normalized();
            }
        }
    }
    // Half of each sphere is hidden within the cylinder. A hit there comes later than the one
    // where the ray entered the capsule, so taking the smaller distance discards it.
    for (float end : {-halfSegment, halfSegment}) {
        LocalHit s = RaySphere(o - e * end, d, radius);
        if (s.hit && (!r.hit || s.distance < r.distance)) r = s;
    }
    return r;
}

}  // namespace

// ---- The world ------------------------------------------------------------------

struct Proxy3D {
    Collider* collider = nullptr;
    std::uint64_t order = 0;       // enable order
    // The broadphase keeps this object's address and its user pointer leads back to the proxy, so
    // a proxy must not move in memory; that is why proxies_ holds pointers.
    btCollisionObject object;
    std::unique_ptr<btCollisionShape> shape;
    // The state last taken over by Sync. Raycast tests against these numbers, not against the
    // Bullet shape.
    Placement placed;
    bool placedOnce = false;
    bool inBroadphase = false;
    // Which broadphase group and ray tree the proxy is filed under. Only Step changes it, so a
    // body added or removed between steps shows here at the next one.
    bool mover = false;
    Rigidbody* body = nullptr;     // as of the last step
    // Limits the log to one line for each spell of non-finite placement; a valid placement resets
    // it.
    bool warned = false;
};

// Gives the shared pair bookkeeping and delivery code the 3D types, and the handler method to call
// for each stage of a trigger or solid contact.
struct Traits3D {
    using Collider = Engine::Collider;
    using Body = Rigidbody;
    using Contact = ContactPoint;
    using Vector = Vector3;
    using Handler = ContactHandler;
    using Record = Collision;
    // By ContactStage: Enter, Stay, Exit.
    static constexpr void (Handler::*kTrigger[3])(Collider*) = {&Handler::OnTriggerEnter, &Handler::OnTriggerStay,
                                                                &Handler::OnTriggerExit};
    static constexpr void (Handler::*kSolid[3])(const Record&) = {&Handler::OnCollisionEnter, &Handler::OnCollisionStay,
                                                                  &Handler::OnCollisionExit};
};

// Keeps one proxy for each enabled collider. Enabling, disabling and shape changes mostly just set
// flags; Sync brings Bullet up to date when a step or a query needs it. Step then finds the
// touching pairs and delivers their events, while Raycast uses its own trees and CapsuleCast
// sweeps through Bullet's world.
class PhysicsWorld3D : public WorldService {
public:
    static PhysicsWorld3D& Get() { return World::Get().Service<PhysicsWorld3D>(); }
    // Unlike Get, this can answer null, so callers that may run after the world is gone, such as a
    // collider's destructor, go through here.
    static PhysicsWorld3D* Find() { return World::Exists() ? World::Get().FindService<PhysicsWorld3D>() : nullptr; }

    // The objects leave world_ while both still exist, as proxies_ is destroyed before world_ and
    // Bullet's destructor would visit the objects still listed. Clearing proxy_ keeps colliders
    // that outlive the world from using a dead proxy.
    ~PhysicsWorld3D() override {
        for (auto& p : proxies_) {
            if (p->inBroadphase) world_.removeCollisionObject(&p->object);
            p->collider->proxy_ = nullptr;
        }
    }

    // Only registers the collider; a second call does nothing. Its Bullet object gets a shape and
    // enters the broadphase at the next Sync, from the transform as it is then.
    void Add(Collider* c) {
        if (c->proxy_) return;
        auto proxy = std::make_unique<Proxy3D>();
        proxy->collider = c;
        // Never reused: a collider that is disabled and enabled again goes behind all the others
        // in ties and in pair order.
        proxy->order = nextOrder_++;
        proxy->object.setUserPointer(proxy.get());
        c->proxy_ = proxy.get();
        proxies_.push_back(std::move(proxy));
        dirty_ = true;
    }

    void Remove(Collider* c) {
        Proxy3D* proxy = c->proxy_;
        if (!proxy) return;
        // The ray trees hold raw proxy pointers, so the one with this proxy must be rebuilt before
        // the next ray walks it.
        Moved(*proxy);
        if (proxy->inBroadphase) world_.removeCollisionObject(&proxy->object);
        c->proxy_ = nullptr;
        book_.Drop(c->GetInstanceID());
        // This frees the proxy, so it has to come after every use of it above. The remaining
        // proxies keep their order.
        std::erase_if(proxies_, [&](const auto& p) { return p.get() == proxy; });
    }

    void ShapeChanged() { dirty_ = true; }

    // Brings every collider's Bullet object to its transform as it is now;
    // nothing to do while no transform or shape has changed.
    void Sync() {
        // ChangeCount covers all transforms, so one moved object anywhere leads to a pass over
        // every collider; the comparison in the per-proxy Sync keeps that pass cheap. Size and
        // centre edits don't touch a transform and need dirty_.
        if (!dirty_ && syncedAt_ == Transform::ChangeCount()) return;
        for (auto& p : proxies_) Sync(*p);
        syncedAt_ = Transform::ChangeCount();
        dirty_ = false;
    }

    void OnPhase(FramePhase phase) override {
        if (phase == FramePhase::Physics) Step();
    }

    bool Raycast(const Ray& ray, float maxDistance, int layerMask, bool includeTriggers, std::vector<RaycastHit>& out,
                 bool all);
    bool CapsuleCast(Vector3 p1, Vector3 p2, float radius, Vector3 direction, float maxDistance,
                     const QueryFilter& filter, RaycastHit& out);

private:
    void Sync(Proxy3D& p) {
        const Placement now = Place(*p.collider);
        if (p.placedOnce && Same(now, p.placed)) return;
        if (!Valid(now)) {
            if (!p.warned)
                Log::Warning(fmt::format("Collider on {}: its place or size is not a finite number; left out",
                                         p.collider->GetGameObject()->Name()));
            p.warned = true;
            // Marks the tree even though the proxy is leaving, or rays would still find the
            // collider at its former place.
            Moved(p);
            if (p.inBroadphase) world_.removeCollisionObject(&p.object);
            p.inBroadphase = false;
            p.placed = now;
            p.placedOnce = true;
            return;
        }
        const bool reshape = !p.shape || !SameSize(now, p.placed);
        p.placed = now;
        p.placedOnce = true;
        p.warned = false;
        Moved(p);
        if (reshape) {
            p.shape = MakeShape(now);
            p.object.setCollisionShape(p.shape.get());
        }
        p.object.setWorldTransform(PoseOf(now));
        // Shape and pose are set by now, as Bullet reads both to compute the bounding box. An
        // object already inside needs its box refreshed, or pairs and sweeps would go by the old
        // one.
        if (!p.inBroadphase) {
            Insert(p);
        } else {
            world_.updateSingleAabb(&p.object);
        }
    }

    // Movers pair with everything; static scenery only with movers.
    void Insert(Proxy3D& p) {
        // Bullet pairs two objects only if each one's group is in the other's mask. The XOR clears
        // the static bit from the full mask, so two static objects fail the test, while a mover
        // and a static object pass it both ways.
        const int group = p.mover ? btBroadphaseProxy::DefaultFilter : btBroadphaseProxy::StaticFilter;
        const int mask = p.mover ? btBroadphaseProxy::AllFilter : btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter;
        world_.addCollisionObject(&p.object, group, mask);
        p.inBroadphase = true;
    }

    // The ray tree that holds p must be built anew.
    void Moved(const Proxy3D& p) { (p.mover ? moversMoved_ : sceneryMoved_) = true; }
    void BuildRayTrees();

    void Step();
    std::vector<ContactPoint> Touch(Proxy3D& a, Proxy3D& b, bool trigger);

    // Declaration order matters: the dispatcher is built from the configuration and the world from
    // all three, and they are destroyed in reverse.
    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_{&config_};
    btDbvtBroadphase broadphase_;
    btCollisionWorld world_{&dispatcher_, &broadphase_, &config_};
    std::vector<std::unique_ptr<Proxy3D>> proxies_;   // in enable order
    PairBook<Traits3D> book_;
    std::uint64_t nextOrder_ = 1;
    // The transform change count at the end of the last full Sync.
    std::uint64_t syncedAt_ = 0;
    bool dirty_ = true;
    // Current only straight after BuildRayTrees. They are split so that moving bodies don't force
    // a rebuild of the scenery.
    RayTree<Proxy3D> scenery_, movers_;
    bool sceneryMoved_ = false, moversMoved_ = false;
};

// The contact points of two placed colliders as seen from a (normals towards
// a); empty when they are apart (triggers: when they don't overlap).
std::vector<ContactPoint> PhysicsWorld3D::Touch(Proxy3D& a, Proxy3D& b, bool trigger) {
    struct Result : btCollisionWorld::ContactResultCallback {
        const btCollisionObject* a = nullptr;
        std::vector<ContactPoint> points;
        // Remains infinite when Bullet reports no point, so the trigger test below then fails as
        // it should.
        float deepest = std::numeric_limits<float>::infinity();
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* first, int, int,
                                 const btCollisionObjectWrapper*, int, int) override {
            // Bullet may hand over the two objects in either order. Its normal points from its
            // second object to its first, so it is turned round when a is the second.
            const bool swapped = first->getCollisionObject() != a;
            const btVector3 normalTowardsA = swapped ? -cp.m_normalWorldOnB : cp.m_normalWorldOnB;
            const float separation = cp.getDistance();
            deepest = std::min(deepest, separation);
            // The distance is negative when the shapes overlap. The reported point lies halfway
            // between the two surfaces.
            if (separation <= kTouchSlack)
                points.push_back({FromBt((cp.getPositionWorldOnA() + cp.getPositionWorldOnB()) * 0.5f),
                                  FromBt(normalTowardsA), separation});
            return 0;
        }
    } result;
    result.a = &a.object;
    world_.contactPairTest(&a.object, &b.object, result);
    // Solids may merely touch, but a trigger needs real overlap: at a separation of 0.00005 two
    // solids are in contact, while a trigger pair is not.
    if (trigger && !(result.deepest < 0)) result.points.clear();
    // The vector is a member of result, so without the move it would be copied.
    return std::move(result.points);
}

void PhysicsWorld3D::Step() {
    Sync();
    // Who moves: a collider under a body. A change re-files it in the
    // broadphase, whose filter keeps static scenery from pairing with itself.
    for (auto& p : proxies_) {
        // Looked up afresh for all colliders before any pair is examined, since the pair loop
        // compares the bodies of both sides.
        p->body = p->collider->AttachedRigidbody();
        const bool mover = p->body != nullptr;
        if (mover == p->mover) continue;
        // Moved picks the tree by the mover flag, so it is called on both sides of the change:
        // once for the tree the proxy leaves, once for the one it joins.
        Moved(*p);
        p->mover = mover;
        Moved(*p);
        // Bullet fixes group and mask when an object is added, so a change means taking it out and
        // inserting it again. A proxy that is not in the broadphase gets the new filter when Sync
        // inserts it.
        if (p->inBroadphase) {
            world_.removeCollisionObject(&p->object);
            Insert(*p);
        }
    }
    // Works from the boxes that Sync and Insert have set, so it must follow both.
    world_.computeOverlappingPairs();

    std::vector<PairBook<Traits3D>::Found> found;
    btBroadphasePairArray& pairs = broadphase_.getOverlappingPairCache()->getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i) {
        const btBroadphasePair& bp = pairs[i];
        auto* p0 = static_cast<Proxy3D*>(static_cast<btCollisionObject*>(bp.m_pProxy0->m_clientObject)->getUserPointer());
        auto* p1 = static_cast<Proxy3D*>(static_cast<btCollisionObject*>(bp.m_pProxy1->m_clientObject)->getUserPointer());
        // The dynamic-tree broadphase clears out separated pairs a few at a time, so its list can
        // still hold pairs whose boxes no longer meet. This cheap check spares them the contact
        // test.
        if (!TestAabbAgainstAabb2(bp.m_pProxy0->m_aabbMin, bp.m_pProxy0->m_aabbMax, bp.m_pProxy1->m_aabbMin,
                                  bp.m_pProxy1->m_aabbMax))
            continue;
        // Bullet lists a pair in either order; sorting by enable order gives the same first and
        // second collider at every step.
        if (p0->order > p1->order) std::swap(p0, p1);
        // Colliders under the same body are parts of one object and don't touch each other.
        if ((!p0->body && !p1->body) || p0->body == p1->body) continue;
        if (Doomed(p0->collider) || Doomed(p1->collider)) continue;
        // One trigger is enough to make the whole pair a trigger pair.
        const bool trigger = p0->collider->IsTrigger() || p1->collider->IsTrigger();
        std::vector<ContactPoint> contacts = Touch(*p0, *p1, trigger);
        if (contacts.empty()) continue;
        found.push_back({p0->collider, p1->collider, p0->order, p1->order, trigger, std::move(contacts), p0->body, p1->body});
    }

    // Runs after the loop, so the broadphase's pair array is no longer being read if a handler
    // enables or disables colliders.
    DeliverAll<Traits3D>(book_.Step(found));
}

// Rebuilds just the trees marked by Moved, so a run of rays with nothing moving in between pays
// for one build at most.
void PhysicsWorld3D::BuildRayTrees() {
    if (!sceneryMoved_ && !moversMoved_) return;
    std::vector<RayTree<Proxy3D>::Item> scenery, movers;
    for (auto& p : proxies_) {
        // Leaves out colliders without a finite placement, and those whose tree is still current.
        if (!p->inBroadphase || !(p->mover ? moversMoved_ : sceneryMoved_)) continue;
        btVector3 lo, hi;
        p->shape->getAabb(p->object.getWorldTransform(), lo, hi);
        (p->mover ? movers : scenery).push_back({FromBt(lo), FromBt(hi), p.get()});
    }
    if (sceneryMoved_) scenery_.Build(std::move(scenery));
    if (moversMoved_) movers_.Build(std::move(movers));
    sceneryMoved_ = moversMoved_ = false;
}

bool PhysicsWorld3D::Raycast(const Ray& ray, float maxDistance, int layerMask, bool includeTriggers,
                             std::vector<RaycastHit>& out, bool all) {
    // Written so that a NaN distance fails too. Zero and infinity are accepted.
    if (!(maxDistance >= 0) || !Finite(ray.origin) || !Finite(ray.direction)) return false;
    // The order matters: Sync marks the trees that have gone stale, and BuildRayTrees then
    // rebuilds them.
    Sync();
    BuildRayTrees();
    struct Hit {
        RaycastHit hit;
        std::uint64_t order;
    };
    std::vector<Hit> hits;
    // Called for the candidates of a tree walk. The value returned is how far the ray still needs
    // to be followed: the full distance when all hits are wanted, otherwise the nearest hit so
    // far.
    const auto visit = [&](Proxy3D* p) {
        Collider* c = p->collider;
        const float limit = all || hits.empty() ? maxDistance : hits.front().hit.distance;
        // Layer 3 tests bit 8 of the mask. The & 31 keeps the shift within the width of an int.
        if ((layerMask & (1 << (c->GetGameObject()->Layer() & 31))) == 0) return limit;
        if (!includeTriggers && c->IsTrigger()) return limit;
        const Placement& s = p->placed;
        // Turning the ray back into the shape's frame lets the tests assume a centred, unrotated
        // shape. A rotation keeps lengths, so the local distance holds in the world as well.
        const Quaternion toLocal = Quaternion::Inverse(s.rotation);
        const Vector3 o = toLocal * (ray.origin - s.center), d = toLocal * ray.direction;
        LocalHit local;
        switch (s.kind) {
            case ShapeSpec3D::Kind::Box: local = RayBox(o, d, s.halfExtents); break;
            case ShapeSpec3D::Kind::Sphere: local = RaySphere(o, d, s.radius); break;
            case ShapeSpec3D::Kind::Capsule: local = RayCapsule(o, d, s.radius, s.halfSegment, s.axis); break;
        }
        // A hit at exactly the limit passes, so that a tie can still be settled by enable order
        // below.
        if (!local.hit || local.distance > limit) return limit;
        Hit h{{c, ray.GetPoint(local.distance), s.rotation * local.normal, local.distance}, p->order};
        if (all) {
            hits.push_back(h);
            return limit;
        }
        // Only the nearest is kept; at an equal distance, the one enabled first.
        if (hits.empty()) {
            hits.push_back(h);
        } else if (h.hit.distance < hits.front().hit.distance ||
                   (h.hit.distance == hits.front().hit.distance && h.order < hits.front().order)) {
            hits.front() = h;
        }
        return hits.front().hit.distance;
    };
    float limit = maxDistance;
    scenery_.Walk(ray.origin, ray.direction, limit, visit);
    // A hit on scenery shortens the walk through the movers, which then only have to beat or equal
    // it.
    if (!all && !hits.empty()) limit = hits.front().hit.distance;
    movers_.Walk(ray.origin, ray.direction, limit, visit);
    // The walks don't report hits in order of distance. Ties go by enable order, so the result
    // does not depend on how the trees were built.
    std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
        return a.hit.distance != b.hit.distance ? a.hit.distance < b.hit.distance : a.order < b.order;
    });
    for (Hit& h : hits) out.push_back(h.hit);
    return !hits.empty();
}

bool PhysicsWorld3D::CapsuleCast(Vector3 p1, Vector3 p2, float radius, Vector3 direction, float maxDistance,
                                 const QueryFilter& filter, RaycastHit& out) {
    // Unlike in Raycast, the distance must be finite and above zero, because the sweep needs a
    // definite end pose. NaN fails each of these comparisons.
    if (!Finite(p1) || !Finite(p2) || !Finite(direction) || !(radius > 0) || !std::isfinite(radius) ||
        !(maxDistance > 0) || !std::isfinite(maxDistance))
        return false;
    const float length = direction.Magnitude();
    if (!(length > 1e-12f)) return false;
    // The direction may have any length; maxDistance is measured in world units along it.
    const Vector3 d = direction / length;
    Sync();

    // The capsule's axis becomes the shape's y axis.
    const Vector3 axis = p2 - p1;
    const float segment = axis.Magnitude();
    std::unique_ptr<btConvexShape> shape;
    btMatrix3x3 basis = btMatrix3x3::getIdentity();
    // Two nearly equal end points give no usable axis, so the capsule is swept as a sphere.
    if (segment > 1e-6f) {
        shape = std::make_unique<btCapsuleShape>(radius, segment);
        const Vector3 y = axis / segment;
        // The helper must not be nearly parallel to y, or the cross product would vanish. For y
        // (0, 1, 0) it is (1, 0, 0), which gives z (0, 0, 1) and x (1, 0, 0), the identity.
        const Vector3 helper = std::fabs(y.x) < 0.9f ? Vector3::Right() : Vector3::Forward();
        const Vector3 z = Vector3::Cross(helper, y).Normalized(), x = Vector3::Cross(y, z);
        basis.setValue(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
    } else {
        shape = std::make_unique<btSphereShape>(radius);
    }
    // Bullet's capsule is centred on its own origin, so its pose sits midway between the two end
    // points.
    const Vector3 middle = (p1 + p2) * 0.5f;
    const btTransform from(basis, Bt(middle)), to(basis, Bt(middle + d * maxDistance));

    struct Result : btCollisionWorld::ConvexResultCallback {
        const QueryFilter* filter = nullptr;
        Proxy3D* best = nullptr;
        btVector3 point, normal;
        // Replaces Bullet's own group and mask test, so the filters set by Insert have no part in
        // a sweep.
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            const auto* p = static_cast<const Proxy3D*>(object->getUserPointer());
            const Collider* c = p->collider;
            const GameObject* go = c->GetGameObject();
            if ((filter->layerMask & (1 << (go->Layer() & 31))) == 0) return false;
            if (!filter->includeTriggers && c->IsTrigger()) return false;
            if (Doomed(c)) return false;
            if (filter->ignore && c->GetTransform()->IsChildOf(filter->ignore)) return false;
            // Asks for the body as it is now, not as of the last step. It comes last because it
            // climbs the parents.
            return filter->includeMovers || c->AttachedRigidbody() == nullptr;
        }
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
            best = static_cast<Proxy3D*>(r.m_hitCollisionObject->getUserPointer());
            // Lowering this makes Bullet pass over later candidates that are farther away, so best
            // ends as the nearest hit.
            m_closestHitFraction = r.m_hitFraction;
            // Despite its name, Bullet gives this point in world space; only the normal may need
            // turning.
            point = r.m_hitPointLocal;
            normal = normalInWorldSpace ? r.m_hitNormalLocal
                                        : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
            return r.m_hitFraction;
        }
    } result;
    result.filter = &filter;
    world_.convexSweepTest(shape.get(), from, to, result, 0);
    if (!result.best) return false;
    // The fraction is the part of the sweep travelled before contact: 0.25 of a distance of 8 is
    // 2. On the false returns above, out is left as it was.
    out = {result.best->collider, FromBt(result.point), FromBt(result.normal).Normalized(),
           result.m_closestHitFraction * maxDistance};
    return true;
}

}  // namespace Detail

// ---- Colliders ---------------------------------------------------------------------

Collider::~Collider() {
    // proxy_ is set only while the collider is registered; the world clears it when it goes first.
    if (proxy_)
        if (auto* w = Detail::PhysicsWorld3D::Find()) w->Remove(this);
}

void Collider::OnEnable() { Detail::PhysicsWorld3D::Get().Add(this); }

void Collider::OnDisable() {
    if (auto* w = Detail::PhysicsWorld3D::Find()) w->Remove(this);
}

void Collider::ShapeChanged() {
    if (auto* w = Detail::PhysicsWorld3D::Find()) w->ShapeChanged();
}

// Needs no ShapeChanged: the flag is read at each step and query and has no part in the placement.
void Collider::SetIsTrigger(bool trigger) { isTrigger_ = trigger; }

void Collider::SetCenter(Vector3 center) {
    center_ = center;
    ShapeChanged();
}

// The nearest body on the collider's own object or above it. Step takes a collider with one as a
// mover, so a body on a parent moves all colliders beneath it that have none nearer.
Rigidbody* Collider::AttachedRigidbody() const {
    for (GameObject* o = GetGameObject(); o; o = o->Parent())
        if (auto* body = o->GetComponent<Rigidbody>()) return body;
    return nullptr;
}

void BoxCollider::SetSize(Vector3 size) {
    size_ = size;
    ShapeChanged();
}

// The size is handed over unscaled; Place applies the transform's scale.
Detail::ShapeSpec3D BoxCollider::Shape() const { return {.kind = Detail::ShapeSpec3D::Kind::Box, .size = size_}; }

void SphereCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

Detail::ShapeSpec3D SphereCollider::Shape() const {
    return {.kind = Detail::ShapeSpec3D::Kind::Sphere, .radius = radius_};
}

void CapsuleCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    height_ = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    // Place uses the axis as an index into the three scales, so a wrong value is refused and the
    // former direction stays.
    if (axis < 0 || axis > 2) {
        Log::Error(fmt::format("CapsuleCollider.SetDirection: no axis {} (0 x, 1 y, 2 z)", axis));
        return;
    }
    direction_ = axis;
    ShapeChanged();
}

Detail::ShapeSpec3D CapsuleCollider::Shape() const {
    return {.kind = Detail::ShapeSpec3D::Kind::Capsule, .radius = radius_, .height = height_, .direction = direction_};
}

// ---- Queries -----------------------------------------------------------------------

GameObject* RaycastHit::gameObject() const { return collider ? collider->GetGameObject() : nullptr; }

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask, bool includeTriggers) {
    std::vector<RaycastHit> hits;
    if (!Detail::PhysicsWorld3D::Get().Raycast(ray, maxDistance, layerMask, includeTriggers, hits, false)) return false;
    // Reached only after a hit, so on a miss the caller's hit keeps its former value.
    hit = hits.front();
    return true;
}

bool Physics::CapsuleCast(Vector3 point1, Vector3 point2, float radius, Vector3 direction, RaycastHit& hit,
                          float maxDistance, const QueryFilter& filter) {
    return Detail::PhysicsWorld3D::Get().CapsuleCast(point1, point2, radius, direction, maxDistance, filter, hit);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask, bool includeTriggers) {
    // Comes back sorted from nearest to farthest, and empty on a miss or a rejected ray.
    std::vector<RaycastHit> hits;
    Detail::PhysicsWorld3D::Get().Raycast(ray, maxDistance, layerMask, includeTriggers, hits, true);
    return hits;
}

}  // namespace Engine
