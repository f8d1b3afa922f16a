// The camera rig: choosing plugins by name, the parameter callbacks, the
// shake, and each plugin's motion, stepped frame by frame.
#include <gtest/gtest.h>

#include <cmath>

#include "Client/Game/Controllers/CameraPlugin/BattleCameraPlugin.h"
#include "Client/Game/Controllers/CameraPlugin/CameraController.h"
#include "Client/Game/Controllers/CameraPlugin/ClearCameraPlugin.h"
#include "Client/Game/Controllers/CameraPlugin/NormalCameraPlugin.h"
#include "Client/Game/Controllers/CameraPlugin/ParallelCameraPlugin.h"
#include "Client/Game/Controllers/CameraPlugin/TargetCameraPlugin.h"
#include "Client/Game/Sorvey/Controllers/GoalCameraPlugin.h"
#include "Client/Game/Sorvey/Controllers/MoveCameraPlugin.h"
#include "Client/Game/Sorvey/Controllers/ZoomCameraPlugin.h"
#include "engine/testing/harness.h"
#include "engine/tween/tween.h"

namespace {

using namespace Client::Game::Controllers::CameraPlugin;
using Client::Game::Sorvey::Controllers::GoalCameraPlugin;
using Client::Game::Sorvey::Controllers::MoveCameraPlugin;
using Client::Game::Sorvey::Controllers::ZoomCameraPlugin;
using Engine::Quaternion;
using Engine::Transform;
using Engine::Vector3;

// A battle plugin that counts its initialisations and ends.
class CountingBattlePlugin : public BattleCameraPlugin {
public:
    int initialized = 0;
    int destroyed = 0;
    void OnInitialize(Engine::Camera* cam) override {
        ++initialized;
        BattleCameraPlugin::OnInitialize(cam);
    }
    void OnDestroy() override { ++destroyed; }
};

// The rig: a root with the camera under it, a target and a player, stepped
// at 1/60 s; the scene's part (OnUpdate once a frame) is done by Step.
class Rig : public ::testing::Test {
protected:
    void SetUp() override {
        root = Engine::GameObject::Create("CameraRoot")->GetTransform();
        auto* camGo = Engine::GameObject::Create("Camera", root);
        camera = camGo->AddComponent<Engine::Camera>();
        camera->fieldOfView = 45;
        target = Engine::GameObject::Create("Target")->GetTransform();
        player = Engine::GameObject::Create("Player")->GetTransform();
        rig = Engine::GameObject::Create("Rig")->AddComponent<CameraController>();
        rig->camera = camera;
        rig->cameraRoot = root;
        rig->target = target;
        rig->player = player;
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            h.Step();
            rig->OnUpdate();
        }
    }
    Transform* Cam() const { return camera->GetTransform(); }

    Engine::Testing::Harness h;
    Transform* root = nullptr;
    Engine::Camera* camera = nullptr;
    Transform* target = nullptr;
    Transform* player = nullptr;
    CameraController* rig = nullptr;
};

void ExpectNear(Vector3 got, Vector3 want, float eps = 1e-4f) {
    EXPECT_NEAR(got.x, want.x, eps);
    EXPECT_NEAR(got.y, want.y, eps);
    EXPECT_NEAR(got.z, want.z, eps);
}

TEST_F(Rig, ChangePluginInitialisesOnceUnlessForcedAndKeepsTheCurrentOnAnUnknownName) {
    EXPECT_EQ(rig->GetCurrentPluginName(), "");
    rig->OnUpdate();   // no plugin yet: nothing happens
    auto* battle = static_cast<CountingBattlePlugin*>(rig->AddPlugin(std::make_unique<CountingBattlePlugin>()));
    rig->AddPlugin<NormalCameraPlugin>();
    EXPECT_EQ(battle->cameraRootTransform.Get(), root);
    EXPECT_EQ(battle->playerTransform.Get(), player);
    EXPECT_EQ(battle->camera.Get(), nullptr);   // given only when made current

    EXPECT_EQ(rig->ChangePlugin("BattleCameraPlugin"), battle);
    EXPECT_EQ(rig->ChangePlugin("BattleCameraPlugin"), battle);
    EXPECT_EQ(battle->initialized, 1);
    EXPECT_EQ(battle->destroyed, 0);
    EXPECT_EQ(battle->targetObjectTransform.Get(), target);
    EXPECT_EQ(battle->cameraTransform.Get(), Cam());
    EXPECT_EQ(camera->fieldOfView, 50);
    EXPECT_EQ(rig->ChangePlugin("BattleCameraPlugin", true), battle);
    EXPECT_EQ(battle->destroyed, 1);
    EXPECT_EQ(battle->initialized, 2);

    EXPECT_EQ(rig->ChangePlugin("ZoomCameraPlugin"), nullptr);
    EXPECT_EQ(rig->currentPlugin, battle);
    rig->ChangePlugin("NormalCameraPlugin");
    EXPECT_EQ(battle->destroyed, 2);
    EXPECT_EQ(rig->GetCurrentPluginName(), "NormalCameraPlugin");
}

TEST_F(Rig, TwoPluginsOfOneClassFileTheSecondAndBothHearTheCallbacks) {
    auto* first = rig->AddPlugin<MoveCameraPlugin>();
    auto* goal = rig->AddPlugin<GoalCameraPlugin>();
    auto* second = rig->AddPlugin<MoveCameraPlugin>();
    EXPECT_EQ(rig->pluginDict.at("MoveCameraPlugin"), second);
    EXPECT_EQ(rig->ChangePlugin("MoveCameraPlugin"), second);
    rig->onUpdateFloatParamater.Invoke(7);
    EXPECT_EQ(first->targetPosition, (Vector3{0, 0, 7}));
    EXPECT_EQ(second->targetPosition, (Vector3{0, 0, 7}));
    EXPECT_EQ(goal->targetPosition, Vector3::Zero());   // the goal camera ignores progress
    rig->onUpdateVectorParamater.Invoke({1, 2, 3});     // the base slots do nothing
    rig->onUpdateParamater.Invoke(rig);

    // The move camera eases the root toward the progress: the gap shrinks by dt each frame.
    Step(60);
    EXPECT_NEAR(root->LocalPosition().z, 7 * (1 - std::pow(1 - 1.0f / 60, 60)), 1e-3);
    // The goal camera holds the root where it was made current.
    const Vector3 here = root->LocalPosition();
    rig->ChangePlugin("GoalCameraPlugin");
    Step(10);
    ExpectNear(root->LocalPosition(), here);
}

TEST_F(Rig, BattleFramesAStageAtOnceOrEasesToIt) {
    auto* battle = rig->AddPlugin<BattleCameraPlugin>();
    rig->ChangePlugin("BattleCameraPlugin");
    battle->SetTargetStageIndex(2, false);
    EXPECT_EQ(root->LocalPosition(), (Vector3{13, 0, 17}));

    battle->SetTargetStageIndex(0, true);
    EXPECT_EQ(root->LocalPosition(), (Vector3{13, 0, 17}));   // not yet
    Step(60);
    const float left = std::pow(1 - 1.0f / 60, 60);           // ≈ 0.364 of the gap
    ExpectNear(root->LocalPosition(), Vector3{-17, 0, 17} + Vector3{30, 0, 0} * left, 1e-3f);

    // A time of 0 or less places the root at once instead of dividing by it.
    for (float time : {0.0f, -1.0f}) {
        battle->time = time;
        battle->SetTargetStageIndex(4, true);
        Step();
        EXPECT_EQ(root->LocalPosition(), (Vector3{43, 0, 17})) << time;
        battle->SetTargetStageIndex(0, false);
    }
}

TEST_F(Rig, ZoomInReachesItsLimitExactlyAndCallsBackOnce) {
    auto* zoom = rig->AddPlugin<ZoomCameraPlugin>();
    rig->ChangePlugin("ZoomCameraPlugin");
    target->SetPosition({0, 0, 10});
    Cam()->SetPosition({5, 0, 0});
    int calls = 0;
    zoom->ZoomIn([&] { ++calls; });
    Step(17);
    EXPECT_GT(camera->fieldOfView, 25);
    EXPECT_EQ(calls, 0);
    Step(2);
    EXPECT_EQ(camera->fieldOfView, 25);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(zoom->step, ZoomCameraPlugin::Step::Idle);
    Step(5);
    EXPECT_EQ(calls, 1);
    // Each frame the camera turned a tenth of the way toward the target.
    const Vector3 toTarget = (target->Position() - Cam()->Position()).Normalized();
    EXPECT_GT(Vector3::Dot(Cam()->Forward(), toTarget), 0.99f);

    // A zoom in started from the zoom out's callback runs back to 25.
    zoom->ZoomOut([&] { zoom->ZoomIn([&] { ++calls; }); });
    Step(20);
    EXPECT_LT(camera->fieldOfView, 45);
    EXPECT_EQ(zoom->step, ZoomCameraPlugin::Step::ZoomIn);
    Step(20);
    EXPECT_EQ(camera->fieldOfView, 25);
    EXPECT_EQ(calls, 2);

    // Without a target it only zooms.
    rig->target = nullptr;
    zoom->targetObjectTransform = nullptr;
    const Quaternion turned = Cam()->Rotation();
    zoom->ZoomIn();
    Step(20);
    EXPECT_EQ(camera->fieldOfView, 25);
    EXPECT_EQ(Cam()->Rotation(), turned);
}

TEST_F(Rig, AShakeDuringOneIsIgnoredAndTheRootComesBack) {
    root->SetLocalPosition({1, 2, 3});
    rig->OnShake();
    EXPECT_TRUE(rig->shaking);
    Step(3);
    EXPECT_FALSE(root->LocalPosition() == (Vector3{1, 2, 3}));
    rig->OnShake();
    EXPECT_EQ(Engine::Tweens::ActiveCount(), 1);
    Step(24);   // 0.4 s from the first
    EXPECT_FALSE(rig->shaking);
    EXPECT_EQ(root->LocalPosition(), (Vector3{1, 2, 3}));
    rig->OnShake();
    EXPECT_TRUE(rig->shaking);
    EXPECT_EQ(Engine::Tweens::ActiveCount(), 1);
    // A root destroyed mid-shake ends it without the callback: the next shake is not refused for ever.
    auto* other = Engine::GameObject::Create("OtherRoot");
    rig->cameraRoot = other->GetTransform();
    Engine::Destroy(root->GetGameObject());
    Step(2);
    EXPECT_TRUE(rig->shaking);
    rig->OnShake();
    Step(3);
    EXPECT_FALSE(other->GetTransform()->LocalPosition() == Vector3::Zero());
}

TEST_F(Rig, TheFollowMotionDriftsTheTargetAndStopsInsideItsDeadZone) {
    auto* clear = rig->AddPlugin<ClearCameraPlugin>();
    target->SetLocalPosition({0, 1, 10});
    player->SetLocalPosition({0, 3, 0});
    rig->ChangePlugin("ClearCameraPlugin");   // one follow step runs inside
    EXPECT_EQ(clear->moveSpeed, 3);
    EXPECT_EQ(clear->targetFieldOfView, 60);
    EXPECT_EQ(clear->targetPosition, (Vector3{0, 5, 16}));   // the target's position + (0, 4, 6)
    // The target drifted toward the player's height by dt x 2 x 0.5, and the camera with 2.5 times it.
    const float dt = 1.0f / 60;   // the frame time before any frame is 0: step once and look at that
    Cam()->SetLocalPosition({0, 0, 0});
    target->SetLocalPosition({0, 1, 10});
    Step();
    EXPECT_NEAR(target->LocalPosition().y, 1 + dt, 1e-5);
    const Vector3 v = Vector3{0, 5, 16} * 0.5f * 3 * dt;
    ExpectNear(Cam()->LocalPosition(), v + Vector3{0, 2.5f * dt, 0});
    EXPECT_GT(Vector3::Dot(Cam()->Forward(), (target->Position() - Cam()->Position()).Normalized()), 0.9999f);

    // A step no longer than dt: the camera stays.
    Cam()->SetLocalPosition(clear->targetPosition - Vector3{0, 0, 0.2f});   // |v| = 0.2 x 1.5 x dt < dt
    const Vector3 parked = Cam()->LocalPosition();
    Step(5);
    EXPECT_EQ(Cam()->LocalPosition(), parked);
    // Without a player there is no drift, and a gap the step clears still closes.
    rig->player = nullptr;
    clear->playerTransform = nullptr;
    const float y = target->LocalPosition().y;
    Cam()->SetLocalPosition({0, 0, 0});
    Step();
    EXPECT_EQ(target->LocalPosition().y, y);
    ExpectNear(Cam()->LocalPosition(), v);
}

TEST_F(Rig, SetCameraPositionLiftsTheTargetAndTheCameraAboveThePlayersHeight) {
    player->SetLocalPosition({0, 3, 0});
    target->SetLocalPosition({2, 1, 5});
    Cam()->SetLocalPosition({0, 4, -6});
    rig->SetCameraPosition();
    EXPECT_EQ(target->LocalPosition(), (Vector3{2, 4, 5}));
    EXPECT_EQ(Cam()->LocalPosition(), (Vector3{0, 7, -6}));
    EXPECT_EQ(rig->GetCameraPosition(), (Vector3{0, 7, -6}));
    rig->camera = nullptr;
    EXPECT_EQ(rig->GetCameraPosition(), Vector3::Zero());
    rig->SetCameraPosition();   // logged, nothing moves
    EXPECT_EQ(target->LocalPosition(), (Vector3{2, 4, 5}));
}

TEST_F(Rig, ParallelKeepsItsOffsetAndTargetGoesToFixedValues) {
    auto* parallel = rig->AddPlugin<ParallelCameraPlugin>();
    rig->ChangePlugin("ParallelCameraPlugin");
    EXPECT_EQ(camera->fieldOfView, 50);
    parallel->offsetCameraPosition = {0, 5, -10};
    parallel->offsetScale = 2;
    target->SetLocalPosition({3, 0, 4});
    Step();
    EXPECT_EQ(root->LocalPosition(), (Vector3{3, 10, -16}));
    EXPECT_GT(Vector3::Dot(Cam()->Forward(), (Vector3{3, 0, 4} - Cam()->Position()).Normalized()), 0.9999f);
    // Animated: the root follows the target's move of the frame by 0.5 x dt / time of it.
    parallel->animation = true;
    target->SetLocalPosition({3, 0, 10});
    Step();
    ExpectNear(root->LocalPosition(), Vector3{3, 10, -16} + Vector3{0, 0, 6} * (1.0f / 60));

    auto* fixed = rig->AddPlugin<TargetCameraPlugin>();
    rig->ChangePlugin("TargetCameraPlugin");
    fixed->targetPosition = {1, 2, 3};
    fixed->targetRotation = {30, 90, 0};
    fixed->animation = false;
    Step();
    EXPECT_EQ(root->LocalPosition(), (Vector3{1, 2, 3}));
    EXPECT_EQ(Cam()->Rotation(), Quaternion::Euler(30, 90, 0));
    // Animated: a new half-second pair each frame, each starting where the
    // last frame left off, so the values close in on their ends.
    fixed->animation = true;
    fixed->targetPosition = {-4, 0, 0};
    fixed->targetRotation = {0, 0, 0};
    Step(90);
    ExpectNear(root->LocalPosition(), Vector3{-4, 0, 0}, 0.05f);
    EXPECT_LT(Quaternion::Angle(Cam()->LocalRotation(), Quaternion::Identity()), 1.0f);
    EXPECT_LE(Engine::Tweens::ActiveCount(), 2);
}

}  // namespace
