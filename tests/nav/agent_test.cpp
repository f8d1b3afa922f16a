// Navigation agents: when a path is planned, how it follows its object, what
// a rebuilt mesh and a disabled agent do, and agents that walk themselves.
#include "tests/nav/nav_fixture.h"

namespace NavTest {
namespace {

// A 10 x 10 floor (top at 0) with a wall 6 long across its middle.
class OpenFloor : public NavFixture {
protected:
    // The wall covers x -0.5 to 0.5 and z -4 to 2, so paths can pass it at both ends: through a
    // gap one unit wide at z -5 to -4, or a gap three units wide beyond z 2. The mesh is built
    // here once; tests that change the scenery must build it again.
    void SetUp() override {
        surface = MakeSurface(0);
        BattleStages::Block(Root(), "floor", {0, -0.5f, 0}, {10, 1, 10});
        wall = BattleStages::Block(Root(), "wall", {0, 0.5f, -1}, {1, 1, 6});
        ASSERT_TRUE(surface->BuildNavMesh());
    }
    // On the floor and clear of the wall.
    static bool OnStageFloorOf(Vector3 p) {
        // The wall's bounds are strict and the floor's are inclusive, so a point exactly on an
        // edge still counts as floor. Height is ignored.
        return std::fabs(p.x) <= 5 && std::fabs(p.z) <= 5 && !(std::fabs(p.x) < 0.5f && p.z > -4 && p.z < 2);
    }
    NavMeshSurface* surface = nullptr;
    BoxCollider* wall = nullptr;
};

// Asks for a path in Update and notes what the agent says then and in
// LateUpdate of the same frame.
class Asker : public Component {
    // Splits one frame in two: Update runs before the navigation step and LateUpdate after it, so
    // the recorded values show on which side of planning each was read. The agent must sit on the
    // same object, since neither method checks for null.
    ENGINE_COMPONENT(Asker, "NavTest.Asker")

public:
    Vector3 destination;
    bool ask = false;
    bool pendingInUpdate = false, pendingInLateUpdate = false;
    std::size_t cornersInLateUpdate = 0;

protected:
    void Update() override {
        if (!ask) return;
        // Cleared first so that one request is made per setting of the flag; asking again each
        // frame would make the path pending again.
        ask = false;
        auto* agent = GetComponent<NavMeshAgent>();
        agent->SetDestination(destination);
        pendingInUpdate = agent->PathPending();
    }
    void LateUpdate() override {
        auto* agent = GetComponent<NavMeshAgent>();
        pendingInLateUpdate = agent->PathPending();
        cornersInLateUpdate = agent->Corners().size();
    }
};

TEST_F(OpenFloor, APathAskedForInUpdateIsPendingUntilTheNavStepOfThatFrame) {
    NavMeshAgent* agent = MakeAgent({-2, 0, -3});
    EXPECT_EQ(agent->PathStatus(), NavMeshPathStatus::PathComplete) << "no path yet";
    EXPECT_FALSE(agent->HasPath());
    EXPECT_FALSE(agent->PathPending());
    auto* asker = agent->GetGameObject()->AddComponent<Asker>();
    asker->destination = {2, 0, -3};
    // The asker gets its first frame with nothing to ask, so the measured frame holds only the
    // request.
    h.Step();   // Start
    asker->ask = true;
    h.Step();
    EXPECT_TRUE(asker->pendingInUpdate);
    EXPECT_FALSE(asker->pendingInLateUpdate);
    EXPECT_GE(asker->cornersInLateUpdate, 3u) << "round the wall";
    EXPECT_EQ(agent->PathStatus(), NavMeshPathStatus::PathComplete);
    EXPECT_EQ(agent->Destination(), (Vector3{2, 0, -3}));
    const std::vector<Vector3>& c = agent->Corners();
    EXPECT_LT(DistanceXZ(c.front(), {-2, 0, -3}), 1e-3f);
    EXPECT_LT(DistanceXZ(c.back(), {2, 0, -3}), 1e-3f);
    // The wall ends at z -4 and the mesh keeps 0.3 from it, so the turn belongs near -4.3. The
    // extra 0.15 allows for a simplified outline, giving a limit of -4.15.
    EXPECT_LT(c[1].z, -4 - 0.3f + 0.15f) << "round the wall's near end at z -4";
}

TEST_F(OpenFloor, CornersFollowTheObjectAndPassedCornersDrop) {
    NavMeshAgent* agent = MakeAgent({-2, 0, -3});
    Plan(agent, {2, 0, -3});
    // A copy, because the agent's own corners change in the steps below and are compared with this
    // first plan.
    const std::vector<Vector3> planned = agent->Corners();
    ASSERT_GE(planned.size(), 3u);
    // Halfway to the first turn: the start moves, the turns stay.
    Transform* t = agent->GetTransform();
    t->SetPosition(Vector3::Lerp(planned[0], planned[1], 0.5f));
    h.Step();
    ASSERT_EQ(agent->Corners().size(), planned.size());
    EXPECT_LT(DistanceXZ(agent->Corners()[0], t->Position()), 1e-3f);
    EXPECT_LT(DistanceXZ(agent->Corners()[1], planned[1]), 1e-3f);
    // Round the turn: it is gone.
    t->SetPosition(planned[1] + (planned[2] - planned[1]).Normalized() * 0.2f);
    h.Step();
    // With three planned corners two remain: the first is the object's own position and the second
    // is the old planned[2]. A fresh plan is not needed, so nothing is pending.
    EXPECT_EQ(agent->Corners().size(), planned.size() - 1);
    EXPECT_LT(DistanceXZ(agent->Corners()[1], planned[2]), 1e-3f);
    EXPECT_EQ(agent->PathStatus(), NavMeshPathStatus::PathComplete);
    EXPECT_FALSE(agent->PathPending());
}

TEST_F(OpenFloor, AnObjectSetAcrossTheWallGetsANewPlanFromThere) {
    NavMeshAgent* agent = MakeAgent({-2, 0, -3});
    Plan(agent, {-2, 0, 4});
    // The first path ran straight along x -2. From the new place the line to the destination meets
    // the wall's face at about z -0.4, so merely moving the first corner would lead through the
    // wall. Three or more corners prove that a new plan was made.
    agent->GetTransform()->SetPosition({2, 0, -3});
    h.Step();
    ASSERT_TRUE(agent->HasPath());
    EXPECT_LT(DistanceXZ(agent->Corners().front(), {2, 0, -3}), 1e-3f);
    EXPECT_LT(DistanceXZ(agent->Corners().back(), {-2, 0, 4}), 1e-3f);
    EXPECT_GE(agent->Corners().size(), 3u);
}

TEST_F(OpenFloor, ARebuiltMeshPlansEveryPathAgain) {
    NavMeshAgent* agent = MakeAgent({-2, 0, -3});
    Plan(agent, {2, 0, -3});
    ASSERT_GE(agent->Corners().size(), 3u);
    wall->GetGameObject()->SetActive(false);
    ASSERT_TRUE(surface->BuildNavMesh());
    // No new SetDestination is made: the agent keeps its destination and plans again by itself in
    // the step after the build.
    h.Step();
    EXPECT_EQ(agent->Corners().size(), 2u) << "straight through where the wall stood";
    // The surface switched off takes its mesh away.
    surface->SetEnabled(false);
    h.Step();
    EXPECT_EQ(agent->PathStatus(), NavMeshPathStatus::PathInvalid);
    EXPECT_FALSE(agent->HasPath());
}

// The walker's retry: a destination refused while no mesh exists is
// accepted once one does.
TEST_F(OpenFloor, InvalidWithoutAMeshThenCompleteOnceBuilt) {
    // SetDestination still returns true without a mesh, as Plan asserts. The failure shows only in
    // PathStatus once the navigation step has run.
    surface->RemoveData();
    NavMeshAgent* agent = MakeAgent({-2, 0, -3});
    Plan(agent, {2, 0, -3});
    EXPECT_EQ(agent->PathStatus(), NavMeshPathStatus::PathInvalid);
    EXPECT_FALSE(agent->HasPath());
    ASSERT_TRUE(surface->BuildNavMesh());
    Plan(agent, {2, 0, -3});
    EXPECT_EQ(agent->PathStatus(), NavMeshPathStatus::PathComplete);
    EXPECT_TRUE(agent->HasPath());
}

TEST_F(OpenFloor, ADisabledAgentRefusesAndForgetsItsPath) {
    NavMeshAgent* agent = MakeAgent({-2, 0, -3});
    Plan(agent, {2, 0, -3});
    ASSERT_TRUE(agent->HasPath());
    agent->SetEnabled(false);
    EXPECT_FALSE(agent->HasPath());
    // PathComplete is also the status of an agent with no path at all, so it must be read together
    // with HasPath.
    EXPECT_EQ(agent->PathStatus(), NavMeshPathStatus::PathComplete);
    {
        LogCapture log;
        EXPECT_FALSE(agent->SetDestination({2, 0, 3}));
        EXPECT_TRUE(log.Contains("not enabled"));
    }
    EXPECT_FALSE(agent->PathPending());
    agent->SetEnabled(true);
    Plan(agent, {2, 0, 3});
    EXPECT_TRUE(agent->HasPath());
    {
        LogCapture log;
        // A refused destination is reported by the return value and the log; it does not reach the
        // planner.
        EXPECT_FALSE(agent->SetDestination({std::nanf(""), 0, 0}));
        EXPECT_TRUE(log.Contains("not finite"));
    }
    agent->ResetPath();
    EXPECT_FALSE(agent->HasPath());
    EXPECT_EQ(agent->PathStatus(), NavMeshPathStatus::PathComplete);
}

TEST_F(OpenFloor, WithASpeedTheAgentWalksItsPathAndStopsAtTheEnd) {
    NavMeshAgent* agent = MakeAgent({-2, 0, -3});
    agent->speed = 2;
    agent->acceleration = 8;
    agent->angularSpeed = 360;
    Plan(agent, {2, 0, -3});
    const std::vector<Vector3> planned = agent->Corners();
    ASSERT_GE(planned.size(), 3u);
    Transform* t = agent->GetTransform();
    Vector3 before = t->Position();
    float fastest = 0;
    // Eight seconds of frames, well over what a path of about five units needs at speed 2, so the
    // loop also covers the time after arrival.
    for (int i = 0; i < 60 * 8; ++i) {
        h.Step();
        // Distance per frame times 60 frames a second gives units a second; the peak must reach
        // the set speed and not pass it.
        fastest = std::max(fastest, DistanceXZ(before, t->Position()) * 60);
        EXPECT_TRUE(OnStageFloorOf(t->Position())) << "frame " << i;
        before = t->Position();
    }
    EXPECT_LT(DistanceXZ(t->Position(), {2, 0, -3}), 0.01f);
    EXPECT_NEAR(fastest, 2, 0.01f);
    // It faces the way it last went.
    Vector3 last = planned.back() - planned[planned.size() - 2];
    last.y = 0;
    EXPECT_LT((t->Forward() - last.Normalized()).Magnitude(), 0.01f);

    // A speed of 0 only plans.
    agent->speed = 0;
    // The agent plans the way back but stays at the old end for 30 frames, which leaves the moving
    // to some other component.
    Plan(agent, {-2, 0, -3});
    h.Step(30);
    EXPECT_LT(DistanceXZ(t->Position(), {2, 0, -3}), 0.01f);
    EXPECT_TRUE(agent->HasPath());
}

}  // namespace
}  // namespace NavTest
