// The battle characters' walker: turning in place, walking and turning,
// slowing near the end, stopping, and a destination kept back while the
// planner had no mesh. Frames of 1/60 s on an open 20 x 20 floor.
#include <cmath>

#include "Client/Game/Norrim/Nav/NavController.h"
#include "engine/anim/animator.h"
#include "engine/nav/character_controller.h"
#include "tests/nav/nav_fixture.h"

namespace NavTest {
namespace {

using Norrim::Nav::NavController;

constexpr float kFrame = 1.0f / 60;

float Yaw(Transform* t) { return t->EulerAngles().y; }
// DeltaAngle takes the short way round, so a turn from 350 to 10 degrees counts as 20, not 340.
float YawDelta(float from, float to) { return std::fabs(Mathf::DeltaAngle(from, to)); }

// Walkers on an empty floor, where every path is a straight line. This leaves the turn, the step
// length and the stop as the only things that shape each measured frame.
class Walker : public NavFixture {
protected:
    void SetUp() override {
        surface = MakeSurface(0);
        BattleStages::Block(Root(), "floor", {0, -0.5f, 0}, {20, 1, 20});
        ASSERT_TRUE(surface->BuildNavMesh());
    }
    // A character at p facing yaw degrees (0 = +z), its walker initialised.
    NavController* MakeWalker(Vector3 p, float yaw) {
        GameObject* go = GameObject::Create("chara");
        go->GetTransform()->SetPosition(p);
        go->GetTransform()->SetRotation(Quaternion::Euler(0, yaw, 0));
        go->AddComponent<NavMeshAgent>();
        auto* controller = go->AddComponent<CharacterController>();
        controller->radius = 0.25f;
        controller->height = 1.6f;
        controller->center = {0, 0.8f, 0};
        controller->stepOffset = 0.2f;
        // Added after the agent and the character controller, because Inititalize takes both from
        // the object and the tests rely on finding them in walker->agent and
        // walker->chrController.
        auto* walker = go->AddComponent<NavController>();
        walker->Inititalize();
        return walker;
    }
    // Asks for dest and runs the frame that plans it (the walker waits in it).
    void Go(NavController* walker, Vector3 dest) {
        // The request is planned in the navigation step of this same frame, after the walker has
        // had its turn, so the first frame with movement is the one after Go. Tests can therefore
        // measure from their next Step.
        walker->SetDestination(dest);
        const Vector3 before = walker->GetTransform()->Position();
        h.Step();
        EXPECT_LT(DistanceXZ(before, walker->GetTransform()->Position()), 1e-5f) << "no move while pending";
    }
    NavMeshSurface* surface = nullptr;
};

TEST_F(Walker, InitialiseMakesTheAgentPlanOnlyAndHappensOnce) {
    NavController* walker = MakeWalker({0, 0, 0}, 0);
    NavMeshAgent* agent = walker->agent.Get();
    ASSERT_NE(agent, nullptr);
    ASSERT_NE(walker->chrController.Get(), nullptr);
    EXPECT_EQ(agent->speed, 0);
    EXPECT_EQ(agent->angularSpeed, 0);
    EXPECT_EQ(agent->acceleration, 0);
    // A marker value: if the second Inititalize set the agent up again, the speed would go back to
    // 0.
    agent->speed = 5;
    walker->Inititalize();
    EXPECT_EQ(agent->speed, 5) << "a second call takes nothing again";
}

TEST_F(Walker, NinetyDegreesOffTurnsInPlaceAtTurnSpeed) {
    NavController* walker = MakeWalker({0, 0, 0}, 0);
    Go(walker, {4, 0, 0});   // +x: 90 degrees to the right of +z
    Transform* t = walker->GetTransform();
    for (int frame = 0; frame < 2; ++frame) {
        const float yaw = Yaw(t);
        const Vector3 p = t->Position();
        h.Step();
        // 1000 degrees a second is 16.7 a frame. The second frame starts still 73.3 degrees off
        // and must not walk either, whereas the 30 degrees of the next test are few enough to walk
        // with.
        EXPECT_NEAR(YawDelta(yaw, Yaw(t)), 1000 * kFrame, 0.01f) << "frame " << frame;
        EXPECT_LT(DistanceXZ(p, t->Position()), 1e-5f) << "turning in place, frame " << frame;
    }
    EXPECT_NEAR(Yaw(t), 2 * 1000 * kFrame, 0.02f) << "turned towards +x";
}

TEST_F(Walker, WithinTurnAngleWalksAtWalkSpeedTurningAtMostAngularSpeed) {
    NavController* walker = MakeWalker({0, 0, 0}, 60);   // 30 degrees off +x
    Go(walker, {6, 0, 0});
    Transform* t = walker->GetTransform();
    for (int frame = 0; frame < 3; ++frame) {
        const float yaw = Yaw(t);
        const Vector3 p = t->Position();
        h.Step();
        EXPECT_NEAR(DistanceXZ(p, t->Position()), 2 * kFrame, 1e-3f) << "frame " << frame;
        // While walking the limit is 200 degrees a second, 3.33 a frame. Three frames turn it by
        // 10 of the 30 degrees, so the turn is not finished and each frame uses the full rate.
        EXPECT_NEAR(YawDelta(yaw, Yaw(t)), 200 * kFrame, 0.01f) << "frame " << frame;
        EXPECT_GT(Yaw(t), yaw) << "turning right, towards +x";
    }
}

TEST_F(Walker, NearTheEndTheStepShrinksWithTheTurnAngle) {
    // The end 0.3 away, 30 degrees to the left of the facing.
    NavController* walker = MakeWalker({0, 0, 0}, 30);
    Go(walker, {0, 0, 0.3f});
    const Vector3 p = walker->GetTransform()->Position();
    h.Step();
    // A full step at 2 units a second is 0.0333, and here only a third of it, 0.0111, is taken.
    // The previous test is also 30 degrees off but far from its end, and takes the full step, so
    // the closeness of the end makes the difference.
    EXPECT_NEAR(DistanceXZ(p, walker->GetTransform()->Position()), 2 * kFrame / 3, 5e-4f);
}

TEST_F(Walker, ReachedWithinStopDistanceAndStaysThere) {
    NavController* walker = MakeWalker({0, 0, 0}, 90);
    const Vector3 end{1, 0, 0};
    Go(walker, end);
    Transform* t = walker->GetTransform();
    // One unit at 2 units a second takes about 30 frames; 120 is only a limit so that a walker
    // that never arrives fails the test.
    ASSERT_TRUE(h.StepUntil([&] { return walker->IsReached(); }, 120));
    EXPECT_LE(DistanceXZ(t->Position(), end), 0.01f + 1e-4f);
    const Vector3 p = t->Position();
    h.Step(5);
    EXPECT_LE(DistanceXZ(t->Position(), end), 0.01f + 1e-4f);
    EXPECT_LE(DistanceXZ(t->Position(), p), 0.011f) << "at most the rest of the way once";
}

TEST_F(Walker, ADestinationAskedWhileThePathIsInvalidIsPlannedOnceTheMeshIsThere) {
    surface->RemoveData();
    NavController* walker = MakeWalker({0, 0, 0}, 90);
    Go(walker, {3, 0, 0});
    ASSERT_EQ(walker->agent->PathStatus(), NavMeshPathStatus::PathInvalid) << "no mesh yet";
    // The first request went straight to the agent, whose status was PathComplete as it had no
    // path yet. Now that the plan has failed the status is PathInvalid, and the walker stores the
    // new request instead.
    walker->SetDestination({3, 0, 0});
    EXPECT_TRUE(walker->targetStacking) << "kept back while the path is invalid";
    h.Step(10);   // retried against the planner, still no mesh
    EXPECT_LT(DistanceXZ(walker->GetTransform()->Position(), {0, 0, 0}), 0.05f);
    ASSERT_TRUE(surface->BuildNavMesh());
    // The test does not ask again after the build: the walker itself must hand over the stored
    // destination, then walk the 3 units, which takes about 90 of the 240 frames.
    ASSERT_TRUE(h.StepUntil([&] { return walker->IsReached(); }, 240)) << "it walks once a plan succeeds";
    EXPECT_EQ(walker->agent->PathStatus(), NavMeshPathStatus::PathComplete);
    EXPECT_FALSE(walker->targetStacking);
}

TEST_F(Walker, AnimationSpeedFollowsTheSmoothedSpeedAndAZeroFrameChangesNothing) {
    NavController* walker = MakeWalker({0, 0, 0}, 90);
    auto controller = std::make_shared<AnimatorController>();
    controller->AddFloat("Speed");
    controller->AddLayer("Base Layer").AddState("walk", nullptr);
    auto* animator = walker->GetGameObject()->AddComponent<Animator>();
    animator->SetController(controller);
    // Set by hand, because MakeWalker has already run Inititalize and the animator was added after
    // that.
    walker->anim = animator;
    Go(walker, {5, 0, 0});
    EXPECT_EQ(animator->speed, 1) << "standing: normal speed";
    h.Step();
    // Each frame averages the last smoothed speed with the current one: (0 + 2) / 2 = 1, then (1 +
    // 2) / 2 = 1.5. The same value goes to the "Speed" parameter and to the animator's playing
    // speed.
    EXPECT_NEAR(walker->lastSpeed, 1, 1e-3f) << "half of 2 units a second";
    EXPECT_NEAR(animator->GetFloat("Speed"), 1, 1e-3f);
    EXPECT_NEAR(animator->speed, 1, 1e-3f);
    h.Step();
    EXPECT_NEAR(walker->lastSpeed, 1.5f, 1e-3f);
    EXPECT_NEAR(animator->speed, 1.5f, 1e-3f);

    const Vector3 p = walker->GetTransform()->Position();
    // A frame of no length has no speed, since distance over time would divide by 0. The smoothed
    // value must be kept as it was, neither turned into NaN nor averaged with 0.
    walker->Step(0);
    EXPECT_TRUE(std::isfinite(walker->lastSpeed));
    EXPECT_NEAR(walker->lastSpeed, 1.5f, 1e-3f);
    EXPECT_EQ(walker->GetTransform()->Position(), p);

    // Stopped mid-walk (a character in reach starts its attack): the next
    // frame plays at normal speed, so the attack clip is not sped up.
    walker->Stop();
    h.Step();
    // The two values part here: playback returns to 1 at once, while lastSpeed is still halved,
    // (1.5 + 0) / 2 = 0.75.
    EXPECT_EQ(animator->speed, 1);
    EXPECT_NEAR(walker->lastSpeed, 0.75f, 1e-3f) << "the smoothed speed runs down";
    EXPECT_EQ(walker->GetTransform()->Position(), p);
}

}  // namespace
}  // namespace NavTest
