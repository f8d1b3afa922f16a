// 2D colliders over Box2D's collision layer: its shapes, a b2DynamicTree for
// the candidates, b2TestOverlap for triggers, b2Collide* for touches and the
// shapes' own point and ray tests. No b2World: it pairs only dynamic bodies.
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_dynamic_tree.h>
#include <box2d/b2_polygon_shape.h>

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/internal/pair_book.h"
#include "engine/physics/physics.h"

namespace Engine {

namespace Detail {

namespace {

b2Vec2 B2(Vector2 v) { return {v.x, v.y}; }
Vector2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }

// Where one collider is now: its shape about its centre and the pose.
struct Placement2D {
    ShapeSpec2D::Kind kind = ShapeSpec2D::Kind::Box;
    Vector2 center;         // world
    float angle = 0;        // radians about z
    Vector2 halfSize;       // box
    float radius = 0;       // circle
    float z = 0;            // world z of the centre (query order)
};

// Exact comparison: any change, however small, counts as a move. A placement holding NaN never
// equals itself, so it is examined again on each full sync. World z is compared too, because
// queries order by it.
bool Same(const Placement2D& a, const Placement2D& b) {
    return a.kind == b.kind && a.center.x == b.center.x && a.center.y == b.center.y && a.angle == b.angle &&
           a.halfSize.x == b.halfSize.x && a.halfSize.y == b.halfSize.y && a.radius == b.radius && a.z == b.z;
}

bool Valid(const Placement2D& p) {
    return std::isfinite(p.center.x) && std::isfinite(p.center.y) && std::isfinite(p.angle) &&
           std::isfinite(p.halfSize.x) && std::isfinite(p.halfSize.y) && std::isfinite(p.radius) && std::isfinite(p.z);
}

// Flattens the object's matrix onto the x-y plane. The angle comes from the x axis alone, and the
// lengths of both axes scale the size, so a skewed box stays a rectangle. With size (2, 1), x axis
// (0, 3) and y axis (-1, 0), the angle is a quarter turn and halfSize is (3, 0.5).
Placement2D Place(const Collider2D& c) {
    const Matrix4x4 m = c.GetTransform()->LocalToWorldMatrix();
    // The object's x and y axes as they lie in the world's x-y plane.
    const Vector2 ax{m(0, 0), m(1, 0)}, ay{m(0, 1), m(1, 1)};
    const ShapeSpec2D spec = c.Shape();
    Placement2D p;
    p.kind = spec.kind;
    const Vector3 centre = m.MultiplyPoint3x4(Vector3{c.Center().x, c.Center().y, 0});
    p.center = {centre.x, centre.y};
    p.z = centre.z;
    p.angle = ax.SqrMagnitude() > 0 ? std::atan2(ax.y, ax.x) : 0.0f;
    if (spec.kind == ShapeSpec2D::Kind::Box) {
        p.halfSize = {std::fabs(spec.size.x) * ax.Magnitude() * 0.5f, std::fabs(spec.size.y) * ay.Magnitude() * 0.5f};
    } else {
        // A circle can't become an ellipse, so the longer axis sets its radius: radius 0.5 under a
        // scale of (2, 3) gives 1.5.
        p.radius = std::fabs(spec.radius) * std::max(ax.Magnitude(), ay.Magnitude());
    }
    return p;
}

}  // namespace

// The physics side of one collider. The tree's user data and the collider's proxy_ both hold its
// raw address, so it lives behind a unique_ptr and must not move while either refers to it.
struct Proxy2D {
    Collider2D* collider = nullptr;
    std::uint64_t order = 0;
    Placement2D placed;
    // Makes the first sync build the shape and bounds even if the placement happens to equal a
    // default Placement2D.
    bool placedOnce = false;
    b2PolygonShape box;
    b2CircleShape circle;
    b2Transform pose;
    b2AABB bounds;
    int tree = -1;       // the tree's proxy; -1 while left out
    bool warned = false;

    const b2Shape* Shape() const {
        return placed.kind == ShapeSpec2D::Kind::Box ? static_cast<const b2Shape*>(&box) : &circle;
    }
};

// Binds the shared pair code to the 2D types. The two tables are indexed by stage, so their
// entries must keep the order of ContactStage.
struct Traits2D {
    using Collider = Collider2D;
    using Body = Rigidbody2D;
    using Contact = ContactPoint2D;
    using Vector = Vector2;
    using Handler = ContactHandler2D;
    using Record = Collision2D;
    // By ContactStage: Enter, Stay, Exit.
    static constexpr void (Handler::*kTrigger[3])(Collider*) = {&Handler::OnTriggerEnter2D, &Handler::OnTriggerStay2D,
                                                                &Handler::OnTriggerExit2D};
    static constexpr void (Handler::*kSolid[3])(const Record&) = {&Handler::OnCollisionEnter2D, &Handler::OnCollisionStay2D,
                                                                  &Handler::OnCollisionExit2D};
};

// Holds a proxy for each enabled collider and brings them up to date lazily: changes only mark the
// world dirty, and Sync does the work when a query or the physics phase needs it. The tree gives
// candidates, and the shapes themselves then decide.
class PhysicsWorld2D : public WorldService {
public:
    static PhysicsWorld2D& Get() { return World::Get().Service<PhysicsWorld2D>(); }
    static PhysicsWorld2D* Find() { return World::Exists() ? World::Get().FindService<PhysicsWorld2D>() : nullptr; }

    // Colliders may outlive this service; with proxy_ cleared, their destructors have nothing left
    // to remove.
    ~PhysicsWorld2D() override {
        for (auto& p : proxies_) p->collider->proxy_ = nullptr;
    }

    void Add(Collider2D* c) {
        if (c->proxy_) return;
        auto proxy = std::make_unique<Proxy2D>();
        proxy->collider = c;
        // Orders are never reused, so a collider that is disabled and enabled again goes behind
        // those that stayed enabled. Appending keeps proxies_ sorted by order.
        proxy->order = nextOrder_++;
        c->proxy_ = proxy.get();
        proxies_.push_back(std::move(proxy));
        dirty_ = true;
    }

    void Remove(Collider2D* c) {
        Proxy2D* proxy = c->proxy_;
        if (!proxy) return;
        // The tree's entry goes before the proxy is freed, since it holds the proxy's address.
        if (proxy->tree >= 0) tree_.DestroyProxy(proxy->tree);
        c->proxy_ = nullptr;
        book_.Drop(c->GetInstanceID());
        std::erase_if(proxies_, [&](const auto& p) { return p.get() == proxy; });
        dirty_ = true;
    }

    void ShapeChanged() { dirty_ = true; }

    void Sync() {
        // With no collider added, removed or reshaped and no transform changed since the last
        // sync, repeated queries cost only this test.
        if (!dirty_ && syncedAt_ == Transform::ChangeCount()) return;
        hasBounds_ = false;
        for (auto& p : proxies_) {
            Sync(*p);
            if (p->tree < 0) continue;
            // The bounds are gathered afresh on each pass because a union only grows: a shape that
            // moved away would otherwise leave its old place inside.
            all_ = hasBounds_ ? Union(all_, p->bounds) : p->bounds;
            hasBounds_ = true;
        }
        syncedAt_ = Transform::ChangeCount();
        dirty_ = false;
    }

    void OnPhase(FramePhase phase) override {
        if (phase == FramePhase::Physics) Step();
    }

    Collider2D* OverlapPoint(Vector2 point, int layerMask);
    RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask);

private:
    static b2AABB Union(const b2AABB& a, const b2AABB& b) {
        b2AABB u;
        u.Combine(a, b);
        return u;
    }
    static bool InMask(const Proxy2D& p, int layerMask) {
        // Layer 3 tests bit 8 of the mask. The & 31 keeps the shift within the width of an int.
        return (layerMask & (1 << (p.collider->GetGameObject()->Layer() & 31))) != 0;
    }
    // Query order: smaller world z first, then the one enabled first.
    static bool Before(const Proxy2D& a, const Proxy2D& b) {
        return a.placed.z != b.placed.z ? a.placed.z < b.placed.z : a.order < b.order;
    }

    void Sync(Proxy2D& p) {
        const Placement2D now = Place(*p.collider);
        // An unmoved collider keeps its shape, bounds and tree entry, so a change elsewhere in the
        // scene costs it only the comparison.
        if (p.placedOnce && Same(now, p.placed)) return;
        p.placed = now;
        p.placedOnce = true;
        // A placement that isn't finite leaves the tree, and with tree at -1 the collider drops
        // out of queries, pairs and the overall bounds. It is logged once; a valid placement
        // resets warned and puts it back through CreateProxy.
        if (!Valid(now)) {
            if (!p.warned)
                Log::Warning(fmt::format("Collider2D on {}: its place or size is not a finite number; left out",
                                         p.collider->GetGameObject()->Name()));
            p.warned = true;
            if (p.tree >= 0) tree_.DestroyProxy(p.tree);
            p.tree = -1;
            return;
        }
        p.warned = false;
        p.pose.Set(B2(now.center), now.kind == ShapeSpec2D::Kind::Box ? now.angle : 0.0f);
        if (now.kind == ShapeSpec2D::Kind::Box) {
            p.box.SetAsBox(now.halfSize.x, now.halfSize.y);
            p.box.m_radius = 0;   // exact edges: no skin around the box
        } else {
            // The circle sits at its own origin, because the pose already carries the world
            // centre, with Center() applied in Place.
            p.circle.m_p.SetZero();
            p.circle.m_radius = now.radius;
        }
        // These bounds are exact, while the tree stores a fattened copy, so its answers are
        // candidates that need a second test.
        p.Shape()->ComputeAABB(&p.bounds, p.pose, 0);
        if (p.tree < 0) {
            p.tree = tree_.CreateProxy(p.bounds, &p);
        } else {
            // The zero displacement keeps the tree from stretching the box ahead of a predicted
            // motion.
            tree_.MoveProxy(p.tree, p.bounds, b2Vec2_zero);
        }
    }

    std::vector<ContactPoint2D> Touch(const Proxy2D& a, const Proxy2D& b) const;
    void Step();

    b2DynamicTree tree_;
    std::vector<std::unique_ptr<Proxy2D>> proxies_;   // in enable order
    PairBook<Traits2D> book_;
    b2AABB all_;            // around every placed shape, while hasBounds_
    bool hasBounds_ = false;
    std::uint64_t nextOrder_ = 1;
    std::uint64_t syncedAt_ = 0;
    bool dirty_ = true;
};

// The contact points of two solids as seen from a; empty when apart.
std::vector<ContactPoint2D> PhysicsWorld2D::Touch(const Proxy2D& a, const Proxy2D& b) const {
    using Kind = ShapeSpec2D::Kind;
    b2Manifold manifold;
    manifold.pointCount = 0;
    // Box2D wants the polygon first; flipped tells that b came first.
    bool flipped = false;
    const Kind ka = a.placed.kind, kb = b.placed.kind;
    if (ka == Kind::Box && kb == Kind::Box) {
        b2CollidePolygons(&manifold, &a.box, a.pose, &b.box, b.pose);
    } else if (ka == Kind::Box) {
        b2CollidePolygonAndCircle(&manifold, &a.box, a.pose, &b.circle, b.pose);
    } else if (kb == Kind::Box) {
        b2CollidePolygonAndCircle(&manifold, &b.box, b.pose, &a.circle, a.pose);
        flipped = true;
    } else {
        b2CollideCircles(&manifold, &a.circle, a.pose, &b.circle, b.pose);
    }
    std::vector<ContactPoint2D> out;
    if (manifold.pointCount == 0) return out;
    // Initialize must get the shapes in the order the collide call had them. Say a is a circle
    // left of box b: the box comes first, the normal runs from b to a as (-1, 0), and it is kept.
    // Were a the box and b the circle, the normal would be (1, 0) and negated, so towardsA is (-1,
    // 0) both times.
    const Proxy2D& first = flipped ? b : a;
    const Proxy2D& second = flipped ? a : b;
    b2WorldManifold world;
    world.Initialize(&manifold, first.pose, first.Shape()->m_radius, second.pose, second.Shape()->m_radius);
    // Box2D's normal points from the first shape to the second.
    const Vector2 towardsA = flipped ? FromB2(world.normal) : -FromB2(world.normal);
    for (int i = 0; i < manifold.pointCount; ++i) out.push_back({FromB2(world.points[i]), towardsA, world.separations[i]});
    return out;
}

// Collects the touching pairs first, then lets the book work out the events and delivers them.
// Handlers run after the loops, so one that enables or disables a collider doesn't change proxies_
// or the tree during the search.
void PhysicsWorld2D::Step() {
    Sync();
    struct Query {
        const b2DynamicTree* tree;
        std::vector<Proxy2D*> hits;
        bool QueryCallback(int32 id) {
            hits.push_back(static_cast<Proxy2D*>(tree->GetUserData(id)));
            return true;
        }
    };
    std::vector<PairBook<Traits2D>::Found> found;
    for (auto& owned : proxies_) {
        Proxy2D& p = *owned;
        Rigidbody2D* body = p.collider->AttachedRigidbody();
        // Only colliders under a body search the tree, so two without bodies never form a pair.
        if (p.tree < 0 || !body || Doomed(p.collider)) continue;
        Query query{&tree_, {}};
        tree_.Query(&query, p.bounds);
        for (Proxy2D* q : query.hits) {
            // The tree answers from its fattened boxes and finds p itself as well; the exact
            // bounds weed out near misses before the costlier shape tests.
            if (q == &p || !b2TestOverlap(p.bounds, q->bounds) || Doomed(q->collider)) continue;
            Rigidbody2D* other = q->collider->AttachedRigidbody();
            // Take orders 3 and 7, each with its own body: the search from 3 keeps the pair, and
            // the search from 7 skips it. If 3 has no body it never searches, so 7 must keep the
            // pair.
            if (other == body || (other && q->order < p.order)) continue;   // one body; or met from q's side
            Proxy2D* a = &p;
            Proxy2D* b = q;
            // The collider enabled first is always a, whichever side found the pair, so a pair has
            // the same form from step to step.
            if (a->order > b->order) std::swap(a, b);
            const bool trigger = a->collider->IsTrigger() || b->collider->IsTrigger();
            std::vector<ContactPoint2D> contacts;
            if (trigger) {
                // Triggers need only a yes or no, so their contacts stay empty; solids without a
                // contact point are no pair.
                if (!b2TestOverlap(a->Shape(), 0, b->Shape(), 0, a->pose, b->pose)) continue;
            } else {
                contacts = Touch(*a, *b);
                if (contacts.empty()) continue;
            }
            // The swap above may have turned the pair round, so each body is matched to its
            // collider again. One of the two may be null.
            Rigidbody2D* bodyA = a == &p ? body : other;
            Rigidbody2D* bodyB = a == &p ? other : body;
            found.push_back({a->collider, b->collider, a->order, b->order, trigger, std::move(contacts), bodyA, bodyB});
        }
    }

    DeliverAll<Traits2D>(book_.Step(found));
}

Collider2D* PhysicsWorld2D::OverlapPoint(Vector2 point, int layerMask) {
    if (!std::isfinite(point.x) || !std::isfinite(point.y)) return nullptr;
    Sync();
    struct Query {
        const b2DynamicTree* tree;
        b2Vec2 point;
        int layerMask;
        Proxy2D* best = nullptr;
        bool QueryCallback(int32 id) {
            auto* p = static_cast<Proxy2D*>(tree->GetUserData(id));
            // The best match is replaced as candidates arrive in no particular order, so the
            // callback must return true to see them all.
            if (InMask(*p, layerMask) && p->Shape()->TestPoint(p->pose, point) && (!best || Before(*p, *best))) best = p;
            return true;
        }
    } query{&tree_, B2(point), layerMask};
    b2AABB box;
    box.lowerBound = box.upperBound = B2(point);
    tree_.Query(&query, box);
    return query.best ? query.best->collider : nullptr;
}

RaycastHit2D PhysicsWorld2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) {
    const Vector2 dir = direction.Normalized();
    // Written as !(distance >= 0) so that NaN is refused along with negative distances; infinity
    // passes and is cut to a finite length below.
    if (dir.SqrMagnitude() == 0 || !(distance >= 0) || !std::isfinite(origin.x) || !std::isfinite(origin.y)) return {};
    Sync();
    // Without a placed shape all_ holds no usable bounds, and there is nothing to hit.
    if (!hasBounds_) return {};
    struct Hit {
        Proxy2D* proxy;
        float distance;
        Vector2 normal;
    };
    std::vector<Hit> hits;
    // Colliders that hold the origin: hit where the ray starts.
    {
        struct Query {
            const b2DynamicTree* tree;
            b2Vec2 point;
            int layerMask;
            std::vector<Hit>* hits;
            Vector2 back;
            bool QueryCallback(int32 id) {
                auto* p = static_cast<Proxy2D*>(tree->GetUserData(id));
                // Box2D's ray tests report no hit for a ray that starts inside a shape, so these
                // colliders need a point test of their own.
                if (InMask(*p, layerMask) && p->Shape()->TestPoint(p->pose, point)) hits->push_back({p, 0, back});
                return true;
            }
        } query{&tree_, B2(origin), layerMask, &hits, -dir};
        b2AABB box;
        box.lowerBound = box.upperBound = B2(origin);
        tree_.Query(&query, box);
    }
    // An unlimited ray ends beyond the farthest corner of every shape.
    float reach = 0;
    for (const b2Vec2& c : {all_.lowerBound, all_.upperBound, b2Vec2(all_.lowerBound.x, all_.upperBound.y),
                            b2Vec2(all_.upperBound.x, all_.lowerBound.y)})
        reach = std::max(reach, (c - B2(origin)).Length());
    // Box2D needs a finite end point. If the farthest corner is 10 away, an unlimited ray becomes
    // 11 long, while a distance of 4 stays 4.
    const float length = std::min(distance, reach + 1.0f);
    // A ray of length 0 has no direction to cast along, so a distance of 0 finds just the
    // colliders that hold the origin.
    if (length > 0 && std::isfinite(length)) {
        struct Cast {
            const b2DynamicTree* tree;
            int layerMask;
            float length;
            std::vector<Hit>* hits;
            float RayCastCallback(const b2RayCastInput& input, int32 id) {
                auto* p = static_cast<Proxy2D*>(tree->GetUserData(id));
                b2RayCastOutput out;
                // The fraction is of the shortened ray: 0.5 on a length of 11 is a distance of
                // 5.5.
                if (InMask(*p, layerMask) && p->Shape()->RayCast(&out, input, p->pose, 0))
                    hits->push_back({p, out.fraction * length, FromB2(out.normal)});
                return input.maxFraction;   // keep going: ties are settled below
            }
        } cast{&tree_, layerMask, length, &hits};
        b2RayCastInput input;
        input.p1 = B2(origin);
        input.p2 = B2(origin + dir * length);
        input.maxFraction = 1;
        tree_.RayCast(&cast, input);
    }
    if (hits.empty()) return {};
    // Colliders holding the origin have distance 0 and so beat those farther along; exact ties
    // fall to Before.
    const Hit& best = *std::min_element(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
        return a.distance != b.distance ? a.distance < b.distance : Before(*a.proxy, *b.proxy);
    });
    return {best.proxy->collider, origin + dir * best.distance, best.normal, best.distance};
}

}  // namespace Detail

// ---- Colliders ---------------------------------------------------------------------

Collider2D::~Collider2D() {
    if (proxy_)
        if (auto* w = Detail::PhysicsWorld2D::Find()) w->Remove(this);
}

void Collider2D::OnEnable() { Detail::PhysicsWorld2D::Get().Add(this); }

void Collider2D::OnDisable() {
    // Find gives null once the world is gone, so a late disable does nothing.
    if (auto* w = Detail::PhysicsWorld2D::Find()) w->Remove(this);
}

void Collider2D::ShapeChanged() {
    if (auto* w = Detail::PhysicsWorld2D::Find()) w->ShapeChanged();
}

// No resync is needed: the flag isn't part of the placement, and Step reads it anew for each pair.
void Collider2D::SetIsTrigger(bool trigger) { isTrigger_ = trigger; }

void Collider2D::SetCenter(Vector2 center) {
    center_ = center;
    // A new centre doesn't raise the transform change count, so without this Sync could return
    // early and keep the old place.
    ShapeChanged();
}

Rigidbody2D* Collider2D::AttachedRigidbody() const {
    // The search starts at the collider's own object and climbs, so the nearest body wins. Nothing
    // is cached: a new parent counts from the next call.
    for (GameObject* o = GetGameObject(); o; o = o->Parent())
        if (auto* body = o->GetComponent<Rigidbody2D>()) return body;
    return nullptr;
}

void BoxCollider2D::SetSize(Vector2 size) {
    // The sign doesn't matter, since Place takes the absolute value of each side.
    size_ = size;
    ShapeChanged();
}

Detail::ShapeSpec2D BoxCollider2D::Shape() const { return {.kind = Detail::ShapeSpec2D::Kind::Box, .size = size_}; }

void CircleCollider2D::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

Detail::ShapeSpec2D CircleCollider2D::Shape() const {
    return {.kind = Detail::ShapeSpec2D::Kind::Circle, .radius = radius_};
}

// ---- Queries -----------------------------------------------------------------------

GameObject* RaycastHit2D::gameObject() const { return collider ? collider->GetGameObject() : nullptr; }

Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) {
    return Detail::PhysicsWorld2D::Get().OverlapPoint(point, layerMask);
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) {
    return Detail::PhysicsWorld2D::Get().Raycast(origin, direction, distance, layerMask);
}

}  // namespace Engine
