// Navigation meshes over the battle's stages: what is on the mesh and what
// is not, paths across the walkways, unreachable islands, tiles.
#include "tests/nav/nav_fixture.h"

namespace NavTest {
namespace {

using BattleStages::CellCentre;

// The agent's radius (0.25, eroded as 0.3) less what Recast's outline
// simplification may cut off (1.3 cells).
constexpr float kClearance = 0.3f - 0.13f - 0.01f;

// Ten stages with their walkways, built afresh for each test. The default tile size of 15 equals
// the distance between stage centres, which is what makes one tile per stage possible.
class StageMesh : public NavFixture {
protected:
    void SetUp() override {
        surface = MakeSurface();
        BattleStages::Build(Root());
        ASSERT_TRUE(surface->BuildNavMesh());
    }
    NavMeshSurface* surface = nullptr;
};

TEST_F(StageMesh, HasOneTilePerStageAroundTheStages) {
    EXPECT_EQ(surface->TileCount(), 10);
    // Stage centres run from x 15 to 150 and each stage reaches 6.5 to either side. Less the 0.3
    // kept from the edges, the mesh should span 8.8 to 156.2.
    const Bounds b = surface->MeshBounds();
    // Within a cell: edges that fall on a cell border may take that cell.
    EXPECT_NEAR(b.Min().x, 15 - 6.5f + 0.3f, 0.11f);
    EXPECT_NEAR(b.Max().x, 150 + 6.5f - 0.3f, 0.11f);
    EXPECT_NEAR(b.Max().y, 1, 0.05f) << "the wall tops can't be reached but lie on the mesh too";
}

// Paths that must go round what is not floor keep the agent's radius from
// it all the way; the straight line would cross it.
TEST_F(StageMesh, PathsGoRoundWallsAndHolesKeepingTheAgentRadius) {
    // Cells are numbered 13 * row + column, with rows along x and columns along z. Cell 13 * 3 + 6
    // is row 3, column 6, and the wall cells 83 to 85 are row 6, columns 5 to 7, right between the
    // two ends of the first case.
    struct Case {
        const char* name;
        int stage, from, to;
    };
    const Case cases[] = {
        {"across stage 2's wall (cells 83-85)", 2, 13 * 3 + 6, 13 * 9 + 6},
        {"past stage 1's holes by column 0", 1, 13 * 4 + 0, 13 * 8 + 0},
        {"past stage 1's holes by column 12", 1, 13 * 4 + 12, 13 * 8 + 12},
        {"past stage 1's holes by column 1", 1, 13 * 3 + 1, 13 * 9 + 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NavMeshAgent* agent = MakeAgent(CellCentre(c.stage, c.from));
        Plan(agent, CellCentre(c.stage, c.to));
        EXPECT_EQ(agent->PathStatus(), NavMeshPathStatus::PathComplete);
        ASSERT_GE(agent->Corners().size(), 3u) << "a straight line would cross it";
        EXPECT_LT(DistanceXZ(agent->Corners().back(), CellCentre(c.stage, c.to)), 0.01f);
        // Clearance samples the whole path every 0.02 or so, not just its corners, so a segment
        // that cuts a corner of a hole fails too. The bound is 0.3 - 0.13 - 0.01 = 0.16.
        EXPECT_GE(Clearance(agent->Corners()), kClearance);
        Destroy(agent->GetGameObject());
    }
}

TEST_F(StageMesh, WallAndHoleCellsAreNotOnTheGroundMesh) {
    // A destination inside them is moved to the nearest walkable point,
    // which stands off the cell by at least the agent's radius.
    const struct {
        int stage, cell;
    } offMesh[] = {{2, 84}, {2, 83}, {1, 66}, {1, 102}};
    for (const auto& c : offMesh) {
        SCOPED_TRACE(testing::Message() << "stage " << c.stage << " cell " << c.cell);
        NavMeshAgent* agent = MakeAgent(CellCentre(c.stage, 6));
        const Vector3 target = CellCentre(c.stage, c.cell);
        Plan(agent, target);
        ASSERT_TRUE(agent->HasPath());
        const Vector3 end = agent->Corners().back();
        // Being off the cell on one axis is enough: half a cell plus the clearance is 0.66 from
        // its centre. The height test is for walls, whose tops at y 1 are on the mesh and may be
        // the nearest point to a destination inside the wall.
        EXPECT_TRUE(std::fabs(end.x - target.x) >= 0.5f + kClearance ||
                    std::fabs(end.z - target.z) >= 0.5f + kClearance || end.y > 0.5f)
            << "ends at (" << end.x << ", " << end.y << ", " << end.z << ")";
        Destroy(agent->GetGameObject());
    }
}

TEST_F(StageMesh, AStageStartReachesTheNextStartOverTheWalkway) {
    // Stage 1 with its holes, one from the middle, and the last pair, 9 to 10, after which no
    // walkway follows.
    for (int s : {1, 5, 9}) {
        SCOPED_TRACE(s);
        NavMeshAgent* agent = MakeAgent(CellCentre(s, 6));
        Plan(agent, CellCentre(s + 1, 6));
        EXPECT_EQ(agent->PathStatus(), NavMeshPathStatus::PathComplete);
        EXPECT_LT(DistanceXZ(agent->Corners().back(), CellCentre(s + 1, 6)), 0.01f);
        EXPECT_GE(Clearance(agent->Corners()), kClearance);
        // It crossed the gap between the stages.
        bool crossed = false;
        // The walkway spans x 15 s + 6.5 to 15 s + 8.5. One segment must start before the middle
        // unit of it and end beyond, which holds because a straight walkway needs no turn there.
        for (std::size_t i = 1; i < agent->Corners().size(); ++i)
            crossed |= agent->Corners()[i - 1].x < 15 * s + 7 && agent->Corners()[i].x > 15 * s + 8;
        EXPECT_TRUE(crossed);
        Destroy(agent->GetGameObject());
    }
}

TEST_F(StageMesh, TheIslandCellsAnswerPartialWithAPathToTheNearestReachablePoint) {
    // Cell 78 is row 6, column 0, and cell 90 is row 6, column 12. Holes take the neighbouring
    // cells on every side that has any, also diagonally, so no path can reach them.
    for (int cell : {78, 90}) {
        SCOPED_TRACE(cell);
        NavMeshAgent* agent = MakeAgent(CellCentre(1, 6));
        const Vector3 island = CellCentre(1, cell);
        Plan(agent, island);
        EXPECT_EQ(agent->PathStatus(), NavMeshPathStatus::PathPartial);
        ASSERT_TRUE(agent->HasPath());
        const Vector3 end = agent->Corners().back();
        // The nearest floor begins 1.5 from the island's centre, beyond a hole one cell wide, and
        // the mesh starts 0.3 further in. The path should thus end about 1.8 away, between the two
        // bounds.
        EXPECT_GT(DistanceXZ(end, island), 1.0f) << "stops across the holes";
        EXPECT_LT(DistanceXZ(end, island), 2.0f);
        EXPECT_GE(Clearance(agent->Corners()), kClearance);
        Destroy(agent->GetGameObject());
    }
    // From the island itself nothing else can be reached either.
    NavMeshAgent* stranded = MakeAgent(CellCentre(1, 78));
    // The start is on the mesh, so the answer is partial, not invalid. Invalid is for a start or
    // an end with no mesh near it, as in the next test.
    Plan(stranded, CellCentre(1, 6));
    EXPECT_EQ(stranded->PathStatus(), NavMeshPathStatus::PathPartial);
}

TEST_F(StageMesh, NoMeshNearTheAgentOrTheDestinationIsInvalid) {
    NavMeshAgent* agent = MakeAgent(CellCentre(3, 6));
    // Level with stage 3 along x but 33.5 beyond its edge in z, too far to be moved to a walkable
    // point.
    Plan(agent, {45, 0, 40});
    EXPECT_EQ(agent->PathStatus(), NavMeshPathStatus::PathInvalid);
    EXPECT_FALSE(agent->HasPath());
    NavMeshAgent* lost = MakeAgent({45, 0, 40});
    Plan(lost, CellCentre(3, 6));
    EXPECT_EQ(lost->PathStatus(), NavMeshPathStatus::PathInvalid);
    EXPECT_TRUE(lost->Corners().empty());
}

TEST_F(StageMesh, OneTileOverEverythingGivesTheSamePaths) {
    // A size of 0 means one tile for the whole scenery. Nothing is cut at stage borders then, so
    // equal results show that joining tiles does not change what can be reached.
    surface->tileSize = 0;
    ASSERT_TRUE(surface->BuildNavMesh());
    EXPECT_EQ(surface->TileCount(), 1);
    NavMeshAgent* agent = MakeAgent(CellCentre(1, 6));
    Plan(agent, CellCentre(3, 6));
    EXPECT_EQ(agent->PathStatus(), NavMeshPathStatus::PathComplete);
    EXPECT_GE(Clearance(agent->Corners()), kClearance);
    // The agent has speed 0 and still stands at stage 1's start, so this plan begins there, not at
    // the end of the last one.
    Plan(agent, CellCentre(1, 90));
    EXPECT_EQ(agent->PathStatus(), NavMeshPathStatus::PathPartial);
}

// ---- What counts as scenery, and refused settings -----------------------------

class SurfaceBuild : public NavFixture {};

TEST_F(SurfaceBuild, OnlySolidStaticCollidersUnderTheSurfaceCount) {
    NavMeshSurface* surface = MakeSurface(0);
    BattleStages::Block(Root(), "floor", {0, -0.5f, 0}, {10, 1, 4});
    // None of these may carry the mesh past the floor's end.
    BattleStages::Block(Root(), "trigger", {8, -0.5f, 0}, {6, 1, 4})->SetIsTrigger(true);
    // Each of these blocks covers x 5 to 11 and continues the floor at the same height. Were just
    // one of them counted, the mesh would end near 10.7 instead of 4.7.
    BattleStages::Block(Root(), "disabled", {8, -0.5f, 0}, {6, 1, 4})->SetEnabled(false);
    BattleStages::Block(Root(), "mover", {8, -0.5f, 0}, {6, 1, 4})->GetGameObject()->AddComponent<Rigidbody>();
    BattleStages::Block(Root(), "inactive", {8, -0.5f, 0}, {6, 1, 4})->GetGameObject()->SetActive(false);
    BattleStages::Block(nullptr, "elsewhere", {8, -0.5f, 0}, {6, 1, 4});
    ASSERT_TRUE(surface->BuildNavMesh());
    EXPECT_NEAR(surface->MeshBounds().Max().x, 5 - 0.3f, 0.01f);
    EXPECT_NEAR(surface->MeshBounds().Min().x, -5 + 0.3f, 0.01f);
    EXPECT_NEAR(surface->MeshBounds().Max().y, 0, 0.01f);

    // A sphere and a capsule lying under the surface carry their tops.
    auto* ball = GameObject::Create("ball", Root())->AddComponent<SphereCollider>();
    // Centre 3 below ground and radius 3 put the ball's top at y 0, at x 20, well apart from the
    // floor. The mesh must reach past x 20 and still be one tile, since a tile may hold separate
    // pieces.
    ball->GetTransform()->SetPosition({20, -3, 0});
    ball->SetRadius(3);
    ASSERT_TRUE(surface->BuildNavMesh());
    EXPECT_GT(surface->MeshBounds().Max().x, 20);
    EXPECT_EQ(surface->TileCount(), 1);
}

TEST_F(SurfaceBuild, RefusedSettingsKeepTheOldMesh) {
    NavMeshSurface* surface = MakeSurface(0);
    BattleStages::Block(Root(), "floor", {0, -0.5f, 0}, {10, 1, 10});
    ASSERT_TRUE(surface->BuildNavMesh());
    const int polygons = surface->PolygonCount();
    ASSERT_GT(polygons, 0);
    struct Case {
        const char* name;
        // A plain function pointer is enough, as the lambdas below capture nothing; each changes
        // one setting on the surface it is given.
        void (*spoil)(NavMeshSurface&);
        const char* logged;
    };
    const Case cases[] = {
        {"zero cells", [](NavMeshSurface& s) { s.cellSize = 0; }, "not usable"},
        {"NaN height", [](NavMeshSurface& s) { s.agentHeight = std::nanf(""); }, "not usable"},
        {"negative radius", [](NavMeshSurface& s) { s.agentRadius = -1; }, "not usable"},
        {"vertical slope", [](NavMeshSurface& s) { s.agentSlope = 90; }, "not usable"},
        {"one tile of too many cells", [](NavMeshSurface& s) { s.cellSize = 0.001f; }, "too many"},
        {"too many tiles", [](NavMeshSurface& s) { s.tileSize = 0.1f; }, "too many"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All five settings are restored before each case, so the refusal comes from the one that
        // spoil changes and not from an earlier case.
        surface->cellSize = 0.1f;
        surface->agentHeight = 1.6f;
        surface->agentRadius = 0.25f;
        surface->agentSlope = 45;
        surface->tileSize = 0;
        c.spoil(*surface);
        LogCapture log;
        EXPECT_FALSE(surface->BuildNavMesh());
        EXPECT_TRUE(log.Contains(c.logged));
        // A failed build must leave the last good mesh in place, which the unchanged polygon count
        // stands for.
        EXPECT_EQ(surface->PolygonCount(), polygons);
    }
}

TEST_F(SurfaceBuild, NoSceneryBuildsAnEmptyMeshThatPlansNothing) {
    NavMeshSurface* surface = MakeSurface();
    ASSERT_TRUE(surface->BuildNavMesh());
    // An empty build counts as a success and HasNavMesh is true, so neither tells whether a path
    // can be found. Only the polygon count and the agent's PathInvalid show that there is nothing
    // to walk on.
    EXPECT_TRUE(surface->HasNavMesh());
    EXPECT_EQ(surface->PolygonCount(), 0);
    NavMeshAgent* agent = MakeAgent({0, 0, 0});
    Plan(agent, {1, 0, 0});
    EXPECT_EQ(agent->PathStatus(), NavMeshPathStatus::PathInvalid);
}

}  // namespace
}  // namespace NavTest
