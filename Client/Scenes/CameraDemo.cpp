/*
 * Shows the camera plugins one at a time over a set of coloured platforms, with buttons to pick a
 * plugin, change the stage or shake the camera. Build has to run first: it creates the boxes, a
 * rig of base, root and camera, and the nine plugins. OnPlugin puts boxes and camera back to a
 * known pose before it switches, so a plugin doesn't inherit what the previous one left. Update
 * then steps the rig each frame. The fields stage, progress, runner and zoomedIn carry the state
 * between button presses.
 */
#ifdef KANAGRID_DEBUG

#include "Client/Scenes/CameraDemo.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include <fmt/format.h>

#include "Client/Game/Controllers/CameraPlugin/BattleCameraPlugin.h"
#include "Client/Game/Controllers/CameraPlugin/ClearCameraPlugin.h"
#include "Client/Game/Controllers/CameraPlugin/NormalCameraPlugin.h"
#include "Client/Game/Controllers/CameraPlugin/ParallelCameraPlugin.h"
#include "Client/Game/Controllers/CameraPlugin/TargetCameraPlugin.h"
#include "Client/Game/Sorvey/Controllers/GoalCameraPlugin.h"
#include "Client/Game/Sorvey/Controllers/MoveCameraPlugin.h"
#include "Client/Game/Sorvey/Controllers/SorveyCameraPlugin.h"
#include "Client/Game/Sorvey/Controllers/ZoomCameraPlugin.h"
#include "Client/Scenes/DemoWidgets.h"
#include "Client/Scenes/Scenes.h"
#include "engine/render/renderer.h"

namespace Client::Scenes {

using namespace Game::Controllers::CameraPlugin;
using Game::Sorvey::Controllers::GoalCameraPlugin;
using Game::Sorvey::Controllers::MoveCameraPlugin;
using Game::Sorvey::Controllers::SorveyCameraPlugin;
using Game::Sorvey::Controllers::ZoomCameraPlugin;

namespace {

constexpr Engine::Color kSky{0.78f, 0.86f, 0.95f, 1};
// One colour per stage. If kStageCount grows, add entries here, or the extra platforms get a
// default colour.
constexpr Engine::Color kStageColours[CameraDemo::kStageCount] = {
    {0.55f, 0.75f, 0.45f, 1}, {0.85f, 0.7f, 0.4f, 1}, {0.5f, 0.65f, 0.85f, 1}, {0.8f, 0.5f, 0.55f, 1}, {0.6f, 0.55f, 0.8f, 1}};
constexpr Engine::Vector2 kButtonSize{196, 64};
constexpr float kButtonGap = 12;
constexpr float kButtonsBottom = 24;
constexpr Engine::Rect kLabelRect{20, 1060, 600, 56};

// Buttons in rows of three from the top row down; the last row holds Stage -, Stage +, Shake.
constexpr const char* kBottomRow[] = {"Stage -", "Stage +", "Shake"};

// Used both for the platforms and for AddGroundCamera, which must name the same layer.
constexpr int kGroundLayer = 9;

Engine::Transform* Block(const std::string& name, Engine::Transform* parent, Engine::Vector3 at, Engine::Vector3 size,
                         Engine::Color colour, int layer = 0) {
    Engine::GameObject* go = Engine::GameObject::Create(name, parent);
    go->SetLayer(layer);
    go->GetTransform()->SetLocalPosition(at);
    go->AddComponent<Engine::MeshFilter>()->sharedMesh = Engine::Mesh::Box(size);
    go->AddComponent<Engine::MeshRenderer>()->GetMaterial()->SetColor(colour);
    return go->GetTransform();
}

// Turns "Move" into "MoveCameraPlugin", the form in which the rig reports and looks up its
// plugins.
std::string PluginClassName(const std::string& shortName) { return shortName + "CameraPlugin"; }

}  // namespace

// Finds the name's place in the combined list and fills rows of three, the first row highest. With
// twelve names there are (12 + 2) / 3 = 4 rows; index 4 is row 1, column 1, so x is 320 and y is
// 24 + 32 + 2 * 76 = 208. The bottom row stays together only while the number of plugin buttons is
// a multiple of three.
Engine::Vector2 CameraDemo::ButtonCentre(const std::string& name) {
    std::vector<std::string> order(std::begin(kPluginButtons), std::end(kPluginButtons));
    order.insert(order.end(), std::begin(kBottomRow), std::end(kBottomRow));
    const auto it = std::find(order.begin(), order.end(), name);
    const int index = static_cast<int>(it - order.begin());
    const int rows = static_cast<int>(order.size() + 2) / 3;
    const int row = index / 3, column = index % 3;
    const float x = 320 + (static_cast<float>(column) - 1) * (kButtonSize.x + kButtonGap);
    const float y = kButtonsBottom + kButtonSize.y / 2 + static_cast<float>(rows - 1 - row) * (kButtonSize.y + kButtonGap);
    return {x, y};
}

void CameraDemo::Build() {
    // Each platform is 0.5 thick and centred 0.25 below its stage position, so that position lies
    // on its upper face.
    for (int i = 0; i < kStageCount; ++i) {
        Engine::Transform* platform =
            Block(fmt::format("Stage{}", i), nullptr, StagePosition(i) + Engine::Vector3{0, -0.25f, 0}, {8, 0.5f, 8}, kStageColours[i],
                  kGroundLayer);
        // Local to the platform: 0.75 above its centre puts this unit cube exactly on the upper
        // face.
        Block("Marker", platform, {-3, 0.75f, 3}, {1, 1, 1}, {0.95f, 0.95f, 0.95f, 1});
    }
    playerBox = Block("Player", nullptr, {0, 1, -1.5f}, {1, 2, 1}, {0.9f, 0.3f, 0.25f, 1});
    targetBox = Block("Target", nullptr, {0, 0.5f, 1.5f}, {1, 1, 1}, {0.95f, 0.8f, 0.2f, 1});

    // Three levels, moved separately: the base goes to a stage for the runner plugins, the root
    // holds the battle offset, and the camera has its own local pose.
    rigBase = Engine::GameObject::Create("RigBase")->GetTransform();
    Engine::Transform* root = Engine::GameObject::Create("CameraRoot", rigBase.Get())->GetTransform();
    root->SetLocalPosition(BattleCameraPlugin::OffsetPosition);
    Engine::GameObject* camGo = Engine::GameObject::Create("Main Camera", root);
    camGo->SetTag("MainCamera");
    auto* camera = camGo->AddComponent<Engine::Camera>();
    camera->backgroundColor = kSky;
    camera->farClipPlane = 500;
    AddGroundCamera(camera, kGroundLayer);

    // The rig gets its camera, root, target and player before any plugin is added or activated, so
    // they are there for plugins to use.
    rig = GetGameObject()->AddComponent<CameraController>();
    rig->camera = camera;
    rig->cameraRoot = root;
    rig->target = targetBox.Get();
    rig->player = playerBox.Get();
    rig->AddPlugin<BattleCameraPlugin>();
    rig->AddPlugin<ClearCameraPlugin>();
    rig->AddPlugin<NormalCameraPlugin>();
    auto* parallel = rig->AddPlugin<ParallelCameraPlugin>();
    parallel->offsetCameraPosition = {-12, 4, -12};
    rig->AddPlugin<TargetCameraPlugin>()->targetRotation = {25, 0, 0};
    rig->AddPlugin<GoalCameraPlugin>();
    rig->AddPlugin<MoveCameraPlugin>();
    rig->AddPlugin<ZoomCameraPlugin>();
    rig->AddPlugin<SorveyCameraPlugin>();
    // Sets the starting pose before the first plugin takes over.
    ResetCamera(false);
    rig->ChangePlugin("NormalCameraPlugin");

    Engine::RectTransform* canvas = DemoCanvas();
    label = Scenes::Label(Box("Label", canvas, kLabelRect), 28, kInk);
    const auto add = [&](const std::string& name, std::function<void()> onClick, const char* sprite) {
        // ButtonCentre gives the middle while DemoButton takes a corner, hence the half sizes
        // subtracted below.
        const Engine::Vector2 c = ButtonCentre(name);
        DemoButton(name, canvas, {c.x - kButtonSize.x / 2, c.y - kButtonSize.y / 2, kButtonSize.x, kButtonSize.y}, this,
                   std::move(onClick), sprite);
    };
    // The name is captured by value, since the loop variable is gone by the time the button is
    // pressed.
    for (const char* name : kPluginButtons) add(name, [this, name] { OnPlugin(name); }, "button_blue");
    add("Stage -", [this] { OnStage(-1); }, "button_green");
    add("Stage +", [this] { OnStage(1); }, "button_green");
    add("Shake", [this] { rig->OnShake(); }, "button_orange");
}

// Decides the camera pose and where the rig base stands. A new plugin that works from the current
// stage has to be listed here, or it is given the battle pose at the origin.
bool CameraDemo::IsRunnerPlugin(const std::string& shortName) {
    return shortName == "Goal" || shortName == "Move" || shortName == "Zoom" || shortName == "Sorvey";
}

void CameraDemo::ResetCamera(bool runner) {
    Engine::Transform* cam = rig->camera->GetTransform();
    // The battle's view from the root's corner down at the stage it frames;
    // the runner's from behind and above the player, looking ahead.
    const Engine::Vector3 at = runner ? kRunnerCameraPosition : kCameraLocalPosition;
    // Both points are local to the root. As the root sits at OffsetPosition from the base, the
    // negated offset is the base's own origin, provided the root isn't rotated.
    const Engine::Vector3 lookAt = runner ? Engine::Vector3{0, 0.5f, 2} : -BattleCameraPlugin::OffsetPosition;
    cam->SetLocalPosition(at);
    cam->SetLocalRotation(Engine::Quaternion::LookRotation(lookAt - at));
    // Set back on each switch because the zoom plugin changes the field of view.
    rig->camera->fieldOfView = 50;
}

void CameraDemo::PlaceBoxes() {
    const Engine::Vector3 at = StagePosition(stage);
    // Progress moves the player forward from 1.5 behind the stage's centre: at progress 2 it is
    // 0.5 past it. The target box stays put.
    playerBox->SetLocalPosition(at + Engine::Vector3{0, 1, -1.5f + progress});
    targetBox->SetLocalPosition(at + Engine::Vector3{0, 0.5f, 1.5f});
}

void CameraDemo::OnPlugin(const std::string& shortName) {
    // Pressing Zoom while it is active toggles between in and out and skips the reset below. The
    // name check is what makes the static_cast valid.
    if (shortName == "Zoom" && rig->GetCurrentPluginName() == PluginClassName("Zoom")) {
        auto* zoom = static_cast<ZoomCameraPlugin*>(rig->currentPlugin);
        if (zoomedIn) zoom->ZoomOut();
        else zoom->ZoomIn();
        zoomedIn = !zoomedIn;
        return;
    }
    // Stops the target plugin's running tweens first, as they could otherwise keep moving the
    // camera after the reset.
    if (auto* previous = dynamic_cast<TargetCameraPlugin*>(rig->currentPlugin)) previous->KillTweens();
    runner = IsRunnerPlugin(shortName);
    progress = 0;
    PlaceBoxes();
    ResetCamera(runner);
    // The runner's plugins work from the current stage's spot; the battle's from the origin.
    rigBase->SetPosition(runner ? StagePosition(stage) : Engine::Vector3::Zero());
    // With the root on the base, the runner's camera position counts from the current stage's
    // spot.
    if (runner) rig->cameraRoot->SetLocalPosition(Engine::Vector3::Zero());
    CameraPlugin* plugin = rig->ChangePlugin(PluginClassName(shortName), true);
    // Without a plugin of that name there is nothing to configure; the boxes and camera have
    // already been reset.
    if (!plugin) return;
    if (auto* battle = dynamic_cast<BattleCameraPlugin*>(plugin)) battle->SetTargetStageIndex(stage, true);
    if (auto* target = dynamic_cast<TargetCameraPlugin*>(plugin))
        target->targetPosition = StagePosition(stage) + Engine::Vector3{0, -4, -22};
    if (auto* zoom = dynamic_cast<ZoomCameraPlugin*>(plugin)) {
        // The zoom starts from the plugin's normal view rather than the reset value of 50. Setting
        // zoomedIn makes the next press zoom out.
        rig->camera->fieldOfView = zoom->normalTargetFOV;
        zoom->ZoomIn();
        zoomedIn = true;
    }
}

void CameraDemo::OnStage(int delta) {
    // Clamped at both ends, so Stage - on stage 0 stays on 0.
    stage = std::clamp(stage + delta, 0, kStageCount - 1);
    PlaceBoxes();
    // Only the runner plugins have the base on the stage; the battle plugin is told the new index
    // instead and its base stays at the origin.
    if (runner) rigBase->SetPosition(StagePosition(stage));
    if (auto* battle = dynamic_cast<BattleCameraPlugin*>(rig->currentPlugin)) battle->SetTargetStageIndex(stage, true);
}

void CameraDemo::Update() {
    // Nothing to step until Build has created the rig.
    if (!rig) return;
    // Progress wraps to the start when it reaches kRunLength. It is sent before rig->OnUpdate, so
    // the move plugin works with this frame's value.
    if (rig->GetCurrentPluginName() == PluginClassName("Move")) {
        // The player runs ahead and back; the move plugin follows its progress.
        progress = std::fmod(progress + kRunSpeed * Engine::Time::DeltaTime(), kRunLength);
        PlaceBoxes();
        rig->onUpdateFloatParamater.Invoke(progress);
    }
    rig->OnUpdate();
    if (label)
        label->SetText(fmt::format("{}  stage {}{}", rig->GetCurrentPluginName(), stage, rig->shaking ? "  (shaking)" : ""));
}

void RegisterCameraDemo() {
    Engine::SceneRegistry::Register("CameraDemo", [](Engine::Scene&) {
        // Loaded before Build, whose buttons name their sprites.
        Framework::Core::ResourceManager::Instance()->LoadSpriteSheets({kUiSpriteSheet});
        Engine::GameObject::Create("CameraDemo")->AddComponent<CameraDemo>()->Build();
    });
}

}  // namespace Client::Scenes

#endif  // KANAGRID_DEBUG
