#ifdef KANAGRID_DEBUG

#include "Client/Scenes/CubeRoadDemo.h"

#include <algorithm>

#include "Client/Framework/Core/ResourceManager.h"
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
using Game::Controllerss::CubeActor;
using Game::Controllerss::CubeType;

void CubeRoadDemo::Build(Engine::RectTransform* canvas, Engine::Camera* sceneCamera) {
    camera = sceneCamera;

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

    startButton = DemoButton("スタート", canvas, kStartButtonRect, this, [this] { OnStartPressed(); }, "button_green");

    goalLabel = Label(Box("GoalLabel", canvas, kGoalLabelRect), 96, kPlayerColour);
    goalLabel->SetText("GOAL");
    goalLabel->GetGameObject()->SetActive(false);
    errorLabel = Label(Box("ErrorLabel", canvas, kErrorLabelRect), 28, kErrorInk);
    errorLabel->GetGameObject()->SetActive(false);

    controller = CubeController::Instance();   // binds it: the cube states are registered
}

void CubeRoadDemo::Start() {
    if (CubeController* cubes = controller.Get()) cubes->InitCubeRoad();
    ShowRunner();
}

int CubeRoadDemo::PlayerRow() const {
    const CubeController* cubes = controller.Get();
    return cubes ? Engine::Mathf::RoundToInt(cubes->currentPosition + kPlayerZ) : 0;
}

void CubeRoadDemo::OnStartPressed() {
    CubeController* cubes = controller.Get();
    if (phase != Phase::Idle || !cubes) return;
    startButton->GetGameObject()->SetActive(false);
    cubes->ConnectRoadBehindStart();
    LoadStage();
}

void CubeRoadDemo::LoadStage() {
    phase = Phase::Loading;
    Engine::Ref<CubeRoadDemo> self(this);
    controller->Load(stageId, [self](bool ok) {
        if (CubeRoadDemo* demo = self.Get()) demo->OnLoaded(ok);
    });
}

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

void CubeRoadDemo::Update() {
    CubeController* cubes = controller.Get();
    if (!cubes) return;
    switch (phase) {
        case Phase::Idle: cubes->CreateCubeRoad(); break;
        case Phase::Running:
            cubes->OnUpdate(false);
            StepRunner();
            break;
        case Phase::Goal: cubes->OnUpdate(true); break;
        case Phase::Loading:
        case Phase::Error: break;
    }
    // The idle road connected behind the start goes once all of it has fallen.
    if (cubes->initializedRoad && phase != Phase::Idle &&
        std::all_of(cubes->cubeRoadList.begin(), cubes->cubeRoadList.end(),
                    [](const auto& cube) { return !cube || cube->IsDestory(); }))
        cubes->DestroyCubeRoad();
}

std::vector<float> CubeRoadDemo::SolidTops(int roadPosition) const {
    std::vector<float> tops;
    const CubeController* cubes = controller.Get();
    if (!cubes || roadPosition < 0 || static_cast<std::size_t>(roadPosition) >= cubes->cubeActorList.size()) return tops;
    const auto& row = cubes->cubeActorList[static_cast<std::size_t>(roadPosition)];
    for (std::size_t h = 0; h < row.size(); ++h)
        if (const CubeActor* cube = row[h].Get(); cube && !cube->IsSliding()) tops.push_back(static_cast<float>(h) + 0.5f);
    return tops;
}

bool CubeRoadDemo::IsGoalRow(int roadPosition) const {
    const CubeController* cubes = controller.Get();
    const int mapRow = cubes ? cubes->MapRowAt(roadPosition) : -1;
    if (mapRow < 0) return false;
    const auto& values = cubes->mapDataList[static_cast<std::size_t>(mapRow)];
    return std::find(values.begin(), values.end(), static_cast<int>(CubeType::Goal)) != values.end();
}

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
    if (crash || feet < kFallLimit) {
        Fall();
        return;
    }
    ShowRunner();
    if (IsGoalRow(row)) {
        phase = Phase::Goal;
        goalLabel->GetGameObject()->SetActive(true);
    }
}

void CubeRoadDemo::Fall() {
    ++falls;
    CubeController* cubes = controller.Get();
    cubes->OnFailed();
    cubes->DestroyAllCube();
    cubes->DestroyCubeRoad();
    LoadStage();
}

void CubeRoadDemo::PlaceRunnerOnItsRow() {
    const std::vector<float> tops = SolidTops(PlayerRow());
    feet = tops.empty() ? 0.5f : *std::max_element(tops.begin(), tops.end());
    rise = 0;
    grounded = true;
    ShowRunner();
}

void CubeRoadDemo::ShowRunner() {
    if (Engine::GameObject* runner = player.Get())
        runner->GetTransform()->SetPosition({0, feet + kPlayerSize.y / 2, kPlayerZ});
}

void RegisterCubeRoadDemo() {
    Engine::SceneRegistry::Register("CubeRoadDemo", [](Engine::Scene&) {
        Engine::GameObject* cameraObject = Engine::GameObject::Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->GetTransform()->SetPosition(CubeRoadDemo::kCameraPosition);
        cameraObject->GetTransform()->LookAt(CubeRoadDemo::kCameraTarget);
        auto* camera = cameraObject->AddComponent<Engine::Camera>();
        camera->backgroundColor = CubeRoadDemo::kSky;
        Framework::Core::ResourceManager::Instance()->LoadSpriteSheets({kUiSpriteSheet});
        Engine::RectTransform* canvas = DemoCanvas();
        canvas->GetGameObject()->AddComponent<CubeRoadDemo>()->Build(canvas, camera);
    });
}

}  // namespace Client::Scenes

#endif  // KANAGRID_DEBUG
