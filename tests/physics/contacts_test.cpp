/*
 * Checks which contact messages reach which side of a pair, in what order and with what data. The
 * tests build colliders with the fixture's helpers, attach receivers with Listen and run frames
 * with h.Step. The receivers write lines such as "box:TriggerEnter:sphere" into one shared
 * journal, and the log that Listen returns also keeps the collision data. Within a frame the side
 * enabled first hears first, so the order of the building lines matters. Tests that build several
 * scenes reset the world and clear the journal before each one.
 */
#include "tests/physics/physics_fixture.h"

namespace PhysicsTest {
namespace {

class Contacts : public PhysicsFixture {};

TEST_F(Contacts, KinematicSphereThroughATriggerBox_EnterStayExitOnBothSidesAtAnyTimeScale) {
    // The events must be the same at time scale 0, so contacts are found per frame and not per
    // scaled second. Mover also advances by a fixed step per frame.
    for (float scale : {1.0f, 0.0f}) {
        SCOPED_TRACE(scale);
        Journal().clear();
        World::Reset();
        Time::SetTimeScale(scale);
        Listen(Box("box", {0, 0, 0}, {1, 1, 1}, true));
        // Box and sphere each reach 0.5, so they overlap while |x| is below 1. Starting at -2.1
        // keeps the frames off that edge: -1.1 is out, -0.85 in, 0.9 in and 1.15 out.
        SphereCollider* sphere = Sphere("sphere", {-2.1f, 0, 0});
        sphere->GetGameObject()->AddComponent<Rigidbody>()->isKinematic = true;
        sphere->GetGameObject()->AddComponent<Mover>()->step = 0.25f;
        // Adds the sphere's x to its lines, which proves that an event arrives in the frame whose
        // position caused it.
        Listen(sphere)->withX = true;
        h.Step(14);

        // Frame k puts the sphere at -2.1 + 0.25 k: it first overlaps at -0.85
        // (k 5) and last at 0.9 (k 12). The box was enabled first: it hears first.
        Strings expected;
        // The exit belongs to the first frame apart, k 13 at x 1.15. The 14th step adds nothing,
        // so the exit is not repeated.
        for (int k = 5; k <= 13; ++k) {
            const char* stage = k == 5 ? "Enter" : k == 13 ? "Exit" : "Stay";
            expected.push_back(fmt::format("box:Trigger{}:sphere", stage));
            expected.push_back(fmt::format("sphere:Trigger{}:box@{:.2f}", stage, -2.1f + 0.25f * static_cast<float>(k)));
        }
        EXPECT_EQ(Journal(), expected);
    }
}

TEST_F(Contacts, PairsNeedABodyOnOneSideAndTwoBodies) {
    struct Case {
        const char* name;
        std::function<void()> build;
        bool pairs;
    };
    // The colliders overlap in all the rows, so only the bodies decide: a pair needs a body on at
    // least one side, and the two sides must not share the same one. A collider belongs to a body
    // found further up its parents.
    const Case cases[] = {
        {"no side with a body: static scenery",
         [] {
             Listen(Box("box", {0, 0, 0}, {1, 1, 1}, true));
             Listen(Sphere("sphere", {0.2f, 0, 0}));
         },
         false},
        {"two touching solids without bodies",
         [] {
             Listen(Box("a", {0, 0, 0}));
             Listen(Box("b", {0.5f, 0, 0}));
         },
         false},
        {"both colliders under one body",
         [] {
             GameObject* body = Make("body", {0, 0, 0});
             body->AddComponent<Rigidbody>();
             Listen(Box("a", {0, 0, 0}, {1, 1, 1}, true, body->GetTransform()));
             Listen(Box("b", {0.5f, 0, 0}, {1, 1, 1}, false, body->GetTransform()));
         },
         false},
        {"a body on an ancestor marks a mover",
         [] {
             Listen(Box("box", {0, 0, 0}, {1, 1, 1}, true));
             GameObject* body = Make("body", {0, 0, 0});
             body->AddComponent<Rigidbody>();
             Listen(Box("child", {0.5f, 0, 0}, {1, 1, 1}, false, body->GetTransform()));
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World::Reset();
        Journal().clear();
        // Which events came does not matter here, only whether the three frames produced one.
        c.build();
        h.Step(3);
        EXPECT_EQ(!Journal().empty(), c.pairs) << ::testing::PrintToString(Journal());
    }
}

TEST_F(Contacts, ASideThatLeavesSendsExitToTheLiveSideAndANewEnterWhenBack) {
    struct Case {
        const char* name;
        std::function<void(BoxCollider*)> off;
        std::function<void(BoxCollider*)> on;
    };
    const Case cases[] = {
        {"collider disabled", [](BoxCollider* b) { b->SetEnabled(false); }, [](BoxCollider* b) { b->SetEnabled(true); }},
        {"object deactivated", [](BoxCollider* b) { b->GetGameObject()->SetActive(false); },
         [](BoxCollider* b) { b->GetGameObject()->SetActive(true); }},
    };
    for (const Case& c : cases) {
        // In the second round the box goes off and on with no step between. The break must still
        // be noticed: the sphere gets an exit and a new enter in one frame, not a stay.
        for (bool sameFrame : {false, true}) {
            SCOPED_TRACE(::testing::Message() << c.name << (sameFrame ? ", back in the same frame" : ""));
            World::Reset();
            Journal().clear();
            BoxCollider* box = Box("box", {0, 0, 0}, {1, 1, 1}, true);
            Listen(box);
            SphereCollider* sphere = Sphere("sphere", {0, 0, 0});
            sphere->GetGameObject()->AddComponent<Rigidbody>();
            Listen(sphere);
            h.Step();
            EXPECT_EQ(Journal(), (Strings{"box:TriggerEnter:sphere", "sphere:TriggerEnter:box"}));

            Journal().clear();
            c.off(box);
            if (!sameFrame) {
                h.Step();
                EXPECT_EQ(Journal(), (Strings{"sphere:TriggerExit:box"}));   // the box itself hears nothing
                h.Step();
                Journal().clear();
            }
            c.on(box);
            h.Step();
            // Back on, the box is the later of the two: the sphere hears first.
            Strings expected{"sphere:TriggerEnter:box", "box:TriggerEnter:sphere"};
            // The exit comes before both enters, and only the sphere gets it, as when the box
            // stays away for a frame.
            if (sameFrame) expected.insert(expected.begin(), "sphere:TriggerExit:box");
            EXPECT_EQ(Journal(), expected);
        }
    }
}

TEST_F(Contacts, AHandlerThatDestroysTheOtherObjectSkipsItsEventsAndItsExitComesWithoutIt) {
    // The sphere (enabled first) destroys the box as soon as it hears of it.
    SphereCollider* sphere = Sphere("sphere", {-0.6f, 0, 0});
    sphere->GetGameObject()->AddComponent<Rigidbody>();
    BoxCollider* box = Box("box", {0, 0, 0}, {1, 1, 1}, true);
    Listen(box);
    Listen(box);   // two receivers on the doomed side
    SphereCollider* third = Sphere("third", {0.6f, 0, 0});
    third->GetGameObject()->AddComponent<Rigidbody>();
    Listen(third);
    // Runs inside the sphere's own event, so the box is destroyed while the frame's messages are
    // still going out. The third sphere still gets its enter, but neither receiver on the box
    // writes a line. The name check keeps the later exit from using the box pointer again.
    Listen(sphere)->then = [box](const std::string& what) {
        if (what == "TriggerEnter") Destroy(box->GetGameObject());
    };

    h.Step();
    EXPECT_EQ(Journal(), (Strings{"sphere:TriggerEnter:box", "third:TriggerEnter:box"}));
    Journal().clear();
    h.Step();
    // The pairs end one frame later, and the other side is reported as null because the box no
    // longer exists.
    EXPECT_EQ(Journal(), (Strings{"sphere:TriggerExit:null", "third:TriggerExit:null"}));
    Journal().clear();
    h.Step();
    EXPECT_TRUE(Journal().empty());
}

// The centres are 0.9 apart and the reach is 0.5 + 0.5, so the depth is 0.1 and the separation
// -0.1. The contact point -0.45 lies midway between the box face at -0.5 and the sphere's surface
// at -0.4.
TEST_F(Contacts, ASolidSphereIntoABoxReportsTheDepthTheNormalAndTheBodies) {
    BoxCollider* box = Box("box", {0, 0, 0});
    ContactLog* boxLog = Listen(box);
    SphereCollider* sphere = Sphere("sphere", {-0.9f, 0, 0});
    auto* body = sphere->GetGameObject()->AddComponent<Rigidbody>();
    // The velocity is there for relativeVelocity: the depth expected below is still that of the
    // starting position.
    body->velocity = {1, 0, 0};
    ContactLog* sphereLog = Listen(sphere);
    h.Step();
    ASSERT_EQ(Journal(), (Strings{"box:CollisionEnter:sphere", "sphere:CollisionEnter:box"}));

    const Collision& seenBySphere = sphereLog->collisions.at(0);
    EXPECT_EQ(seenBySphere.collider, box);
    EXPECT_EQ(seenBySphere.gameObject, box->GetGameObject());
    // Each side is told about the other: the box has no body, so the sphere sees null, while the
    // box sees the sphere's body.
    EXPECT_EQ(seenBySphere.rigidbody, nullptr);
    EXPECT_EQ(seenBySphere.relativeVelocity, (Vector3{1, 0, 0}));
    ASSERT_FALSE(seenBySphere.contacts.empty());
    for (const ContactPoint& p : seenBySphere.contacts) {
        // The normal points from the other collider towards the receiver, here to the left. The
        // box gets the opposite normal, and its relative velocity, own minus other, is reversed
        // too.
        EXPECT_EQ(p.normal, (Vector3{-1, 0, 0}));
        EXPECT_NEAR(p.separation, -0.1f, 1e-4f);
        EXPECT_NEAR(p.point.x, -0.45f, 1e-3f);
    }
    const Collision& seenByBox = boxLog->collisions.at(0);
    EXPECT_EQ(seenByBox.rigidbody, body);
    EXPECT_EQ(seenByBox.relativeVelocity, (Vector3{-1, 0, 0}));
    ASSERT_FALSE(seenByBox.contacts.empty());
    EXPECT_EQ(seenByBox.contacts[0].normal, (Vector3{1, 0, 0}));

    Journal().clear();
    h.Step();
    EXPECT_EQ(Journal(), (Strings{"box:CollisionStay:sphere", "sphere:CollisionStay:box"}));
    Journal().clear();
    // 1.05 is just beyond the reach of 1, so the pair ends, and its exit carries no contact
    // points.
    sphere->GetTransform()->SetPosition({-1.05f, 0, 0});
    h.Step();
    EXPECT_EQ(Journal(), (Strings{"box:CollisionExit:sphere", "sphere:CollisionExit:box"}));
    EXPECT_TRUE(sphereLog->collisions.back().contacts.empty());
}

TEST_F(Contacts, PairsUseTheWorldSizeOfAScaledOrFlippedParent) {
    // Doubled, the box reaches 1 and the sphere 0.5, so 1.4 overlaps; at local size the reach of 1
    // would miss it. The negative scale must count by its absolute size.
    for (Vector3 scale : {Vector3{2, 2, 2}, Vector3{-2, 2, 2}}) {
        SCOPED_TRACE(::testing::PrintToString(std::vector<float>{scale.x, scale.y, scale.z}));
        World::Reset();
        Journal().clear();
        GameObject* parent = Make("parent", {0, 0, 0});
        parent->GetTransform()->SetLocalScale(scale);
        Box("box", {0, 0, 0}, {1, 1, 1}, true, parent->GetTransform());   // 2 wide in the world
        SphereCollider* sphere = Sphere("sphere", {1.4f, 0, 0});
        sphere->GetGameObject()->AddComponent<Rigidbody>();
        Listen(sphere);
        h.Step();
        EXPECT_EQ(Journal(), (Strings{"sphere:TriggerEnter:box"}));
    }
}

// ---- 2D -----------------------------------------------------------------------------

TEST_F(Contacts, CircleThroughA2DTriggerAndABoxInto2DSolid) {
    Listen(Box2D("gate", {0, 0, 0}, {1, 1}, true));
    // The ball also reaches 0.5, so at -1.0 and 1.0 it just touches the gate. Both frames count as
    // overlap, which gives one enter, four stays and an exit at 1.5.
    CircleCollider2D* ball = Circle("ball", {-1.5f, 0, 0});
    ball->GetGameObject()->AddComponent<Rigidbody2D>();
    ball->GetGameObject()->AddComponent<Mover>()->step = 0.5f;
    Listen(ball);
    h.Step(6);   // -1.0 (touches the edge: a trigger's overlap), -0.5, 0, 0.5, 1.0 (touches), 1.5
    EXPECT_EQ(Journal(), (Strings{"gate:TriggerEnter2D:ball", "ball:TriggerEnter2D:gate", "gate:TriggerStay2D:ball",
                                  "ball:TriggerStay2D:gate", "gate:TriggerStay2D:ball", "ball:TriggerStay2D:gate",
                                  "gate:TriggerStay2D:ball", "ball:TriggerStay2D:gate", "gate:TriggerStay2D:ball",
                                  "ball:TriggerStay2D:gate", "gate:TriggerExit2D:ball", "ball:TriggerExit2D:gate"}));

    World::Reset();
    Journal().clear();
    Box2D("wall", {0, 0, 0});
    // The overlap is 0.1 along x but 0.8 along y, because of the 0.2 offset. The shallower axis
    // sets the normal and the separation. The wall has no receiver, so only the crate's line
    // appears.
    BoxCollider2D* crate = Box2D("crate", {-0.9f, 0.2f, 0});
    crate->GetGameObject()->AddComponent<Rigidbody2D>()->velocity = {2, 0};
    ContactLog* log = Listen(crate);
    h.Step();
    ASSERT_EQ(Journal(), (Strings{"crate:CollisionEnter2D:wall"}));
    const Collision2D& c = log->collisions2D.at(0);
    EXPECT_EQ(c.relativeVelocity, (Vector2{2, 0}));
    ASSERT_FALSE(c.contacts.empty());
    for (const ContactPoint2D& p : c.contacts) {
        EXPECT_EQ(p.normal, (Vector2{-1, 0}));
        EXPECT_NEAR(p.separation, -0.1f, 1e-4f);
    }
}

}  // namespace
}  // namespace PhysicsTest
