/*
 * Checks ray casts, point overlaps, layer masks and capsule sweeps against shapes whose hit
 * distances can be worked out by hand. The tests with tables of makers empty the world before each
 * case, so the collider a case builds is the only one a query can find. Queries run straight after
 * colliders are placed, moved or switched, with no frame between; only the test with many
 * colliders steps the harness, to turn its spheres into movers.
 */
#include <random>

#include "tests/physics/physics_fixture.h"

namespace PhysicsTest {
namespace {

class Queries : public PhysicsFixture {};

const Ray kAlongZ{{0, 0, 0}, {0, 0, 1}};

TEST_F(Queries, RaycastMeetsEachShapeAtItsNearSurface) {
    struct Case {
        const char* name;
        // Called inside the loop, after the reset; a collider built along with the table would be
        // gone by then.
        std::function<Collider*()> make;
        float distance;
        Vector3 localNormal;   // in the collider's own frame
    };
    const Case cases[] = {
        {"box 1 at z 5", [] { return Box("c", {0, 0, 5}); }, 4.5f, {0, 0, -1}},
        {"box turned 30 degrees about x",
         [] {
             // The ray meets the tilted face 0.5 / cos 30 = 0.577 before the centre, so the
             // distance is 4.423.
             BoxCollider* b = Box("c", {0, 0, 5});
             b->GetTransform()->SetEulerAngles({30, 0, 0});
             return b;
         },
         5 - 0.5f / std::cos(30 * Mathf::Deg2Rad), {0, 0, -1}},
        {"sphere of radius 1", [] { return Sphere("c", {0, 0, 5}, 1); }, 4, {0, 0, -1}},
        {"capsule along x, met on its side",
         [] {
             auto* c = Make("c", {0, 0, 5})->AddComponent<CapsuleCollider>();
             c->SetDirection(0);
             return c;
         },
         4.5f, {0, 0, -1}},
        {"capsule along z, met at its end",
         [] {
             // The height counts the round ends: half of 3 is 1.5, and 5 - 1.5 = 3.5.
             auto* c = Make("c", {0, 0, 5})->AddComponent<CapsuleCollider>();
             c->SetDirection(2);
             c->SetHeight(3);
             return c;
         },
         3.5f, {0, 0, -1}},
        {"box off centre by its own centre",
         [] {
             // The object stays at z 5 while the shape moves to z 6, so its near face is at 5.5.
             BoxCollider* b = Box("c", {0, 0, 5});
             b->SetCenter({0, 0, 1});
             return b;
         },
         5.5f, {0, 0, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World::Reset();
        Collider* target = c.make();
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(kAlongZ, hit));
        EXPECT_EQ(hit.collider, target);
        EXPECT_EQ(hit.gameObject(), target->GetGameObject());
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
        EXPECT_EQ(hit.point, (Vector3{0, 0, hit.distance}));
        // The normal is given in the collider's frame and turned here, so the tilted box expects
        // its own face's direction, not the ray's reversed.
        EXPECT_EQ(hit.normal, target->GetTransform()->Rotation() * c.localNormal);
    }
}

TEST_F(Queries, RaycastKeepsToTheMaskTheDistanceAndTheTriggerSetting) {
    ASSERT_TRUE(LayerMask::SetLayerName(8, "Walls"));
    BoxCollider* wall = Box("wall", {0, 0, 5});
    wall->GetGameObject()->SetLayer(8);
    RaycastHit hit;
    EXPECT_TRUE(Physics::Raycast(kAlongZ, hit, kUnlimitedDistance, LayerMask::GetMask({"Walls"})));
    EXPECT_FALSE(Physics::Raycast(kAlongZ, hit, kUnlimitedDistance, ~LayerMask::GetMask({"Walls"})));
    EXPECT_FALSE(Physics::Raycast(kAlongZ, hit, kUnlimitedDistance, LayerMask::GetMask({"Default"})));
    // The near face is at 4.5: a limit just short of it misses, a limit equal to it hits.
    EXPECT_FALSE(Physics::Raycast(kAlongZ, hit, 4.4f));
    EXPECT_TRUE(Physics::Raycast(kAlongZ, hit, 4.5f));
    wall->SetIsTrigger(true);
    EXPECT_TRUE(Physics::Raycast(kAlongZ, hit));
    // Triggers are met by default, as the line above shows. The mask lets all layers through, so
    // only the last argument can turn the wall away.
    EXPECT_FALSE(Physics::Raycast(kAlongZ, hit, kUnlimitedDistance, kAllLayers, false));
    wall->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast(kAlongZ, hit));
}

TEST_F(Queries, RaycastAllSortsByDistanceAndSkipsTheColliderHoldingTheOrigin) {
    // Made out of order, so the sorted result can't come from the order of creation.
    Box("far", {0, 0, 9});
    Box("near", {0, 0, 3});
    Box("middle", {0, 0, 6});
    const auto names = [](const std::vector<RaycastHit>& hits) {
        Strings out;
        for (const RaycastHit& h : hits) out.push_back(fmt::format("{}@{:.1f}", h.gameObject()->Name(), h.distance));
        return out;
    };
    EXPECT_EQ(names(Physics::RaycastAll(kAlongZ)), (Strings{"near@2.5", "middle@5.5", "far@8.5"}));
    // The origin is the centre of middle, which is left out; near lies behind, and far's face at
    // 8.5 is 8.5 - 6 = 2.5 away.
    const Ray fromInside{{0, 0, 6}, {0, 0, 1}};
    EXPECT_EQ(names(Physics::RaycastAll(fromInside)), (Strings{"far@2.5"}));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(fromInside, hit));
    EXPECT_EQ(hit.gameObject()->Name(), "far");
}

TEST_F(Queries, RaysSeeTheWorldSizeOfAScaledOrFlippedParent) {
    struct Case {
        const char* name;
        Vector3 parentScale;
        std::function<void(Transform*)> make;
        float distance;   // along +z from z -10
    };
    // Distances from z -10 to a collider at 0. The box scaled 2 has its face 1 from the centre: 9.
    // A flip changes the sign, not the size: 9.5. The sphere's radius becomes 0.5 * 3 = 1.5: 8.5.
    // The capsule along z has its half height of 1 doubled: 8. The upright capsule takes its
    // radius from the x scale without the sign, 0.5 * 2 = 1, even though the ray comes along z: 9.
    const Case cases[] = {
        {"box, parent scaled 2", {2, 2, 2}, [](Transform* p) { Box("c", {0, 0, 0}, {1, 1, 1}, false, p); }, 9},
        {"box, parent flipped on x", {-1, 1, 1}, [](Transform* p) { Box("c", {0, 0, 0}, {1, 1, 1}, false, p); }, 9.5f},
        {"box, parent flipped on z", {1, 1, -1}, [](Transform* p) { Box("c", {0, 0, 0}, {1, 1, 1}, false, p); }, 9.5f},
        {"sphere, parent scaled 3 on y (the largest axis counts)", {1, 3, 1},
         [](Transform* p) { Make("c", {0, 0, 0}, p)->AddComponent<SphereCollider>(); }, 8.5f},
        {"capsule along z, parent scaled 2 on z", {1, 1, 2},
         [](Transform* p) { Make("c", {0, 0, 0}, p)->AddComponent<CapsuleCollider>()->SetDirection(2); }, 8},
        {"capsule along y, parent scaled -2 on x", {-2, 1, 1},
         [](Transform* p) { Make("c", {0, 0, 0}, p)->AddComponent<CapsuleCollider>(); }, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World::Reset();
        GameObject* parent = Make("parent", {0, 0, 0});
        parent->GetTransform()->SetLocalScale(c.parentScale);
        c.make(parent->GetTransform());
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(Ray{{0, 0, -10}, {0, 0, 1}}, hit));
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
    }
}

TEST_F(Queries, AQueryRightAfterAMoveSeesTheNewPlace) {
    BoxCollider* box = Box("box", {0, 0, 5});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(kAlongZ, hit));
    box->GetTransform()->SetPosition({3, 0, 5});
    EXPECT_FALSE(Physics::Raycast(kAlongZ, hit));
    EXPECT_TRUE(Physics::Raycast(Ray{{3, 0, 0}, {0, 0, 1}}, hit));
    // Centred on x 3 and 8 wide, the box now spans x -1 to 7 and covers the ray at x 0 again.
    box->SetSize({8, 1, 1});
    ASSERT_TRUE(Physics::Raycast(kAlongZ, hit));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);

    BoxCollider2D* flat = Box2D("flat", {0, 0, 0});
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), flat);
    flat->GetTransform()->SetPosition({5, 0, 0});
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({5, 0}), flat);
}

TEST_F(Queries, ManyCollidersTheFirstHitIsTheNearestOfAllHits) {
    // Enough colliders for the ray trees to split: a 10 x 10 x 3 wall of
    // boxes, and spheres on bodies in front of it.
    for (int x = 0; x < 10; ++x)
        for (int y = 0; y < 10; ++y)
            for (int z = 0; z < 3; ++z) Box(fmt::format("box {} {} {}", x, y, z), {x * 2.0f, y * 2.0f, 10 + z * 2.0f});
    for (int i = 0; i < 40; ++i) {
        SphereCollider* s = Sphere(fmt::format("sphere {}", i), {(i % 8) * 2.5f, (i / 8) * 4.0f, 5}, 0.7f);
        s->GetGameObject()->AddComponent<Rigidbody>();
    }
    h.Step();   // the spheres become movers: their own tree

    // A straight row: every box in it, nearest first.
    const std::vector<RaycastHit> row = Physics::RaycastAll(Ray{{6, 6, 0}, {0, 0, 1}});
    // The ray runs through the boxes at x 6, y 6, whose faces are at 9.5, 11.5 and 13.5. The
    // nearest spheres, at x 5 and y 4 or 8, are over 2 from it, beyond their radius of 0.7.
    ASSERT_EQ(row.size(), 3u);
    for (std::size_t i = 0; i < row.size(); ++i) EXPECT_NEAR(row[i].distance, 9.5f + 2.0f * static_cast<float>(i), 1e-4f);

    std::mt19937 random(5);
    std::uniform_real_distribution<float> spread(-0.6f, 0.6f);
    int hits = 0;
    for (int i = 0; i < 300; ++i) {
        // Starts in front of the wall's middle. By z 10, 15 further on, a ray has drifted at most
        // 0.6 * 15 = 9 on each axis, so it arrives between 0 and 18, though it may pass through a
        // gap between boxes.
        const Ray ray{{9, 9, -5}, {spread(random), spread(random), 1}};
        const std::vector<RaycastHit> all = Physics::RaycastAll(ray);
        for (std::size_t k = 1; k < all.size(); ++k) EXPECT_LE(all[k - 1].distance, all[k].distance);
        RaycastHit first;
        ASSERT_EQ(Physics::Raycast(ray, first), !all.empty());
        if (all.empty()) continue;
        ++hits;
        EXPECT_EQ(first.collider, all.front().collider) << i;
        EXPECT_EQ(first.distance, all.front().distance);
    }
    // Keeps the loop from passing on rays that nearly all miss.
    EXPECT_GT(hits, 200);
}

TEST_F(Queries, LayerNamesAndMasks) {
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Walls"), -1);
    EXPECT_TRUE(LayerMask::SetLayerName(9, "Walls"));
    EXPECT_TRUE(LayerMask::SetLayerName(31, "Top"));
    EXPECT_EQ(LayerMask::LayerToName(9), "Walls");
    // An unknown name adds no bit. Bit 31 is built as unsigned and then cast, since the mask is a
    // signed int and comes out negative.
    EXPECT_EQ(LayerMask::GetMask({"Default", "Walls", "Top", "nothing"}), static_cast<int>(1u | 1u << 9 | 1u << 31));
    EXPECT_EQ(LayerMask::GetMask(std::vector<std::string>{"Walls"}), 1 << 9);
    // Refused in turn: layer 0, which is already Default; 32 and -1, outside 0 to 31; and a name
    // that layer 9 already holds.
    for (auto [layer, name] : std::vector<std::pair<int, std::string>>{{0, "Ground"}, {32, "Ground"}, {-1, "Ground"}, {10, "Walls"}}) {
        SCOPED_TRACE(layer);
        EXPECT_FALSE(LayerMask::SetLayerName(layer, name));
    }
    EXPECT_EQ(LayerMask::LayerToName(40), "");
    World::Reset();
    EXPECT_EQ(LayerMask::NameToLayer("Walls"), -1);   // names live with the world
}

// ---- 2D -----------------------------------------------------------------------------

TEST_F(Queries, OverlapPointInsideOnTheEdgeAndOutside) {
    // Turned 45 degrees, the square's corners reach 1.414 along the axes, so 1.3 is inside and 1.5
    // is not. Towards (0.8, 0.8) the edge is 1 from the centre and the point 1.131, so it is
    // outside, though the unturned square would hold it.
    BoxCollider2D* turned = Box2D("turned", {0, 0, 0}, {2, 2});
    turned->GetTransform()->SetEulerAngles({0, 0, 45});
    BoxCollider2D* square = Box2D("square", {10, 0, 0}, {2, 2});
    CircleCollider2D* circle = Circle("circle", {20, 0, 0}, 1);
    GameObject* flipParent = Make("flip", {30, 0, 0});
    flipParent->GetTransform()->SetLocalScale({-2, 1, 1});
    // Under the scale of -2 the box of width 1 covers x 29 to 31; the sign must not turn it inside
    // out.
    auto* flipped = Make("flipped", {0, 0, 0}, flipParent->GetTransform())->AddComponent<BoxCollider2D>();

    struct Case {
        Vector2 point;
        Collider2D* expected;
    };
    // Edges and corners count as inside: (11, 1) is a corner of the square and (21, 0) lies on the
    // circle. (20.8, 0.8) is within the circle's bounding square but 1.131 from its centre.
    const Case cases[] = {
        {{0, 0}, turned},      {{1.3f, 0}, turned},    {{1.5f, 0}, nullptr},    {{0.8f, 0.8f}, nullptr},
        {{11, 0}, square},     {{11, 1}, square},      {{11.01f, 0}, nullptr},  {{21, 0}, circle},
        {{20.8f, 0.8f}, nullptr}, {{30.9f, 0}, flipped}, {{29.1f, 0.4f}, flipped}, {{31.1f, 0}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.point.x << ", " << c.point.y);
        EXPECT_EQ(Physics2D::OverlapPoint(c.point), c.expected);
    }
}

TEST_F(Queries, TheNearerZComesFirstThenTheColliderEnabledFirst) {
    BoxCollider2D* front = Box2D("z0", {0, 0, 0}, {2, 2});
    BoxCollider2D* back = Box2D("z-1", {0, 0, -1}, {2, 2});
    // Same z and place as the first box but made later, so only the order of enabling can decide
    // between them.
    Box2D("z0 again", {0, 0, 0}, {2, 2});
    BoxCollider2D* below = Box2D("below", {0, -5, -2});
    EXPECT_EQ(Physics2D::OverlapPoint({0.5f, 0.5f}), back);
    // Unlike the 3D ray, a 2D ray reports the collider that holds its origin, at distance 0, with
    // the reversed direction as normal.
    RaycastHit2D hit = Physics2D::Raycast({0.5f, 0.5f}, {0, -1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, back);   // held the origin: hit at 0, before "below"
    EXPECT_EQ(hit.distance, 0);
    EXPECT_EQ(hit.point, (Vector2{0.5f, 0.5f}));
    EXPECT_EQ(hit.normal, (Vector2{0, 1}));

    back->SetEnabled(false);
    EXPECT_EQ(Physics2D::OverlapPoint({0.5f, 0.5f}), front);   // equal z: enabled first

    // The large boxes end at y -1, so this ray starts clear of them and meets the top of below at
    // -4.5, 2.5 down.
    hit = Physics2D::Raycast({0, -2}, {0, -1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, below);
    EXPECT_NEAR(hit.distance, 2.5f, 1e-5f);
    EXPECT_EQ(hit.normal, (Vector2{0, 1}));
    EXPECT_FALSE(Physics2D::Raycast({0, -2}, {0, -1}, 2.4f));
    EXPECT_TRUE(Physics2D::Raycast({0, -2}, {0, -1}, 2.5f));
    // A ray without a direction hits nothing. The mask ~1 on the next line leaves out layer 0,
    // where below was left.
    EXPECT_FALSE(Physics2D::Raycast({0, -2}, {0, 0}));
    EXPECT_FALSE(Physics2D::Raycast({0, -2}, {0, -1}, kUnlimitedDistance, ~1));
}

// ---- Capsule sweeps ----------------------------------------------------------------

// An upright capsule of radius 0.25 from y 0.25 to 1.75 swept along +x.
constexpr Vector3 kLow{0, 0.5f, 0}, kHigh{0, 1.5f, 0};
constexpr float kRadius = 0.25f;

TEST_F(Queries, CapsuleCastStopsAtTheFirstSurfaceFacingIt) {
    struct Case {
        const char* name;
        std::function<Collider*()> make;
        float distance;
        Vector3 normal;
    };
    const Case cases[] = {
        {"wall at x 3", [] { return Box("c", {3, 1, 0}, {1, 4, 4}); }, 2.25f, {-1, 0, 0}},
        {"wall turned 45 degrees about y, met at its edge",
         [] {
             // The corner reaches sqrt(0.5) = 0.707 from the centre, and the capsule's axis stops
             // one radius short of it: 3 - 0.707 - 0.25 = 2.043.
             BoxCollider* b = Box("c", {3, 1, 0}, {1, 4, 1});
             b->GetTransform()->SetEulerAngles({0, 45, 0});
             return b;
         },
         3 - std::sqrt(0.5f) - kRadius, {-1, 0, 0}},
        {"sphere met by the capsule's side", [] { return Sphere("c", {3, 1, 0}, 0.5f); }, 2.25f, {-1, 0, 0}},
        // The lower end's widest point is level with the block's top.
        {"low block met by the lower end", [] { return Box("c", {3, 0, 0}, {1, 1, 4}); }, 2.25f, {-1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World::Reset();
        Collider* target = c.make();
        RaycastHit hit;
        ASSERT_TRUE(Physics::CapsuleCast(kLow, kHigh, kRadius, {1, 0, 0}, hit, 10));
        EXPECT_EQ(hit.collider, target);
        EXPECT_NEAR(hit.distance, c.distance, 2e-3f);
        EXPECT_LT((hit.normal - c.normal).Magnitude(), 0.02f);
        // A sweep 0.01 shorter must miss; that margin exceeds the 0.002 tolerance above, so the
        // two checks can't clash.
        EXPECT_FALSE(Physics::CapsuleCast(kLow, kHigh, kRadius, {1, 0, 0}, hit, c.distance - 0.01f));
        EXPECT_FALSE(Physics::CapsuleCast(kLow, kHigh, kRadius, {-1, 0, 0}, hit, 10)) << "nothing behind";
    }
}

TEST_F(Queries, CapsuleCastSlidesAlongAndBacksAwayFromWhatItTouches) {
    Box("floor", {0, -0.5f, 0}, {20, 1, 20});
    Box("wall", {0.5f, 1, 0}, {0.5f, 4, 20});   // its face at x 0.25: the capsule touches it
    RaycastHit hit;
    // The lower end starts at y 0.25, one radius above the floor, so the capsule touches both
    // surfaces. Moving parallel to a touched surface isn't a hit.
    EXPECT_FALSE(Physics::CapsuleCast({0, 0.25f, 0}, kHigh, kRadius, {0, 0, 1}, hit, 5)) << "along the floor and the wall";
    EXPECT_FALSE(Physics::CapsuleCast(kLow, kHigh, kRadius, {-1, 0, 0}, hit, 5)) << "away from the wall";
    ASSERT_TRUE(Physics::CapsuleCast(kLow, kHigh, kRadius, {1, 0, 0}, hit, 5)) << "into the wall";
    EXPECT_NEAR(hit.distance, 0, 2e-3f);
    // Already inside: going in deeper is stopped at once, going out is free.
    ASSERT_TRUE(Physics::CapsuleCast({0.4f, 0.5f, 0}, {0.4f, 1.5f, 0}, kRadius, {1, 0, 0}, hit, 5));
    // The axis at x 0.4 is 0.15 past the wall's face, so the hit takes no travel at all.
    EXPECT_EQ(hit.distance, 0);
    EXPECT_FALSE(Physics::CapsuleCast({0.4f, 0.5f, 0}, {0.4f, 1.5f, 0}, kRadius, {-1, 0, 0}, hit, 5));
}

TEST_F(Queries, CapsuleCastKeepsToItsFilterAndRefusesBadInput) {
    ASSERT_TRUE(LayerMask::SetLayerName(9, "Props"));
    // Seen from the capsule, the mover's face at 1.4 comes first, then the trigger's at 1.5, then
    // the wall's at 2.5. The filters below take away the nearer ones and uncover the next.
    BoxCollider* wall = Box("wall", {3, 1, 0}, {1, 4, 4});
    BoxCollider* trigger = Box("trigger", {2, 1, 0}, {1, 4, 4}, true);
    BoxCollider* mover = Box("mover", {1.5f, 1, 0}, {0.2f, 4, 4});
    // The Rigidbody makes this a mover to the filter, even though it is kinematic.
    mover->GetGameObject()->AddComponent<Rigidbody>()->isKinematic = true;
    RaycastHit hit;
    ASSERT_TRUE(Physics::CapsuleCast(kLow, kHigh, kRadius, {1, 0, 0}, hit, 10));
    EXPECT_EQ(hit.collider, mover);
    QueryFilter solidScenery;
    solidScenery.includeTriggers = false;
    solidScenery.includeMovers = false;
    ASSERT_TRUE(Physics::CapsuleCast(kLow, kHigh, kRadius, {1, 0, 0}, hit, 10, solidScenery));
    EXPECT_EQ(hit.collider, wall);
    QueryFilter noMovers;
    noMovers.includeMovers = false;
    ASSERT_TRUE(Physics::CapsuleCast(kLow, kHigh, kRadius, {1, 0, 0}, hit, 10, noMovers));
    EXPECT_EQ(hit.collider, trigger);
    QueryFilter ignoring = solidScenery;
    ignoring.ignore = wall->GetTransform();
    EXPECT_FALSE(Physics::CapsuleCast(kLow, kHigh, kRadius, {1, 0, 0}, hit, 10, ignoring));
    wall->GetGameObject()->SetLayer(9);
    QueryFilter props = solidScenery;
    props.layerMask = ~LayerMask::GetMask({"Props"});
    EXPECT_FALSE(Physics::CapsuleCast(kLow, kHigh, kRadius, {1, 0, 0}, hit, 10, props));
    // A sphere (equal ends) meets it too.
    ASSERT_TRUE(Physics::CapsuleCast(kLow, kLow, kRadius, {1, 0, 0}, hit, 10, solidScenery));
    EXPECT_NEAR(hit.distance, 2.25f, 2e-3f);

    // Cleared so the last check can show that refused calls leave it empty.
    hit = {};
    const float nan = std::nanf("");
    EXPECT_FALSE(Physics::CapsuleCast(kLow, kHigh, kRadius, {0, 0, 0}, hit, 10));
    EXPECT_FALSE(Physics::CapsuleCast(kLow, kHigh, 0, {1, 0, 0}, hit, 10));
    // A sweep needs a finite length, unlike a ray, which takes kUnlimitedDistance.
    EXPECT_FALSE(Physics::CapsuleCast(kLow, kHigh, kRadius, {1, 0, 0}, hit, kUnlimitedDistance));
    EXPECT_FALSE(Physics::CapsuleCast({nan, 0, 0}, kHigh, kRadius, {1, 0, 0}, hit, 10));
    EXPECT_FALSE(Physics::CapsuleCast(kLow, kHigh, kRadius, {1, nan, 0}, hit, 10));
    EXPECT_EQ(hit.collider, nullptr);
}

}  // namespace
}  // namespace PhysicsTest
