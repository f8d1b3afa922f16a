// The character controller: sliding along walls, what it passes through,
// and no gravity.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/engine.h"
#include "engine/nav/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/testing/harness.h"
#include "tests/nav/battle_stages.h"

namespace NavTest {
namespace {

using namespace Engine;
using BattleStages::Block;

// The gap the controller leaves to walls and ceilings. The expected positions below subtract it,
// and their tolerance of 0.003 is small enough to tell a stop with the gap from one without.
constexpr float kSkin = 0.01f;

// A character of radius 0.25 and height 1.6 standing at the origin on a
// floor (top at 0), a wall whose face is at x 1 (x 1 to 2, z -5 to 5).
class Controller : public ::testing::Test {
protected:
    // Also called by the table test after each world reset, so it must build everything afresh and
    // replace cc. The centre at half the height puts the character's feet at its object's origin.
    void SetUp() override {
        Block(nullptr, "floor", {0, -0.5f, 0}, {20, 1, 20});
        Block(nullptr, "wall", {1.5f, 1, 0}, {1, 2, 10});
        GameObject* go = GameObject::Create("chara");
        cc = go->AddComponent<CharacterController>();
        cc->radius = 0.25f;
        cc->height = 1.6f;
        cc->center = {0, 0.8f, 0};
        cc->stepOffset = 0.2f;
    }
    Vector3 Position() const { return cc->GetTransform()->Position(); }

    Testing::Harness h;
    CharacterController* cc = nullptr;
};

TEST_F(Controller, SlidesAlongWhatStandsInTheWay) {
    // One move in its own world: scenery adds to what SetUp built, and end is the position
    // expected after a single Move from the origin.
    struct Case {
        const char* name;
        std::function<void()> scenery;
        Vector3 motion;
        Vector3 end;
        unsigned flags;
    };
    // The wall's face less radius and skin: 1 - 0.25 - 0.01 = 0.74. The corner case has a second
    // face at z 1 and so ends at 0.74 on both axes. Under the ceiling, whose underside is at 2, a
    // character 1.6 high can rise 0.4 less the skin, 0.39. On the floor no skin is expected: the
    // feet stay at 0.
    const float stop = 1 - 0.25f - kSkin;
    const Case cases[] = {
        {"free along the floor", [] {}, {0.5f, 0, 0.3f}, {0.5f, 0, 0.3f}, CollisionFlagsNone},
        {"head on into the wall", [] {}, {2, 0, 0}, {stop, 0, 0}, CollisionFlagsSides},
        {"slanting into the wall keeps the motion along it", [] {}, {2, 0, 1}, {stop, 0, 1}, CollisionFlagsSides},
        {"into the corner of two walls",
         [] { Block(nullptr, "side", {0, 1, 1.5f}, {4, 2, 1}); }, {2, 0, 2}, {stop, 0, 1 - 0.25f - kSkin},
         CollisionFlagsSides},
        {"over a block lower than the step", [] { Block(nullptr, "kerb", {0.5f, 0.05f, 0}, {0.2f, 0.1f, 2}); },
         {0.6f, 0, 0}, {0.6f, 0, 0}, CollisionFlagsNone},
        {"through another character (a collider under a Rigidbody)",
         [] { Block(nullptr, "other", {0.5f, 0.8f, 0}, {0.5f, 1.6f, 0.5f})->GetGameObject()->AddComponent<Rigidbody>(); },
         {0.6f, 0, 0}, {0.6f, 0, 0}, CollisionFlagsNone},
        {"through a trigger", [] { Block(nullptr, "zone", {0.5f, 0.8f, 0}, {0.5f, 1.6f, 0.5f})->SetIsTrigger(true); },
         {0.6f, 0, 0}, {0.6f, 0, 0}, CollisionFlagsNone},
        {"down onto the floor stops on it", [] {}, {0, -1, 0}, {0, 0, 0}, CollisionFlagsBelow},
        {"up into a ceiling stops under it", [] { Block(nullptr, "ceiling", {0, 2.5f, 0}, {4, 1, 4}); }, {0, 1, 0},
         {0, 0.4f - kSkin, 0}, CollisionFlagsAbove},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.scenery();
        const unsigned flags = cc->Move(c.motion);
        EXPECT_EQ(flags, c.flags);
        // Flags() must repeat what the latest Move returned, including none after a free move.
        EXPECT_EQ(cc->Flags(), c.flags);
        EXPECT_NEAR(Position().x, c.end.x, 3e-3f);
        EXPECT_NEAR(Position().y, c.end.y, 3e-3f);
        EXPECT_NEAR(Position().z, c.end.z, 3e-3f);
        // The reset takes this case's scenery away, so a block from one case cannot stop the next.
        // The old cc must not be used after it; SetUp assigns a new one.
        World::Reset();
        SetUp();
    }
}

TEST_F(Controller, ManySmallStepsAlongAWallNeitherStickNorCreepIn) {
    cc->GetTransform()->SetPosition({1 - 0.25f - kSkin, 0, -4});
    float nearest = 0;
    for (int i = 0; i < 120; ++i) {
        // Each step asks for 1/30 along both axes, so 120 steps make 4 units along the wall while
        // pushing into it all the time. An error of even a tiny amount per step would add up here.
        cc->Move({2.0f / 60, 0, 2.0f / 60});
        // The wall lies towards +x, so the largest x is the closest approach over all frames, not
        // just the last.
        nearest = std::max(nearest, Position().x);
    }
    EXPECT_NEAR(Position().z, -4 + 4, 1e-3f);
    // The sweep answers to a few thousandths.
    EXPECT_NEAR(Position().x, 1 - 0.25f - kSkin, 5e-3f);
    EXPECT_LT(nearest, 1 - 0.25f) << "never touches the wall";
    EXPECT_EQ(Position().y, 0);
}

TEST_F(Controller, ItsOwnCollidersDoNotStopIt) {
    // The capsule has exactly the controller's shape and place, so it overlaps the sweep from the
    // start; counting it as an obstacle would hold the character fast.
    auto* body = cc->GetGameObject()->AddComponent<CapsuleCollider>();
    body->SetRadius(0.25f);
    body->SetHeight(1.6f);
    body->SetCenter({0, 0.8f, 0});
    cc->Move({0.5f, 0, 0});
    EXPECT_NEAR(Position().x, 0.5f, 1e-4f);
}

TEST_F(Controller, UnusableMotionMovesNothingAndWarnsOnce) {
    LogCapture log;
    EXPECT_EQ(cc->Move({std::nanf(""), 0, 0}), CollisionFlagsNone);
    cc->Move({0, 0, std::numeric_limits<float>::infinity()});
    EXPECT_EQ(Position(), Vector3::Zero());
    // Two unusable motions, one NaN and one infinite, share a single warning, so a caller that
    // repeats the mistake each frame does not flood the log.
    EXPECT_EQ(log.Count("CharacterController.Move"), 1);
    cc->radius = 0;
    cc->Move({0.5f, 0, 0});
    EXPECT_EQ(Position(), Vector3::Zero());
}

}  // namespace
}  // namespace NavTest
