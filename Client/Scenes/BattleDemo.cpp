/*
 * Wires the stage and field controllers to objects made in code, then plays the battle by stepping
 * them. Build must come first, since it hands over the roots, containers and templates that
 * StartBattle relies on; StartBattle then runs once, and until it has, Update and AddAlly do
 * nothing. Each frame Update steps the field and wakes idle allies, and LateUpdate eases the
 * camera towards FocusPoint. Both controllers are reached through Instance(), so their state is
 * shared with whatever else uses them.
 */
#ifdef KANAGRID_DEBUG

#include "Client/Scenes/BattleDemo.h"

#include <cmath>

#include "Client/Framework/Core/ResourceManager.h"
#include "Client/Framework/Dao/MasterManager.h"
#include "Client/Game/Containers/FieldContainer.h"
#include "Client/Game/Containers/GaugeRootContainer.h"
#include "Client/Game/Controllers/CharaActor.h"
#include "Client/Game/Controllers/FieldController.h"
#include "Client/Game/Controllers/StageController.h"
#include "Client/Game/Controllers/State/CharaStates.h"
#include "Client/Game/Model/Master/CharaMaster.h"
#include "Client/Game/Model/Master/ContentMasters.h"
#include "Client/Scenes/BattleTemplates.h"
#include "Client/Scenes/DemoWidgets.h"
#include "Client/Scenes/Scenes.h"
#include "Client/Scenes/UiBuild.h"
#include "engine/core/engine.h"
#include "engine/nav/nav_mesh_surface.h"
#include "engine/render/camera.h"
#include "engine/resources/resources.h"
#include "engine/ui/ui.h"

namespace Client::Scenes {

using Game::Controllers::CharaActor;
using Game::Controllers::FieldController;
using Game::Controllers::StageController;
using Game::Model::Master::CharaMaster;

namespace {

constexpr Engine::Color kSky{0.72f, 0.84f, 0.95f, 1};
constexpr Engine::Rect kStageLabelRect{20, 1050, 600, 60};

// The shipped character table, when no scene before this one loaded it.
CharaMaster* EnsureCharaMaster() {
    using Framework::Dao::MasterManager;
    // An already loaded table is returned at once, so StartBattle and AddAlly can both call this
    // freely.
    if (CharaMaster* loaded = MasterManager::Get<CharaMaster>()) return loaded;
    Game::Model::Master::RegisterContentMasters();
    const auto file = Engine::Resources::LoadText("Texts/Master/CharaMaster");
    // On failure the result is null. StartBattle ignores it and starts anyway, while AddAlly tries
    // the load again on its next call and adds nobody if that fails too.
    if (!file || !MasterManager::Instance()->CreateHeap("CharaMaster", file->text, MasterManager::gameMasterNamespace)) {
        Engine::Log::Error("BattleDemo: the character table did not load");
        return nullptr;
    }
    return MasterManager::Get<CharaMaster>();
}

}  // namespace

void BattleDemo::Build(Engine::RectTransform* canvas, Engine::Camera* sceneCamera, bool allyButtons) {
    camera = sceneCamera;

    Engine::GameObject* bg = Engine::GameObject::Create("BgRoot");
    auto* surface = bg->AddComponent<Engine::NavMeshSurface>();
    // Taken from the stage offset constant rather than written as a number, so the tile size
    // follows when the offset changes.
    surface->tileSize = StageController::AddOffset.x;
    StageController* stages = StageController::Instance();
    stages->bgRoot = bg->GetTransform();
    stages->navMeshSurface = surface;
    stages->stageStartPrefab = Engine::Templates::Find(kStageStartTemplate);
    stages->stagePrefab = Engine::Templates::Find(kStageTemplate);
    stages->stageEndPrefab = Engine::Templates::Find(kStageEndTemplate);
    stages->blockList = BattleBlockTemplates();

    Engine::GameObject* fieldObject = Engine::GameObject::Create("Field");
    auto* field = fieldObject->AddComponent<Game::Containers::FieldContainer>();
    field->charaRoot = Engine::GameObject::Create("CharaRoot")->GetTransform();
    field->charaWalkObjectPrefab = Engine::Templates::Find(kCharaWalkTemplate);
    // The gauges under the buttons and the label: first on the canvas.
    Engine::RectTransform* gaugeLayer = Stretched("Gauges", canvas);
    auto* gauges = gaugeLayer->GetGameObject()->AddComponent<Game::Containers::GaugeRootContainer>();
    gauges->gaugePrefab = Engine::Templates::Find(kGaugeTemplate);
    // The containers are handed over only after their roots and prefabs are filled in.
    FieldController::Instance()->Initialize(field, gauges);

    // With allyButtons false the loop runs zero times. The left edges are 20, 175, 330 and 485, so
    // 15 units separate buttons 140 wide.
    for (int i = 0; allyButtons && i < 4; ++i) {
        const std::string weapon = kWeapons[i];
        const Engine::Rect r{20 + 155.0f * static_cast<float>(i), 30, 140, 100};
        DemoButton(kButtonLabels[i], canvas, r, this, [this, weapon] { AddAlly(weapon); });
    }
    stageLabel = Label(Box("StageLabel", canvas, kStageLabelRect), 40, kInk);
}

void BattleDemo::Start() {
    // The flag is read here, so an owning scene has to clear it before Start runs.
    if (startOnStart) StartBattle();
}

void BattleDemo::StartBattle() {
    if (_started) return;
    EnsureCharaMaster();
    StageController* stages = StageController::Instance();
    stages->Initialize();
    Game::Controllers::State::RegisterCharaStates();
    FieldController* field = FieldController::Instance();
    // The handler stays in the field controller, which this component doesn't own. It therefore
    // holds a Ref and does nothing once Get() gives null.
    Engine::Ref<BattleDemo> self(this);
    field->onUpdateStage = [self](int stage) {
        if (BattleDemo* demo = self.Get()) {
            ++demo->updatedStages;
            demo->lastUpdatedStage = stage;
            demo->ShowStage(stage);
        }
    };
    // The handler is set before the first window is built, so stage updates from here on reach it.
    stages->SetCurrentStage(StageController::StartIndex);
    // Called directly, so the label has its text without adding to updatedStages.
    ShowStage(StageController::StartIndex);
    // Comes after SetCurrentStage because FocusPoint asks for the stage's start. Setting _look
    // outright keeps the camera from gliding in from its earlier value.
    _look = FocusPoint();
    _started = true;
}

int BattleDemo::AddAlly(const std::string& weapon) {
    if (!_started) return 0;
    CharaMaster* master = EnsureCharaMaster();
    const auto* model = master ? master->GetWeaponAndLevel(weapon, 1) : nullptr;
    if (!model) {
        Engine::Log::Warning("BattleDemo: no level-1 record for " + weapon);
        return 0;
    }
    StageController* stages = StageController::Instance();
    // The ally never goes below the lowest stage: with current stage 3 and lowest stage 5 it is
    // created on 5.
    const int stage = std::max(stages->currentStageIndex, stages->LowestStage());
    return FieldController::Instance()->CreateSelfActor(*model, stage);
}

// Compares allies by x and skips dead references. The comparison is strict, so with allies at x 4,
// 9 and 9 the first one at 9 is kept.
Engine::Vector3 BattleDemo::FocusPoint() const {
    const CharaActor* furthest = nullptr;
    for (const auto& ref : FieldController::Instance()->selfCharaList)
        if (const CharaActor* c = ref.Get(); c && (!furthest || c->GetTransform()->Position().x > furthest->GetTransform()->Position().x))
            furthest = c;
    if (furthest) return furthest->GetTransform()->Position();
    Engine::Vector3 start;
    StageController* stages = StageController::Instance();
    // A current index below StartIndex asks for StartIndex instead; AddOffset serves when no start
    // position is available.
    if (stages->StartPosition(std::max(stages->currentStageIndex, StageController::StartIndex), start)) return start;
    return StageController::AddOffset;
}

void BattleDemo::Update() {
    if (!_started) return;
    // The field moves first, so Wake judges the states the allies have after this frame's step.
    FieldController::Instance()->OnUpdate();
    Wake(Engine::Time::DeltaTime());
}

void BattleDemo::Wake(float dt) {
    // Rebuilt every frame from the allies still waiting. Those that were woken, left Idle or
    // disappeared are not copied over, so their time starts again from zero.
    std::map<int, float> still;
    for (const auto& ref : FieldController::Instance()->selfCharaList) {
        CharaActor* c = ref.Get();
        if (!c || c->currentState != CharaActor::State::Idle || c->step != 0) continue;
        auto it = _waiting.find(c->uniqId);
        // At 0.2 s a frame an ally gathers 0.2, 0.4, then 0.6, which passes kWakeSeconds (0.5), so
        // it wakes on the third frame.
        const float waited = (it == _waiting.end() ? 0.0f : it->second) + dt;
        if (waited >= kWakeSeconds)
            c->step = 1;
        else
            still[c->uniqId] = waited;
    }
    _waiting = std::move(still);
}

void BattleDemo::LateUpdate() {
    Engine::Camera* cam = camera.Get();
    if (!cam) return;
    const Engine::Vector3 target = FocusPoint() + kLookAhead;
    const float dt = Engine::Time::DeltaTime();
    // The exponential makes the easing independent of frame rate: one step of 0.1 s closes about
    // 33 % of the gap, and two steps of 0.05 s close about 18 % of what is left each time, which
    // comes to the same 33 %.
    const float share = 1 - std::exp(-kFollowRate * dt);
    _look = _look + (target - _look) * share;
    // The offset from _look is constant, so the viewing angle never changes. The position is set
    // before LookAt because the direction depends on it.
    cam->GetTransform()->SetPosition(_look + kCameraOffset);
    cam->GetTransform()->LookAt(_look);
}

void BattleDemo::ShowStage(int stage) {
    if (Engine::Text* label = stageLabel.Get()) label->SetText("ステージ " + std::to_string(stage));
}

Engine::Camera* NewBattleSceneCamera() {
    Engine::GameObject* cameraObject = Engine::GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<Engine::Camera>();
    camera->backgroundColor = kSky;
    camera->fieldOfView = 50;
    // Loaded along with the camera, which RegisterBattleDemo creates before the canvas and its
    // buttons.
    Framework::Core::ResourceManager::Instance()->LoadSpriteSheets({kUiSpriteSheet});
    return camera;
}

void RegisterBattleDemo() {
    Engine::SceneRegistry::Register("BattleDemo", [](Engine::Scene&) {
        Engine::Camera* camera = NewBattleSceneCamera();
        Engine::RectTransform* canvas = DemoCanvas();
        canvas->GetGameObject()->AddComponent<BattleDemo>()->Build(canvas, camera);
    });
}

}  // namespace Client::Scenes

#endif  // KANAGRID_DEBUG
