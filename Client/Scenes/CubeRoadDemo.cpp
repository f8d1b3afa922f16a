/*
 * Plays a small runner game on the cube road to exercise the road, the progress gauge and the
 * camera plugins, in debug builds only. Build makes the objects, and phase then decides what
 * Update does: it lays the idle road, waits for a load, runs, or plays out the goal. The road
 * moves under a runner that stays at a fixed z, so only the height in feet is simulated. A fall
 * clears the road and loads the same stage again, while a goal row hands the camera to the zoom
 * and then the goal plugin.
 */
#ifdef KANAGRID_DEBUG

#include "Client/Scenes/CubeRoadDemo.h"

#include <algorithm>

#include "Client/Framework/Core/ResourceManager.h"
#include "Client/Game/Controllers/CameraPlugin/CameraController.h"
#include "Client/Game/Sorvey/Controllers/GoalCameraPlugin.h"
#include "Client/Game/Sorvey/Controllers/MoveCameraPlugin.h"
#include "Client/Game/Sorvey/Controllers/SorveyCameraPlugin.h"
#include "Client/Game/Sorvey/Controllers/ZoomCameraPlugin.h"
#include "Client/Game/UI/StageProgressGauge.h"
#include "Client/Scenes/CubeRoad.h"
#include "Client/Scenes/Scenes.h"
#include "Client/Scenes/DemoWidgets.h"
#include "Client/Scenes/UiBuild.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/math/mathf.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui.h"

namespace Client::Scenes {

using Game::Controllers::CubeController;
using Game::Controllers::CameraPlugin::CameraController;
using Game::Sorvey::Controllers::GoalCameraPlugin;
using Game::Sorvey::Controllers::MoveCameraPlugin;
using Game::Sorvey::Controllers::SorveyCameraPlugin;
using Game::Sorvey::Controllers::ZoomCameraPlugin;
using Game::Controllerss::CubeActor;
using Game::Controllerss::CubeType;

// Makes the runner before BuildRig, which takes its transform as the camera's target, and gives
// the road its gauge, root and cube template before the controller is first used.
void CubeRoadDemo::Build(Engine::RectTransform* canvas) {
    Engine::GameObject* road = Engine::GameObject::Create("CubeRoot");
    auto* cubes = road->AddComponent<CubeController>();
    cubes->cubeRoot = road->GetTransform();
    cubes->cubePrefab = Engine::Templates::Find(kCubeTemplate);

    Engine::GameObject* runner = Engine::GameObject::Create("Player");
    runner->AddComponent<Engine::MeshFilter>()->sharedMesh = Engine::Mesh::Box(kPlayerSize);
    runner->AddComponent<Engine::MeshRenderer>()->GetMaterial()->SetColor(kPlayerColour);
    player = runner;

    // The progress bar: the stage at its start, the bar, the next stage.
    Engine::RectTransform* bar = Box("ProgressGauge", canvas, kGaugeRect);
    auto* progress = bar->GetGameObject()->AddComponent<Game::UI::StageProgressGauge>();
    Engine::Image* frame = SlicedImage(bar->GetGameObject(), "gauge_frame");
    frame->SetRaycastTarget(false);
    auto* fill = Stretched("Fill", bar)->GetGameObject()->AddComponent<Engine::Image>();
    fill->SetSprite(UiSprite("gauge_bar"));
    fill->SetType(Engine::Image::Type::Filled);
    fill->SetFillMethod(Engine::Image::FillMethod::Horizontal);
    fill->SetFillAmount(0);
    fill->SetRaycastTarget(false);
    progress->gauge = fill;
    progress->startText = Label(Box("StartText", canvas, kStartTextRect), 30, kInk);
    progress->GoalText = Label(Box("GoalText", canvas, kGoalTextRect), 30, kInk);
    gauge = progress;
    cubes->progressGauge = progress;

    // The only way out of the idle phase; OnStartPressed hides it again.
    startButton = DemoButton("スタート", canvas, kStartButtonRect, this, [this] { OnStartPressed(); }, "button_green");

    goalLabel = Label(Box("GoalLabel", canvas, kGoalLabelRect), 96, kPlayerColour);
    goalLabel->SetText("GOAL");
    goalLabel->GetGameObject()->SetActive(false);
    errorLabel = Label(Box("ErrorLabel", canvas, kErrorLabelRect), 28, kErrorInk);
    errorLabel->GetGameObject()->SetActive(false);

    BuildRig();
    controller = CubeController::Instance();   // binds it: the cube states are registered
}

// Nests base, root and camera so that each can move alone: Update moves the base with the road,
// and Fall shifts the root. The root sits kCameraLag behind the base and the camera the same
// distance ahead of the root, so the two cancel out and the camera starts at kCameraPosition.
void CubeRoadDemo::BuildRig() {
    rigBase = Engine::GameObject::Create("RigBase")->GetTransform();
    Engine::Transform* root = Engine::GameObject::Create("CameraRoot", rigBase.Get())->GetTransform();
    root->SetLocalPosition({0, 0, -kCameraLag});
    Engine::GameObject* cameraObject = Engine::GameObject::Create("Main Camera", root);
    cameraObject->SetTag("MainCamera");
    Engine::Transform* at = cameraObject->GetTransform();
    at->SetLocalPosition(kCameraPosition + Engine::Vector3{0, 0, kCameraLag});
    // Needs the position set just before it, since the direction is worked out from there.
    at->LookAt(kCameraTarget);
    auto* sceneCamera = cameraObject->AddComponent<Engine::Camera>();
    sceneCamera->backgroundColor = kSky;
    sceneCamera->fieldOfView = kFieldOfView;
    camera = sceneCamera;

    auto* cameras = GetGameObject()->AddComponent<CameraController>();
    cameras->camera = sceneCamera;
    cameras->cameraRoot = root;
    cameras->target = player->GetTransform();
    cameras->player = player->GetTransform();
    // The plugins are later chosen by name, so each one named in a ChangePlugin call has to be
    // added here.
    cameras->AddPlugin<SorveyCameraPlugin>();
    cameras->AddPlugin<MoveCameraPlugin>();
    cameras->AddPlugin<ZoomCameraPlugin>();
    cameras->AddPlugin<GoalCameraPlugin>();
    cameras->ChangePlugin("SorveyCameraPlugin");
    rig = cameras;
}

void CubeRoadDemo::Start() {
    if (CubeController* cubes = controller.Get()) cubes->InitCubeRoad();
    ShowRunner();
}

// The road position under the runner, to the nearest row: a sum of 7.4 gives row 7 and 7.6 gives
// row 8.
int CubeRoadDemo::PlayerRow() const {
    const CubeController* cubes = controller.Get();
    return cubes ? Engine::Mathf::RoundToInt(cubes->currentPosition + kPlayerZ) : 0;
}

// Ignored outside Idle, so a second press can't start another load. The idle road is connected
// behind the start before the stage is requested.
void CubeRoadDemo::OnStartPressed() {
    CubeController* cubes = controller.Get();
    if (phase != Phase::Idle || !cubes) return;
    startButton->GetGameObject()->SetActive(false);
    cubes->ConnectRoadBehindStart();
    LoadStage();
    rig->ChangePlugin("MoveCameraPlugin");
}

void CubeRoadDemo::LoadStage() {
    // Set before the request, so that an answer arriving during the call isn't overwritten.
    phase = Phase::Loading;
    // The answer may come after this component is gone, so the callback holds a Ref and checks it
    // rather than using this.
    Engine::Ref<CubeRoadDemo> self(this);
    controller->Load(stageId, [self](bool ok) {
        if (CubeRoadDemo* demo = self.Get()) demo->OnLoaded(ok);
    });
}

// A failure is final for the scene: Update does nothing for the road in Error and the button is
// already hidden. On success the runner is put on its row before the first running frame.
void CubeRoadDemo::OnLoaded(bool ok) {
    if (!ok) {
        phase = Phase::Error;
        errorLabel->SetText("ステージ " + std::to_string(stageId) + " を読み込めません");
        errorLabel->GetGameObject()->SetActive(true);
        return;
    }
    phase = Phase::Running;
    PlaceRunnerOnItsRow();
}

// StepRunner can change the phase by a fall or a goal, so it is tested again before the rig
// follows the road; otherwise the rig would be moved after Fall had just reset it.
void CubeRoadDemo::Update() {
    CubeController* cubes = controller.Get();
    if (!cubes) return;
    switch (phase) {
        case Phase::Idle: cubes->CreateCubeRoad(); break;
        case Phase::Running:
            cubes->OnUpdate(false);
            StepRunner();
            if (phase == Phase::Running) {
                // The rig follows the road's start and the distance run from it.
                rigBase->SetPosition(cubes->cubeRoot->Position());
                rig->onUpdateFloatParamater.Invoke(cubes->currentPosition);
            }
            break;
        case Phase::Goal: cubes->OnUpdate(true); break;
        case Phase::Loading:
        case Phase::Error: break;
    }
    // Runs in every phase, after the road and the runner have moved, so the shake and the goal's
    // zoom go on while the road stands still.
    if (CameraController* cameras = rig.Get()) cameras->OnUpdate();
    // The idle road connected behind the start goes once all of it has fallen.
    if (cubes->initializedRoad && phase != Phase::Idle &&
        std::all_of(cubes->cubeRoadList.begin(), cubes->cubeRoadList.end(),
                    [](const auto& cube) { return !cube || cube->IsDestory(); }))
        cubes->DestroyCubeRoad();
}

// Heights a runner can stand on in one row. The cube at index h has its top at h + 0.5, so cubes
// at 0 and 2 with a gap at 1 give 0.5 and 2.5. Sliding cubes and empty slots are left out, and a
// row outside the road gives an empty list.
std::vector<float> CubeRoadDemo::SolidTops(int roadPosition) const {
    std::vector<float> tops;
    const CubeController* cubes = controller.Get();
    if (!cubes || roadPosition < 0 || static_cast<std::size_t>(roadPosition) >= cubes->cubeActorList.size()) return tops;
    const auto& row = cubes->cubeActorList[static_cast<std::size_t>(roadPosition)];
    for (std::size_t h = 0; h < row.size(); ++h)
        if (const CubeActor* cube = row[h].Get(); cube && !cube->IsSliding()) tops.push_back(static_cast<float>(h) + 0.5f);
    return tops;
}

// One goal cell anywhere in the map row is enough. A road position with no map row is not a goal.
bool CubeRoadDemo::IsGoalRow(int roadPosition) const {
    const CubeController* cubes = controller.Get();
    const int mapRow = cubes ? cubes->MapRowAt(roadPosition) : -1;
    if (mapRow < 0) return false;
    const auto& values = cubes->mapDataList[static_cast<std::size_t>(mapRow)];
    return std::find(values.begin(), values.end(), static_cast<int>(CubeType::Goal)) != values.end();
}

// One frame of jump, gravity, landing, crash and goal, in that order. Gravity also pulls on a
// standing runner, whose feet sink a little and are set back on the top, so a gap in the road
// makes it fall without a special case.
void CubeRoadDemo::StepRunner() {
    const float dt = Engine::Time::DeltaTime();
    const bool jump = Engine::Input::GetKeyDown(Engine::KeyCode::Space) || Engine::Input::GetMouseButtonDown(0);
    if (jump && grounded) {
        rise = kJumpSpeed;
        grounded = false;
    }
    const float before = feet;
    rise -= kGravity * dt;
    feet += rise * dt;

    // It lands on a top it was above at the frame's start, however far it
    // dropped in the frame.
    const int row = PlayerRow();
    const std::vector<float> tops = SolidTops(row);
    // Starts below the fall limit, so a row with nothing to land on can't pass the grounded test.
    // Falling from 1.0 to 0.3 over a top at 0.5 gives a support of 0.5, and the feet are put back
    // there.
    float support = kFallLimit - 1;   // none
    for (float top : tops)
        if (top <= std::max(before, feet) + kTolerance) support = std::max(support, top);
    grounded = rise <= 0 && support >= kFallLimit && feet <= support;
    if (grounded) {
        feet = support;
        rise = 0;
    }
    // A cube of its row reaching into its body.
    const bool crash = std::any_of(tops.begin(), tops.end(),
                                   [this](float top) { return top > feet + kTolerance && top - 1 < feet + kPlayerSize.y; });
    // A cube fills top - 1 to top. With feet at 0.5, a top at 0.5 is the floor, while one at 1.5
    // starts level with the feet and is a crash. The early return matters because Fall has cleared
    // the road that row refers to.
    if (crash || feet < kFallLimit) {
        Fall();
        return;
    }
    ShowRunner();
    // Only the row counts, so the goal is also reached in mid-jump.
    if (IsGoalRow(row)) ReachGoal();
}

void CubeRoadDemo::ReachGoal() {
    phase = Phase::Goal;
    // Back to the normal field of view, so the zoom starts from a known value.
    camera->fieldOfView = kFieldOfView;
    auto* zoom = static_cast<ZoomCameraPlugin*>(rig->ChangePlugin("ZoomCameraPlugin"));
    Engine::Ref<CubeRoadDemo> self(this);
    // The label and the goal camera wait for the end of the zoom. The scene may be gone by then,
    // hence the Ref.
    zoom->ZoomIn([self] {
        CubeRoadDemo* demo = self.Get();
        if (!demo) return;
        demo->goalLabel->GetGameObject()->SetActive(true);
        demo->rig->ChangePlugin("GoalCameraPlugin");
    });
}

void CubeRoadDemo::Fall() {
    ++falls;
    CubeController* cubes = controller.Get();
    // Kept before the calls below clear the road, as the camera's step back needs the distance of
    // the failed run.
    const float run = cubes->currentPosition;
    cubes->OnFailed();
    cubes->DestroyAllCube();
    cubes->DestroyCubeRoad();
    LoadStage();
    // The road starts again at the origin, and so does the rig's base: the
    // root steps back by the distance run, so the camera stays where it is.
    rigBase->SetPosition(cubes->cubeRoot->Position());
    Engine::Transform* root = rig->cameraRoot.Get();
    // After a run of 12, a root at z 5 goes to -7.
    root->SetLocalPosition(root->LocalPosition() - Engine::Vector3{0, 0, run});
    rig->OnShake();
}

// Puts the runner on the highest solid top of its row, or at 0.5, the top of the lowest layer, if
// the row has none. The speed is cleared so that a fall doesn't carry over into the new run.
void CubeRoadDemo::PlaceRunnerOnItsRow() {
    const std::vector<float> tops = SolidTops(PlayerRow());
    feet = tops.empty() ? 0.5f : *std::max_element(tops.begin(), tops.end());
    rise = 0;
    grounded = true;
    ShowRunner();
}

// The box is placed by its centre, so half its height is added to the feet.
void CubeRoadDemo::ShowRunner() {
    if (Engine::GameObject* runner = player.Get())
        runner->GetTransform()->SetPosition({0, feet + kPlayerSize.y / 2, kPlayerZ});
}

void RegisterCubeRoadDemo() {
    Engine::SceneRegistry::Register("CubeRoadDemo", [](Engine::Scene&) {
        // The sheet is loaded first because Build asks for its sprites straight away.
        Framework::Core::ResourceManager::Instance()->LoadSpriteSheets({kUiSpriteSheet});
        Engine::RectTransform* canvas = DemoCanvas();
        canvas->GetGameObject()->AddComponent<CubeRoadDemo>()->Build(canvas);
    });
}

}  // namespace Client::Scenes

#endif  // KANAGRID_DEBUG
