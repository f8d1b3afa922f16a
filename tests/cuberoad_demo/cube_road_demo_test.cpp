// The debug scene CubeRoadDemo played by taps on the shipped stage 1, and
// its offscreen pictures checked by pixels.
#ifdef KANAGRID_DEBUG

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>

#include "Client/Game/Controllers/CameraPlugin/CameraController.h"
#include "Client/Game/UI/StageProgressGauge.h"
#include "Client/Scenes/CubeRoad.h"
#include "Client/Scenes/CubeRoadDemo.h"
#include "Client/Scenes/Scenes.h"
#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"
#include "engine/render/fonts.h"
#include "engine/render/mesh_pass.h"
#include "engine/testing/harness.h"
#include "engine/ui/ui.h"
#include "tests/support/offscreen_shot.h"

namespace {

using Client::Game::Controllers::CubeController;
using Client::Scenes::CubeRoadDemo;
using Phase = CubeRoadDemo::Phase;
using Rig = Client::Game::Controllers::CameraPlugin::CameraController;

constexpr Engine::Vector2 kSky{320, 900};   // a tap there reaches no button

// Frames after the first frame that follows the Start tap at which a tap
// makes the runner jump: over the gaps at map rows 14, 26, 34 and 46, onto
// the steps at 20, 32, 41 and 43 (the drop after 43-44 is jumped with the
// gap after it).
constexpr int kJumpFrames[] = {198, 301, 406, 506, 541, 661, 696, 731};

class CubeRoadDemoScene : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* source = std::getenv("KANAGRID_SOURCE_DIR")) Engine::Application::SetDataPath(source);
        Engine::Prefs::UseMemory();
    }

    CubeRoadDemo* LoadDemo() {
        Client::Scenes::RegisterAll();
        EXPECT_TRUE(h.LoadScene("CubeRoadDemo"));
        auto* demo = Engine::FindObjectOfType<CubeRoadDemo>();
        h.Step(30);   // the idle road runs
        return demo;
    }
    // Taps Start and runs the frame in which the stage is first stepped.
    void TapStart() {
        h.Tap(CubeRoadDemo::kStartButtonRect.center());
        h.Step();
    }
    // Runs frames, tapping at the listed ones (counted from the stage's first
    // frame), until `done` or frame `limit`.
    template <class Done>
    void Play(const std::set<int>& jumps, int limit, Done done) {
        while (frame < limit && !done()) {
            if (jumps.count(frame)) {
                h.Tap(kSky);
                frame += 2;
            } else {
                h.Step();
                frame += 1;
            }
        }
    }

    Engine::Testing::Harness h;
    int frame = 0;
};

TEST_F(CubeRoadDemoScene, WithoutJumpsTheRunnerFallsAtTheFirstGapAndTheRoadIsRebuiltPastIt) {
    CubeRoadDemo* demo = LoadDemo();
    ASSERT_NE(demo, nullptr);
    CubeController* road = demo->Controller();
    EXPECT_TRUE(road->initializedRoad);
    TapStart();
    ASSERT_EQ(demo->CurrentPhase(), Phase::Running);
    EXPECT_FALSE(demo->StartButton()->GetGameObject()->ActiveSelf());

    // Map row 14 is the gap: the runner drops into it and hits row 15.
    int rowBefore = 0;
    float feetBefore = 0;
    Play({}, 600, [&] {
        if (demo->Falls() > 0) return true;
        rowBefore = demo->PlayerRow();
        feetBefore = demo->PlayerFeet();
        return false;
    });
    ASSERT_EQ(demo->Falls(), 1);
    EXPECT_EQ(rowBefore, 14);
    EXPECT_LT(feetBefore, 0.5f);
    // Falling at scroll position 13.5: 13 - 10 = 3 rows skipped, and as row
    // 12's top cube is at height 0 the search moves on one row: 4. No lift.
    EXPECT_EQ(road->failedPosition, 4);
    EXPECT_EQ(road->failedHeight, 0);
    EXPECT_EQ(demo->CurrentPhase(), Phase::Running);
    EXPECT_FLOAT_EQ(demo->PlayerFeet(), 0.5f);
    EXPECT_EQ(road->cubeActorList.size(), road->mapDataList.size());
    for (int p = 0; p <= 10; ++p) ASSERT_TRUE(road->cubeActorList[static_cast<std::size_t>(p)][0]) << "row " << p;
    EXPECT_FALSE(road->initializedRoad);

    // Rebuilt past the gap: from road position 11 on it shows map row 15 on,
    // so the next fall comes at the step of map row 20 (road position 16).
    Play({}, 1200, [&] {
        if (demo->Falls() > 1) return true;
        rowBefore = demo->PlayerRow();
        return false;
    });
    ASSERT_EQ(demo->Falls(), 2);
    EXPECT_EQ(rowBefore, 15);
    EXPECT_EQ(road->failedPosition, 9);
}

// The camera's world z against the designed view (the rig trails the runner
// by the road's speed times a second, made up for under the root).
float CameraOffset(const CubeRoadDemo& demo) {
    return demo.SceneCamera()->GetTransform()->Position().z - CubeRoadDemo::kCameraPosition.z;
}

TEST_F(CubeRoadDemoScene, TheRigKeepsItsViewWhileRunningAndShakesWithoutAJumpAtAFall) {
    CubeRoadDemo* demo = LoadDemo();
    ASSERT_NE(demo, nullptr);
    Rig* rig = demo->Rig();
    EXPECT_EQ(rig->GetCurrentPluginName(), "SorveyCameraPlugin");
    EXPECT_NEAR(CameraOffset(*demo), 0, 1e-4f);   // the idle road scrolls under a still camera
    TapStart();
    EXPECT_EQ(rig->GetCurrentPluginName(), "MoveCameraPlugin");

    // Up to the fall at the first gap (13.5 rows run) the move plugin keeps
    // the runner's view.
    float worst = 0;
    Play({}, 600, [&] {
        if (demo->Falls() > 0) return true;
        worst = std::max(worst, std::abs(CameraOffset(*demo)));
        return false;
    });
    ASSERT_EQ(demo->Falls(), 1);
    EXPECT_LT(worst, 0.1f);
    EXPECT_TRUE(rig->shaking);

    // The reload puts the road back at the origin; the camera shakes (at most
    // a unit) and falls back a little while the shake holds its root, but it
    // never jumps by the distance run.
    worst = 0;
    for (int i = 0; i < 60; ++i) {
        h.Step();
        worst = std::max(worst, std::abs(CameraOffset(*demo)));
    }
    EXPECT_LT(worst, 2.5f);
    EXPECT_FALSE(rig->shaking);
    Play({}, 900, [&] { return demo->Falls() > 1; });
    EXPECT_LT(std::abs(CameraOffset(*demo)), 0.1f);   // caught up again
}

TEST_F(CubeRoadDemoScene, JumpsAtFixedFramesReachTheGoal) {
    CubeRoadDemo* demo = LoadDemo();
    ASSERT_NE(demo, nullptr);
    TapStart();
    const std::set<int> jumps(std::begin(kJumpFrames), std::end(kJumpFrames));
    Play(jumps, 1200, [&] { return demo->CurrentPhase() != Phase::Running; });
    ASSERT_EQ(demo->CurrentPhase(), Phase::Goal);
    EXPECT_EQ(demo->Falls(), 0);

    // The camera zooms in on the runner from 45 to 25 degrees in 0.3 s; the
    // label shows when the zoom ends, and the goal plugin takes over.
    Rig* rig = demo->Rig();
    EXPECT_EQ(rig->GetCurrentPluginName(), "ZoomCameraPlugin");
    EXPECT_FALSE(demo->GoalLabel()->GetGameObject()->ActiveInHierarchy());
    int zoomFrames = 1;   // the goal frame zoomed once
    while (!demo->GoalLabel()->GetGameObject()->ActiveInHierarchy() && zoomFrames < 60) {
        h.Step();
        ++zoomFrames;
    }
    EXPECT_GE(zoomFrames, 17);
    EXPECT_LE(zoomFrames, 20);
    EXPECT_EQ(demo->GoalLabel()->GetText(), "GOAL");
    EXPECT_EQ(rig->GetCurrentPluginName(), "GoalCameraPlugin");
    EXPECT_EQ(demo->SceneCamera()->fieldOfView, 25);
    // Turned toward the runner: it stands near the middle of the picture.
    const Engine::Vector3 onScreen = demo->SceneCamera()->WorldToScreenPoint(demo->Player()->GetTransform()->Position());
    EXPECT_NEAR(onScreen.x, Engine::Screen::Width() / 2.0f, 80);
    CubeController* road = demo->Controller();
    EXPECT_EQ(road->failedPosition, 0);
    EXPECT_GT(demo->Gauge()->gauge->FillAmount(), 0.9f);

    // Past the goal the road runs on and drops its rows, but builds none.
    auto liveCubes = [road] {
        int n = 0;
        for (const auto& row : road->cubeActorList)
            for (const auto& cube : row) n += cube ? 1 : 0;
        return n;
    };
    const std::size_t rows = road->cubeActorList.size();
    const int cubes = liveCubes();
    const float before = road->currentPosition;
    h.Step(120);
    EXPECT_GT(road->currentPosition, before + 6);
    EXPECT_EQ(road->cubeActorList.size(), rows);
    EXPECT_LT(liveCubes(), cubes - 5);
}

TEST_F(CubeRoadDemoScene, AStageThatDoesNotLoadShowsTheErrorAndStopsTheRoad) {
    CubeRoadDemo* demo = LoadDemo();
    ASSERT_NE(demo, nullptr);
    demo->stageId = 99;
    TapStart();
    EXPECT_EQ(demo->CurrentPhase(), Phase::Error);
    EXPECT_TRUE(demo->ErrorLabel()->GetGameObject()->ActiveInHierarchy());
    EXPECT_EQ(demo->ErrorLabel()->GetText(), "ステージ 99 を読み込めません");
    const float position = demo->Controller()->currentPosition;
    h.Step(30);
    EXPECT_EQ(demo->Controller()->currentPosition, position);
    EXPECT_TRUE(demo->Controller()->mapDataList.empty());
}

// ---- Pictures -------------------------------------------------------------------

class CubeRoadDemoShot : public CubeRoadDemoScene {
protected:
    void SetUp() override {
        CubeRoadDemoScene::SetUp();
        Engine::FontMetrics::SetCurrent(Engine::Fonts::Metrics());
    }
    void TearDown() override { Engine::FontMetrics::SetCurrent(nullptr); }

    Engine::Color32 PixelOf(const CubeRoadDemo& demo, Engine::Vector3 world) const {
        const Engine::Vector3 p = demo.SceneCamera()->WorldToScreenPoint(world);
        const auto& image = shot.Image();
        return Engine::PixelAt(image, static_cast<int>(p.x), image.height - 1 - static_cast<int>(p.y));
    }
    // The world centre of the top face of the road cube at a position and height.
    static Engine::Vector3 TopCentre(const CubeController& road, int position, int height) {
        return {0, static_cast<float>(height) + Client::Scenes::kCubeSize / 2, static_cast<float>(position) - road.currentPosition};
    }

    // Pixels of the label's orange in the goal label's rectangle.
    int GoalInk() const {
        const auto& image = shot.Image();
        const Engine::Rect r = CubeRoadDemo::kGoalLabelRect;
        int count = 0;
        for (int y = image.height - static_cast<int>(r.yMax()); y < image.height - static_cast<int>(r.yMin()); ++y)
            for (int x = static_cast<int>(r.xMin()); x < static_cast<int>(r.xMax()); ++x) {
                const Engine::Color32 c = Engine::PixelAt(image, x, y);
                count += c.r > 200 && c.g > 100 && c.g < 180 && c.b < 80 ? 1 : 0;
            }
        return count;
    }

    Testing::Offscreen shot;
};

int Channel(float c) { return static_cast<int>(c * 255 + 0.5f); }

TEST_F(CubeRoadDemoShot, TwoSecondsAfterStartTheRoadShowsItsCubesAndTheNewestFadeIn) {
    CubeRoadDemo* demo = LoadDemo();
    ASSERT_NE(demo, nullptr);
    shot.Keep("cuberoad_demo_idle.png");
    TapStart();
    h.Step(119);
    shot.Keep("cuberoad_demo_2s.png");
    CubeController& road = *demo->Controller();

    // Rows 10 and 13 were built by the load and have faded in: their top faces
    // show white shaded as a face turned up.
    const Engine::Color cube = Engine::MeshPass::Shade(Engine::Color::White, Engine::Vector3::Up());
    for (int row : {10, 13}) {
        ASSERT_FLOAT_EQ(road.cubeActorList[static_cast<std::size_t>(row)][0]->alpha, 1);
        const Engine::Color32 got = PixelOf(*demo, TopCentre(road, row, 0));
        EXPECT_NEAR(got.r, Channel(cube.r), 2) << "row " << row;
        EXPECT_NEAR(got.g, Channel(cube.g), 2) << "row " << row;
        EXPECT_NEAR(got.b, Channel(cube.b), 2) << "row " << row;
    }

    // Row 16 was built a little over 0.4 s ago: between the sky and the cube.
    const auto& fading = road.cubeActorList[16][0];
    ASSERT_TRUE(fading);
    EXPECT_GT(fading->alpha, 0.3f);
    EXPECT_LT(fading->alpha, 0.6f);
    const Engine::Color32 got = PixelOf(*demo, TopCentre(road, 16, 0));
    const Engine::Color sky = CubeRoadDemo::kSky;
    EXPECT_GT(got.r, Channel(sky.r) + 10);
    EXPECT_LT(got.r, Channel(cube.r) - 10);
    EXPECT_GT(got.g, Channel(sky.g) + 5);
    EXPECT_LT(got.g, Channel(cube.g) - 5);
}

TEST_F(CubeRoadDemoShot, TheGoalShowsItsLabelOverTheRoad) {
    CubeRoadDemo* demo = LoadDemo();
    ASSERT_NE(demo, nullptr);
    TapStart();
    const std::set<int> jumps(std::begin(kJumpFrames), std::end(kJumpFrames));
    Play(jumps, 520, [] { return false; });   // on the steps of map rows 32-33
    shot.Keep("cuberoad_demo_steps.png");
    EXPECT_EQ(GoalInk(), 0);
    Play(jumps, 610, [] { return false; });   // the Left cube of map row 37 slides over the road
    shot.Keep("cuberoad_demo_slide.png");
    Play(jumps, 1200, [&] { return demo->CurrentPhase() != Phase::Running; });
    ASSERT_EQ(demo->CurrentPhase(), Phase::Goal);
    h.Step(20);   // the zoom ends, the label shows
    shot.Keep("cuberoad_demo_goal.png");
    EXPECT_GT(GoalInk(), 2000);
}

}  // namespace

#endif  // KANAGRID_DEBUG
