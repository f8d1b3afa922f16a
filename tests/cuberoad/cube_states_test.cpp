// The road cubes' states, frame by frame: sliding in, settling, fading and
// falling away.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/cuberoad/cube_road_fixture.h"

namespace CubeRoadTest {
namespace {

// Must equal StepCube's default step, since the expected fall below is summed from it.
constexpr float kFrame = 1.0f / 60;

TEST_F(CubeRoadFixture, APlainCubeFadesInOverOneSecond) {
    CubeActor* cube = MakeCube(0, CubeType::Normal);
    ASSERT_NE(cube, nullptr);
    EXPECT_EQ(cube->currentState, CubeState::CubeIdle);
    EXPECT_EQ(cube->beforeState, CubeState::CubeInit);
    EXPECT_EQ(MaterialAlpha(cube), 0);
    for (int i = 0; i < 30; ++i) StepCube(cube);
    EXPECT_NEAR(MaterialAlpha(cube), 0.5f, 1e-4f);
    // 31 rather than 30: sixty float steps of 1/60 may add up to slightly less than 1, and the
    // alpha is compared exactly.
    for (int i = 0; i < 31; ++i) StepCube(cube);
    EXPECT_EQ(cube->alpha, 1);
    EXPECT_EQ(MaterialAlpha(cube), 1);
}

class Settling : public CubeRoadFixture, public ::testing::WithParamInterface<CubeType> {};

// A Down cube rises 9 units, an Up cube drops 9, at 3.5 a second; a fall
// request while it slides waits until it has settled.
TEST_P(Settling, TheCubeSettlesExactlyAtItsSlotAndOnlyThenFalls) {
    CubeActor* cube = MakeCube(1, GetParam());
    ASSERT_NE(cube, nullptr);
    ASSERT_EQ(cube->currentState, CubeState::CubeMove);
    const Engine::Vector3 start{0, GetParam() == CubeType::Down ? -8.0f : 10.0f, 0};   // slot (0, 1, 0) + offset
    EXPECT_EQ(cube->GetCubePosition(), start);
    int frames = 0;
    while (cube->currentState == CubeState::CubeMove && frames < 400) {
        // After 60 frames the cube has slid 3.5 of its 9 units, so the request arrives mid-slide.
        if (frames == 60) cube->ExecFall();
        StepCube(cube);
        ++frames;
    }
    // 9 / (3.5 / 60) = 154.3 frames of steps, then the settling frame.
    EXPECT_EQ(frames, 155);
    // The request is still pending here: the settling frame ends in CubeIdle, and the step after
    // these checks acts on it.
    ASSERT_EQ(cube->currentState, CubeState::CubeIdle);
    EXPECT_EQ(cube->cubeObject->GetTransform()->LocalPosition().x, 0);
    EXPECT_EQ(cube->cubeObject->GetTransform()->LocalPosition().y, 0);
    EXPECT_EQ(cube->cubeObject->GetTransform()->LocalPosition().z, 0);
    EXPECT_EQ(cube->objectOffsetPosition.SqrMagnitude(), 0);
    // The cube's own transform stands at its slot; the slide is carried by cubeObject and the
    // offset.
    EXPECT_EQ(cube->cachedTransform()->LocalPosition().y, 1);
    EXPECT_EQ(MaterialAlpha(cube), 1);   // faded in over 1.5 s while sliding
    StepCube(cube);
    EXPECT_EQ(cube->currentState, CubeState::CubeFallDelete);
}

INSTANTIATE_TEST_SUITE_P(CubeRoad, Settling, ::testing::Values(CubeType::Down, CubeType::Up),
                         [](const auto& info) { return info.param == CubeType::Down ? "Down" : "Up"; });

class SlidingAcross : public CubeRoadFixture, public ::testing::WithParamInterface<CubeType> {};

TEST_P(SlidingAcross, TheCubeNeverSettlesAndFadesOutTwoSecondsAfterAFallRequest) {
    CubeActor* cube = MakeCube(2, GetParam());
    ASSERT_NE(cube, nullptr);
    // A Left cube starts at x -10.5 and travels toward +x, a Right cube is its mirror image.
    const float direction = GetParam() == CubeType::Left ? 1.0f : -1.0f;
    for (int i = 0; i < 600; ++i) StepCube(cube);   // 10 s: 35 units
    EXPECT_EQ(cube->currentState, CubeState::CubeMove);
    EXPECT_NEAR(cube->objectOffsetPosition.x, direction * (35 - 10.5f), 1e-2f);
    EXPECT_EQ(MaterialAlpha(cube), 1);

    cube->ExecFall();
    StepCube(cube);
    ASSERT_EQ(cube->currentState, CubeState::CubeMoveDelete);
    // Taken after the frame that switched the state, so the distance below covers just the counted
    // frames.
    const float x = cube->objectOffsetPosition.x;
    int frames = 0;
    while (!cube->IsDestory() && frames < 400) {
        StepCube(cube);
        ++frames;
        if (frames == 60) {
            EXPECT_NEAR(MaterialAlpha(cube), 0.5f, 1e-3f);
        }
    }
    // The fade takes 2 s, 120 frames; one frame either way allows for rounding in the summed time.
    EXPECT_GE(frames, 119);
    EXPECT_LE(frames, 121);
    EXPECT_EQ(MaterialAlpha(cube), 0);
    EXPECT_NEAR(cube->objectOffsetPosition.x - x, direction * 3.5f * frames / 60, 1e-2f);   // slides on meanwhile
}

INSTANTIATE_TEST_SUITE_P(CubeRoad, SlidingAcross, ::testing::Values(CubeType::Left, CubeType::Right),
                         [](const auto& info) { return info.param == CubeType::Left ? "Left" : "Right"; });

TEST_F(CubeRoadFixture, AFallingCubeGoesOnceAFrameStartsAtMinusFiveOrLower) {
    CubeActor* cube = MakeCube(3, CubeType::Normal);
    ASSERT_NE(cube, nullptr);
    cube->ExecFall();
    StepCube(cube);
    ASSERT_EQ(cube->currentState, CubeState::CubeFallDelete);
    float speed = 0;
    float y = 3;
    int frames = 0;
    while (frames < 200) {
        // Read before the step, because removal depends on the height a frame starts at, not the
        // one it ends at.
        const float start = cube->cachedTransform()->LocalPosition().y;
        EXPECT_FLOAT_EQ(start, y);
        StepCube(cube);
        ++frames;
        speed += 0.5f * kFrame;   // per-frame drop, growing by half the frame time
        y -= speed;
        if (cube->IsDestory()) {
            EXPECT_LE(start, -5);
            break;
        }
        EXPECT_GT(start, -5) << "frame " << frames;
    }
    // The loop also ends after 200 frames without a removal.
    ASSERT_TRUE(cube->IsDestory());
    // After n frames the drop is n(n + 1) / 2 * (0.5 / 60), and it must cover 8 units, from 3 to
    // -5. That gives n = (sqrt(7681) - 1) / 2 = 43.3, so frame 44 ends at -5.25; the 1 added is
    // frame 45, the first to start below -5 and the one that asks to go.
    EXPECT_EQ(frames, static_cast<int>(std::ceil((std::sqrt(1 + 8 * 8 / (0.5 * kFrame)) - 1) / 2)) + 1);
    EXPECT_EQ(cube->alpha, 0);   // it faded out over its first second of falling
}

}  // namespace
}  // namespace CubeRoadTest
