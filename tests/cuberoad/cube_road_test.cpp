// The cube road over small stage maps: reading a stage, scrolling and
// building rows, recovery after a fall, the idle road, and the refusals.
#include <gtest/gtest.h>

#include <algorithm>

#include "Client/Framework/Pools/ObjectPool.h"
#include "Client/Framework/Core/PlayerPrefsEx.h"
#include "tests/cuberoad/cube_road_fixture.h"

namespace CubeRoadTest {
namespace {

using Client::Framework::Pools::ObjectPool;

// ---- Reading a stage --------------------------------------------------------------

TEST_F(CubeRoadFixture, AColumnIsARowOfHeightsFromTheBottom) {
    // Column 0 from the bottom: Normal, nothing, Left, and an empty top cell.
    WriteStage(1, Road{{1, 0, 2}} + Ground(10) + Road{{6}});
    ASSERT_EQ(Load(1), true);
    ASSERT_EQ(road->mapDataList.size(), 12u);
    EXPECT_EQ(road->mapDataList[0], (std::vector<int>{1, 0, 2, 0}));
    EXPECT_EQ(road->goalPosition, 11);
    EXPECT_EQ(road->cubeActorList.size(), 12u);

    // The first 11 rows are built; entry h is the cube at height h.
    for (int p = 0; p <= 10; ++p) EXPECT_EQ(road->cubeActorList[static_cast<std::size_t>(p)].size(), 4u) << p;
    EXPECT_EQ(CubesIn(11), 0);
    CubeActor* normal = CubeAt(0, 0);
    CubeActor* left = CubeAt(0, 2);
    ASSERT_NE(normal, nullptr);
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(CubeAt(0, 1), nullptr);
    EXPECT_EQ(CubeAt(0, 3), nullptr);
    EXPECT_EQ(normal->type, CubeType::Normal);
    EXPECT_EQ(left->type, CubeType::Left);
    EXPECT_EQ(left->cachedTransform()->LocalPosition(), (Engine::Vector3{0, 2, 0}));
    EXPECT_EQ(CubeAt(7, 0)->cachedTransform()->LocalPosition(), (Engine::Vector3{0, 0, 7}));
    EXPECT_EQ(left->cachedTransform()->Parent(), road->cubeRoot.Get());
    EXPECT_EQ(normal->currentState, CubeState::CubeIdle);
    EXPECT_EQ(left->currentState, CubeState::CubeMove);
    EXPECT_EQ(left->objectOffsetPosition, (Engine::Vector3{-10.5f, 0, 0}));
    EXPECT_EQ(left->moveVector, (Engine::Vector3{1, 0, 0}));
}

TEST_F(CubeRoadFixture, ACellsValueCountsFromTheTilesetsFirstTile) {
    // The same road with the sheet at firstgid 11: gid 11 is Normal, 16 the goal.
    Road road11 = Road{{1, 2, 3, 4}, {5, 7}} + Ground(9) + Road{{6}};
    for (auto& row : road11)
        for (int& cell : row) cell += cell ? 10 : 0;
    auto map = StageMap(road11);
    map["tilesets"][0]["firstgid"] = 11;
    WriteStage(1, map.dump());
    ASSERT_EQ(Load(1), true);
    ASSERT_EQ(road->mapDataList.size(), 12u);
    EXPECT_EQ(road->mapDataList[0], (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(road->mapDataList[1], (std::vector<int>{5, 7, 0, 0}));
    EXPECT_EQ(road->goalPosition, 11);
}

TEST_F(CubeRoadFixture, ReadingStopsAtTheFirstGoalAndTheRoadRepeatsItsRow) {
    // The goal column holds a cube over the goal; the columns after it differ.
    WriteStage(1, Ground(11) + Road{{1, 6}} + Road{{1, 1, 1}, {6}} + Ground(5));
    ASSERT_EQ(Load(1), true);
    ASSERT_EQ(road->mapDataList.size(), 12u);
    EXPECT_EQ(road->goalPosition, 11);

    road->currentPosition = 0.4f;
    Move(2.2f);   // to 2.6: rows 1, 2 and 3 reached, rows 11, 12 and 13 built
    for (int p : {11, 12, 13}) {
        ASSERT_EQ(CubesIn(p), 2) << p;
        EXPECT_EQ(CubeAt(p, 0)->type, CubeType::Normal) << p;
        EXPECT_EQ(CubeAt(p, 1)->type, CubeType::Goal) << p;
        EXPECT_EQ(CubeAt(p, 1)->cachedTransform()->LocalPosition(), (Engine::Vector3{0, 1, static_cast<float>(p)}));
    }
    EXPECT_EQ(road->cubeActorList.size(), 14u);
    EXPECT_EQ(road->MapRowAt(13), 11);
}

struct RefusedStage {
    const char* name;
    std::function<std::string()> text;   // the map file; nullptr: none written
    const char* why;                     // in the log line
    friend void PrintTo(const RefusedStage& c, std::ostream* os) { *os << c.name; }
};

class RefusedStages : public CubeRoadFixture, public ::testing::WithParamInterface<RefusedStage> {};

// A map the road cannot use answers false and builds nothing, whatever the
// road held before.
TEST_P(RefusedStages, AnswerFalseAndBuildNothing) {
    const RefusedStage& c = GetParam();
    WriteStage(1, Ground(11) + Road{{6}});
    ASSERT_EQ(Load(1), true);
    ASSERT_GT(CubesIn(0), 0);
    CubeActor* earlier = CubeAt(0, 0);

    if (c.text) WriteStage(2, c.text());
    Engine::LogCapture log;
    EXPECT_EQ(Load(2), false);
    EXPECT_TRUE(log.Contains("stage map [Texts/Tiled/Stage/stage2] refused")) << c.name;
    EXPECT_TRUE(log.Contains(c.why)) << c.name;
    EXPECT_TRUE(road->mapDataList.empty());
    EXPECT_TRUE(road->cubeActorList.empty());
    EXPECT_FALSE(earlier->GetGameObject()->ActiveSelf());   // handed back

    // Stepping a road without a map does nothing harmful.
    Frame(0.5f);
    road->OnUpdate(false);
    EXPECT_TRUE(road->cubeActorList.empty());
}

INSTANTIATE_TEST_SUITE_P(
    CubeRoad, RefusedStages,
    ::testing::Values(
        RefusedStage{"Missing", nullptr, "it is missing"},
        RefusedStage{"NotJson", [] { return std::string("{\"width\": "); }, "the text is not JSON"},
        RefusedStage{"GoalTooEarly", [] { return StageMap(Ground(9) + Road{{6}} + Ground(5)).dump(); },
                     "only 10 rows (columns up to the goal); at least 11 are needed"},
        RefusedStage{"TooFewColumns", [] { return StageMap(Ground(10)).dump(); }, "only 10 rows"},
        RefusedStage{"TheEighthTile", [] { return StageMap(Ground(3) + Road{{1, 8}} + Ground(10) + Road{{6}}).dump(); },
                     "cell (3, 2) of layer \"cube\" holds 8, not a cube type 1-7"},
        RefusedStage{"AnotherTilesetsGid",
                     [] {
                         auto map = StageMap(Ground(12) + Road{{6}});
                         map["tilesets"].push_back({{"name", "Other"}, {"firstgid", 9}, {"image", "Other.png"},
                                                    {"imagewidth", 32}, {"imageheight", 32}, {"tilewidth", 32},
                                                    {"tileheight", 32}, {"tilecount", 1}});
                         map["layers"][0]["data"][3 * 13 + 2] = 9;   // column 2, bottom row
                         return map.dump();
                     },
                     "cell (2, 3) of layer \"cube\" holds 9"},
        RefusedStage{"NoCubeLayer",
                     [] {
                         auto map = StageMap(Ground(11) + Road{{6}});
                         map["layers"][0]["name"] = "ground";
                         return map.dump();
                     },
                     "no layer \"cube\""},
        RefusedStage{"NoTileset",
                     [] {
                         auto map = StageMap(Ground(11) + Road{{6}});
                         map["tilesets"][0]["name"] = "Sheet";
                         return map.dump();
                     },
                     "no tileset \"CubeTiledSheet\""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CubeRoadFixture, ALoadHandsBackTheCubesOfTheLastAndStartsEmpty) {
    WriteStage(1, Road{{1, 1}} + Ground(10) + Road{{6}});
    ASSERT_EQ(Load(1), true);
    CubeActor* first = CubeAt(0, 1);
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(Load(1), true);
    EXPECT_EQ(road->cubeActorList.size(), 12u);
    EXPECT_EQ(road->cubeActorList[0].size(), 4u);   // still entry h = height h
    EXPECT_EQ(CubeAt(0, 1)->cachedTransform()->LocalPosition(), (Engine::Vector3{0, 1, 0}));
    // The pool hands the same twelve copies out again, each listed once.
    int listed = 0;
    for (const auto& row : road->cubeActorList)
        for (const auto& cube : row) listed += cube ? 1 : 0;
    EXPECT_EQ(listed, 12);
    EXPECT_EQ(road->cubeRoot->ChildCount(), 12);
    EXPECT_EQ(ObjectPool::Instance()->GetTransform()->ChildCount(), 0);
}

// A load still waiting for its map when another starts answers false and
// builds nothing; the later one builds its own stage. Once the controller is
// gone, a waiting load answers nothing at all.
TEST_F(CubeRoadFixture, AWaitingLoadIsSupersededByALaterOne) {
    WriteStage(1, Road{{1, 1}} + Ground(10) + Road{{6}});
    WriteStage(2, Ground(12) + Road{{6}});
    std::vector<std::string> answers;
    road->Load(1, [&](bool ok) { answers.push_back("1:" + std::to_string(ok)); });
    road->Load(2, [&](bool ok) { answers.push_back("2:" + std::to_string(ok)); });
    for (int i = 0; i < 5 && answers.size() < 2; ++i) h.Step();
    std::sort(answers.begin(), answers.end());
    EXPECT_EQ(answers, (std::vector<std::string>{"1:0", "2:1"}));
    EXPECT_EQ(road->mapDataList.size(), 13u);
    EXPECT_EQ(CubesIn(0), 1);

    WriteStage(3, Ground(11) + Road{{6}});
    bool answered = false;
    road->Load(3, [&](bool) { answered = true; });
    Engine::Destroy(road->GetGameObject());
    h.Step(5);
    EXPECT_FALSE(answered);
}

TEST_F(CubeRoadFixture, TheGaugeTellsTheStageAndItsNextOrMax) {
    WriteStage(3, Ground(11) + Road{{6}});
    ASSERT_EQ(Load(3), true);
    EXPECT_EQ(gauge->startText->GetText(), "3");
    EXPECT_EQ(gauge->GoalText->GetText(), "4");
    EXPECT_TRUE(gauge->movable);

    Client::Framework::Core::PlayerPrefsEx::SetInt("CurrentStage", 25, true);
    ASSERT_EQ(Load(3), true);
    EXPECT_EQ(gauge->GoalText->GetText(), "Max");

    Frame(1.0f);
    road->OnUpdate(false);
    EXPECT_FLOAT_EQ(gauge->gauge->FillAmount(), 3.5f / 12);
}

// ---- Scrolling ----------------------------------------------------------------------

struct Scroll {
    const char* name;
    float from, to;
    std::vector<int> fell, built;   // rows dropped, rows built
    friend void PrintTo(const Scroll& c, std::ostream* os) { *os << c.name; }
};

class Scrolling : public CubeRoadFixture, public ::testing::WithParamInterface<Scroll> {};

TEST_P(Scrolling, ReachingAWholeRowDropsTheOneBehindAndBuildsTenAhead) {
    const Scroll& c = GetParam();
    WriteStage(1, Ground(20) + Road{{6}});
    ASSERT_EQ(Load(1), true);
    road->currentPosition = c.from;
    Move(c.to - c.from);
    EXPECT_FLOAT_EQ(road->currentPosition, c.to);
    EXPECT_FLOAT_EQ(road->cubeRoot->LocalPosition().z, -c.to);
    for (int p = 0; p <= 15; ++p) {
        const bool fell = std::find(c.fell.begin(), c.fell.end(), p) != c.fell.end();
        const bool built = p <= 10 || std::find(c.built.begin(), c.built.end(), p) != c.built.end();
        EXPECT_EQ(CubesIn(p) > 0, built) << "row " << p;
        if (built) {
            EXPECT_EQ(RowFalling(p), fell) << "row " << p;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(CubeRoad, Scrolling,
                         ::testing::Values(Scroll{"Row0", 0.4f, 0.6f, {0}, {11}},             //
                                           Scroll{"Row1", 1.4f, 1.6f, {1}, {12}},             //
                                           Scroll{"WithinOneStep", 0.6f, 0.7f, {}, {}},       //
                                           Scroll{"HalfSecondFrame", 0.4f, 0.4f + 1.75f, {0, 1}, {11, 12}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CubeRoadFixture, PastTheGoalTheListGrowsToEveryPositionBuilt) {
    // After a fall the road shows map rows from failedPosition on, so its end
    // comes early; a long frame there builds several rows at once.
    WriteStage(1, Ground(11) + Road{{1, 1}} + Road{{6}});
    ASSERT_EQ(Load(1), true);
    road->failedPosition = 2;
    road->currentPosition = 0.4f;
    Move(2.0f);   // to 2.4: with two map rows skipped, road positions 11 and 12 are past the map
    for (int p : {11, 12}) {
        ASSERT_EQ(CubesIn(p), 1) << p;
        EXPECT_EQ(CubeAt(p, 0)->type, CubeType::Goal) << p;
    }
    EXPECT_EQ(road->cubeActorList.size(), 13u);
    Move(0.6f);   // to 3.0: position 13 too
    EXPECT_EQ(road->cubeActorList.size(), 14u);
    EXPECT_EQ(CubeAt(13, 0)->type, CubeType::Goal);
}

TEST_F(CubeRoadFixture, AfterTheGoalTheRoadDropsRowsButBuildsNone) {
    WriteStage(1, Ground(20) + Road{{6}});
    ASSERT_EQ(Load(1), true);
    road->currentPosition = 0.4f;
    Frame(0.2f / 3.5f);
    road->OnUpdate(true);
    EXPECT_TRUE(RowFalling(0));
    EXPECT_EQ(CubesIn(11), 0);
}

TEST_F(CubeRoadFixture, TheRoadStepsItsCubesAndHandsBackThoseThatAsked) {
    WriteStage(1, Ground(20) + Road{{6}});
    ASSERT_EQ(Load(1), true);
    CubeActor* first = CubeAt(0, 0);
    road->currentPosition = 0.4f;
    // Row 0 falls from height 0; by a frame starting at -5 it asks to go.
    for (int frame = 0; frame < 200 && CubeAt(0, 0); ++frame) {
        Frame(1.0f / 60);
        road->OnUpdate(false);
    }
    EXPECT_EQ(CubeAt(0, 0), nullptr);
    EXPECT_EQ(road->cubeActorList[0].size(), 4u);   // the entry stays, empty
    EXPECT_FALSE(first->GetGameObject()->ActiveSelf());
    EXPECT_EQ(first->cachedTransform()->Parent(), ObjectPool::Instance()->GetTransform());
}

// ---- After a fall ----------------------------------------------------------------

// Tops: row 14 at 2, rows 20 and 21 empty, 22 at 1; the rest at 0.
Road FallMap() {
    return Ground(14) + Road{{1, 1, 1}} + Ground(5) + Road{{}, {}} + Road{{1, 1}} + Ground(7) + Road{{6}};
}

struct Fall {
    const char* name;
    float position;
    int failedPositionBefore;
    int failedPosition, failedHeight;
    bool recorded;   // the gauge stops
    friend void PrintTo(const Fall& c, std::ostream* os) { *os << c.name; }
};

class Falls : public CubeRoadFixture, public ::testing::WithParamInterface<Fall> {};

TEST_P(Falls, RecordHowFarToSkipAndHowHighToLift) {
    const Fall& c = GetParam();
    WriteStage(1, FallMap());
    ASSERT_EQ(Load(1), true);
    road->failedPosition = c.failedPositionBefore;
    road->currentPosition = c.position;
    road->OnFailed();
    EXPECT_EQ(road->failedPosition, c.failedPosition);
    EXPECT_EQ(road->failedHeight, c.failedHeight);
    EXPECT_EQ(gauge->movable, !c.recorded);
}

INSTANTIATE_TEST_SUITE_P(
    CubeRoad, Falls,
    ::testing::Values(Fall{"WithinTheFirstTenRows", 9.5f, 0, 0, 0, false},
                      Fall{"TopOfRow14", 15.2f, 0, 5, 2, true},
                      Fall{"SoonAfterAReload", 9.9f, 7, 7, 0, false},
                      // Row 20 empty: "not found cube", on to row 21 (empty) and 22 (height 1).
                      Fall{"SearchesOnPastEmptyRows", 21.5f, 0, 13, 1, true},
                      // Row 30, the goal, has its top at 0; no row follows it: no search step.
                      Fall{"AtTheLastRow", 31.5f, 0, 21, 0, true},
                      Fall{"WhollyPastTheMap", 45.0f, 0, 35, -1, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CubeRoadFixture, TheReloadAfterAFallLiftsTheFirstTenRowsAndSkipsAhead) {
    WriteStage(1, FallMap());
    ASSERT_EQ(Load(1), true);
    road->currentPosition = 15.2f;
    road->OnFailed();
    ASSERT_EQ(road->failedHeight, 2);
    road->DestroyAllCube();
    ASSERT_EQ(Load(1), true);
    for (int r = 0; r < 10; ++r) EXPECT_EQ(road->mapDataList[static_cast<std::size_t>(r)], (std::vector<int>{0, 0, 1, 0})) << r;
    EXPECT_EQ(road->mapDataList[10], (std::vector<int>{1, 0, 0, 0}));
    EXPECT_EQ(CubeAt(0, 0), nullptr);
    ASSERT_NE(CubeAt(0, 2), nullptr);
    EXPECT_EQ(CubeAt(0, 2)->cachedTransform()->LocalPosition(), (Engine::Vector3{0, 2, 0}));
    EXPECT_NE(CubeAt(10, 0), nullptr);
    // Road position 11 on shows map row 16 on.
    EXPECT_EQ(road->MapRowAt(11), 16);
    road->currentPosition = 0.4f;
    Move(0.2f);
    EXPECT_EQ(CubesIn(11), 1);
}

TEST_F(CubeRoadFixture, AFallWithNoCubeFoundKeepsTheFirstRowsWhereTheyAre) {
    WriteStage(1, FallMap());
    ASSERT_EQ(Load(1), true);
    road->currentPosition = 45.0f;
    road->OnFailed();
    ASSERT_EQ(road->failedHeight, -1);
    road->DestroyAllCube();
    ASSERT_EQ(Load(1), true);
    for (int r = 0; r < 10; ++r) EXPECT_EQ(road->mapDataList[static_cast<std::size_t>(r)], (std::vector<int>{1, 0, 0, 0})) << r;
    EXPECT_NE(CubeAt(0, 0), nullptr);
}

// ---- The idle road -----------------------------------------------------------------

TEST_F(CubeRoadFixture, TheIdleRoadRunsEndlesslyAndStaysPutWhenAStageLoads) {
    road->InitCubeRoad();
    road->InitCubeRoad();   // a second start keeps one road
    ASSERT_EQ(road->cubeRoadList.size(), 11u);
    EXPECT_TRUE(road->initializedRoad);
    EXPECT_FALSE(gauge->movable);
    for (const auto& cube : road->cubeRoadList) EXPECT_EQ(cube->type, CubeType::None);

    // 170 frames: a cube per row reached, the ones behind fall and go.
    for (int frame = 0; frame < 170; ++frame) {
        Frame(1.0f / 60);
        road->CreateCubeRoad();
    }
    EXPECT_NEAR(road->currentPosition, 170 * 3.5f / 60, 1e-3f);
    for (const auto& cube : road->cubeRoadList) EXPECT_GE(cube->cachedTransform()->LocalPosition().z, 6);
    EXPECT_LE(road->cubeRoadList.size(), 15u);
    EXPECT_EQ(road->cubeRoadList.back()->type, CubeType::Normal);
    EXPECT_EQ(road->cubeRoadList.back()->cachedTransform()->LocalPosition().z, 20);

    // Connected behind the start: each cube keeps its place on screen (to a
    // whole row) once the load puts the root back at the origin, shown fully.
    std::vector<float> worldZ;
    for (const auto& cube : road->cubeRoadList) worldZ.push_back(cube->cachedTransform()->Position().z);
    road->ConnectRoadBehindStart();
    WriteStage(1, Ground(20) + Road{{6}});
    ASSERT_EQ(Load(1), true);
    for (std::size_t i = 0; i < worldZ.size(); ++i) {
        CubeActor* cube = road->cubeRoadList[i].Get();
        EXPECT_NEAR(cube->cachedTransform()->Position().z, worldZ[i], 1.0f) << i;
        EXPECT_EQ(cube->alpha, 1);
        EXPECT_EQ(MaterialAlpha(cube), 1);
    }
    road->DestroyCubeRoad();
    EXPECT_TRUE(road->cubeRoadList.empty());
    EXPECT_FALSE(road->initializedRoad);
}

}  // namespace
}  // namespace CubeRoadTest
