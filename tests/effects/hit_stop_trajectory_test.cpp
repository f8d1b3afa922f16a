// The hit stop's clock at 1/64 s frames, the trajectory formulas, and the
// billboard's turn.
#include <gtest/gtest.h>

#include "Client/Game/BillBoard.h"
#include "Client/Game/Controllers/HitStopUtility.h"
#include "Client/Game/Utils/TrajectoryCalculate.h"
#include "engine/core/engine.h"
#include "engine/testing/harness.h"

namespace {

using Client::Game::Controllers::HitStopUtility;
using Client::Game::Utils::TrajectoryCalculate;
using Engine::Time;
using Engine::Vector3;

// 1/64 s frames: the real seconds add up exactly, so frame 32 is exactly 0.5 s.
class HitStop : public ::testing::Test {
protected:
    Engine::Testing::Harness h{1.0f / 64};
    HitStopUtility* stop = HitStopUtility::Instance();
    int calls = 0;
    // The returned callback captures this fixture, so it must not run after the test has ended.
    // Calls add up over a whole test, which is why later checks expect totals and not a fresh
    // count.
    std::function<void()> Count() {
        return [this] { ++calls; };
    }
};

// The hold is measured in real seconds: 31 frames are 31/64 = 0.484 s and still slow, and the 32nd
// reaches 0.5 s. Counted on the slowed game clock, 0.5 s would need 320 frames.
TEST_F(HitStop, SlowDownHoldsForItsRealTimeThenRestoresAndCallsBackOnce) {
    stop->SlowDown(0.5f, 0.1f, Count());
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.1f);
    h.Step(31);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.1f);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.1f / 64);   // the game clock runs slow meanwhile
    EXPECT_EQ(calls, 0);
    h.Step();
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1);
    EXPECT_FALSE(stop->isSlowDown);
    EXPECT_EQ(calls, 1);
    // Runs well past the end, so a callback that fired again on later frames would be seen.
    h.Step(40);
    EXPECT_EQ(calls, 1);
}

TEST_F(HitStop, SetNormalTimeEndsItWithoutTheCallbackAndASecondCallRestarts) {
    stop->SlowDown(HitStopUtility::DefaultTime, HitStopUtility::DefaultSpeed, Count());
    h.Step(16);
    // Takes effect at once, with no frame in between, and drops the stored callback.
    stop->SetNormalTime();
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1);
    // Another 40 frames give a callback left behind by the cancelled stop time to show itself.
    h.Step(40);
    EXPECT_EQ(calls, 0);

    stop->SlowDown(0.5f, 0.1f, Count());
    h.Step(16);
    stop->SlowDown(0.5f, 0.25f, Count());   // restarts: half a second from here
    // This is 47 frames after the first call, whose own end would have come 16 frames into the
    // second. The scale still being 0.25 shows that the first deadline no longer counts.
    h.Step(31);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.25f);
    h.Step();
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1);
    // The replaced call's callback is dropped: of the two passed in, one has run.
    EXPECT_EQ(calls, 1);

    // No callback stored: it ends all the same.
    stop->SlowDown(0.5f, 0.1f, nullptr);
    h.Step(32);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1);
}

// A pending hit stop must not outlive its scene, or the next scene would start slowed. The clock
// is restored and the callback is dropped.
TEST_F(HitStop, ASceneChangeMidwayLeavesTheClockAtFullSpeed) {
    Engine::SceneRegistry::Register("HitStopNext", [](Engine::Scene&) {});
    stop->SlowDown(0.5f, 0.1f, Count());
    h.Step(10);
    ASSERT_TRUE(Engine::SceneLoader::LoadScene("HitStopNext"));
    h.Step();
    // Only 11 of the 32 frames have passed, so the scene change and not the timer has restored the
    // scale.
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1);
    h.Step(40);
    EXPECT_EQ(calls, 0);
}

// Both formulas are start + push * t + half * gravity * scale * t squared. For Velocity the push
// is the speed itself: 2 - 4.905 = -2.905 after 1 s. For Force it is force / mass * fixed step: 10
// / 2 * 0.02 = 0.1.
TEST(Trajectory, PositionsOfAThrownBody) {
    Engine::Testing::Harness h;   // the fixed step is 0.02 s
    const Vector3 g{0, -9.81f, 0};
    struct Case {
        const char* name;
        Vector3 got;
        Vector3 want;
    };
    // The results are computed while this table is built, so it has to come before the fixed step
    // is changed below.
    const Case cases[] = {
        {"velocity at time 0 is the start", TrajectoryCalculate::Velocity({3, 4, 5}, {7, 8, 9}, g, 1, 0), {3, 4, 5}},
        {"velocity after 1 s", TrajectoryCalculate::Velocity({}, {1, 2, 0}, g, 1, 1), {1, -2.905f, 0}},
        {"velocity, half gravity", TrajectoryCalculate::Velocity({0, 10, 0}, {}, g, 0.5f, 2), {0, 10 - 9.81f, 0}},
        {"force after 1 s", TrajectoryCalculate::Force({}, {10, 0, 0}, 2, g, 1, 1), {0.1f, -4.905f, 0}},
        {"force at time 0 is the start", TrajectoryCalculate::Force({1, 1, 1}, {10, 0, 0}, 2, g, 1, 0), {1, 1, 1}},
        {"force with no mass: no push", TrajectoryCalculate::Force({}, {10, 0, 0}, 0, g, 1, 1), {0, -4.905f, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(c.got.x, c.want.x, 1e-5) << c.name;
        EXPECT_NEAR(c.got.y, c.want.y, 1e-5) << c.name;
        EXPECT_NEAR(c.got.z, c.want.z, 1e-5) << c.name;
    }
    // The push lasts one fixed step: a longer step pushes further; a bad one is refused.
    Time::SetFixedDeltaTime(0.04f);
    // Same throw as "force after 1 s" with the step doubled: 10 / 2 * 0.04 = 0.2.
    EXPECT_NEAR(TrajectoryCalculate::Force({}, {10, 0, 0}, 2, g, 1, 1).x, 0.2f, 1e-6);
    Time::SetFixedDeltaTime(0);
    Time::SetFixedDeltaTime(-1);
    EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), 0.04f);
    // Puts back the default step, which the changes above would otherwise leave altered.
    Time::Reset();
    EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), 0.02f);
}

TEST(BillBoardTurn, TheObjectsForwardPointsAtTheCamera) {
    Engine::Testing::Harness h;
    auto* camGo = Engine::GameObject::Create("Main Camera");
    camGo->SetTag("MainCamera");
    camGo->GetTransform()->SetPosition({2, 5, -10});
    camGo->AddComponent<Engine::Camera>();
    auto* go = Engine::GameObject::Create("Sign");
    // This sign is given no camera, so it has to find the tagged one by itself.
    go->AddComponent<BillBoard>();
    // The last position lies beyond the camera on z (-12 against -10), so the sign must also be
    // able to turn the other way.
    for (const Vector3 p : {Vector3{0, 0, 0}, Vector3{4, 1, 3}, Vector3{-3, 0, -12}}) {
        go->GetTransform()->SetPosition(p);
        h.Step();
        const Vector3 toCamera = (camGo->GetTransform()->Position() - p).Normalized();
        // Both vectors have length 1, so the dot product is the cosine of the angle between them;
        // 0.99999 allows about a quarter of a degree.
        EXPECT_GT(Vector3::Dot(go->GetTransform()->Forward(), toCamera), 0.99999f);
    }
    // A camera of its own is kept even when another is the main one.
    auto* side = Engine::GameObject::Create("Side");
    side->GetTransform()->SetPosition({20, 0, 0});
    auto* sign = Engine::GameObject::Create("Sign2")->AddComponent<BillBoard>();
    // Set before the first frame. From the origin this camera lies straight along +x, while the
    // main camera at (2, 5, -10) would give a clearly different direction.
    sign->_camera = side->AddComponent<Engine::Camera>();
    h.Step();
    EXPECT_GT(Vector3::Dot(sign->GetTransform()->Forward(), Vector3::Right()), 0.99999f);
}

}  // namespace
