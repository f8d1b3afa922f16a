#pragma once
// The debug scene "CubeRoadDemo": the cube road played by a stand-in runner.
//
// A perspective camera looks along the road from behind and above it, on
// the runner's camera rig (see below). Until Start is tapped the idle road
// runs. Start connects the idle road behind
// the start and loads stage 1; from then on the road moves each frame, and
// the idle road's cubes fall away behind and are handed back once all of
// them have asked to go.
//
// The runner is a box at a fixed place over the road (world z = kPlayerZ),
// on the row under it (road position: the scroll position + kPlayerZ,
// rounded). A cube at height h fills y from h - 0.5 to h + 0.5; Left and
// Right cubes slide across the road and never hold it up. Each frame:
//   - a tap or Space while it stands makes it jump (kJumpSpeed up, kGravity
//     down);
//   - it lands on the highest cube of its row whose top is at or below its
//     feet;
//   - no cube low enough: a cube of its row reaching into its body, or its
//     feet below kFallLimit (down a gap), is a fall: the road records it
//     (OnFailed), hands every cube back, and the stage loads again; the
//     runner then stands on its row's top cube;
//   - once its row is the goal column (a Goal cube), the road runs on
//     without building rows and the camera zooms in; "GOAL" shows when the
//     zoom ends.
// A stage that does not load shows the error label and stops the road.
//
// The rig: RigBase -> CameraRoot -> Main Camera, driven by a CameraController
// with the runner's plugins. Before Start the idle plugin leaves it alone.
// While the stage runs, RigBase sits at the road's start (cubeRoot) and the
// move plugin eases CameraRoot toward (0, 0, progress), the distance run
// since the load, closing the gap at one per second: at the road's speed the
// root trails its target by kCameraLag, so the root starts that far back and
// the camera sits that far forward under it, and the view is the designed one
// from the first frame. A fall shakes the root (after the reload has moved it
// so that the camera keeps its place). At the goal RigBase stays, the zoom
// plugin turns the camera toward the runner and narrows the view from 45 to
// 25 degrees; its callback shows "GOAL" and hands over to the goal plugin.

#ifdef KANAGRID_DEBUG

#include "Client/Framework/Core/SystemBehaviour.h"
#include "Client/Game/Controllers/CubeController.h"
#include "engine/math/color.h"
#include "engine/math/rect.h"

namespace Engine {
class Button;
class Camera;
class RectTransform;
class Text;
}  // namespace Engine

namespace Client::Game::UI {
class StageProgressGauge;
}
namespace Client::Game::Controllers::CameraPlugin {
class CameraController;
}

namespace Client::Scenes {

class CubeRoadDemo : public Framework::Core::SystemBehaviour {
    ENGINE_COMPONENT(CubeRoadDemo, "Client.Scenes.CubeRoadDemo")

public:
    enum class Phase { Idle, Loading, Running, Goal, Error };

    static constexpr float kPlayerZ = 1;          // the runner's world z
    static constexpr Engine::Vector3 kPlayerSize{0.6f, 0.8f, 0.6f};
    static constexpr float kJumpSpeed = 6.5f;     // units per second
    static constexpr float kGravity = 16;         // units per second squared
    static constexpr float kFallLimit = -0.5f;    // feet below every cube's top
    static constexpr float kTolerance = 0.05f;    // how far feet may sink into a top

    // The view while running, in world space at the road's speed.
    static constexpr Engine::Vector3 kCameraPosition{3, 11, -9.3f};
    static constexpr Engine::Vector3 kCameraTarget{0, 0, 6};
    static constexpr float kFieldOfView = 45;   // where the zoom starts from
    static constexpr float kCameraLag = Game::Controllers::CubeController::DefaultMoveSpeed * 1.0f;
    static constexpr Engine::Color kSky{0.52f, 0.72f, 0.93f, 1};
    static constexpr Engine::Color kPlayerColour{1, 0.55f, 0.15f, 1};
    static constexpr Engine::Color kErrorInk{0.75f, 0.1f, 0.1f, 1};

    // Screen rectangles (bottom-left origin, 640 x 1136).
    static constexpr Engine::Rect kGaugeRect{120, 1050, 400, 30};
    static constexpr Engine::Rect kStartTextRect{30, 1040, 80, 50};
    static constexpr Engine::Rect kGoalTextRect{530, 1040, 80, 50};
    static constexpr Engine::Rect kStartButtonRect{200, 150, 240, 90};
    static constexpr Engine::Rect kGoalLabelRect{70, 700, 500, 140};
    static constexpr Engine::Rect kErrorLabelRect{20, 560, 600, 60};

    int stageId = 1;

    void Build(Engine::RectTransform* canvas);

    void OnStartPressed();

    Phase CurrentPhase() const { return phase; }
    Game::Controllers::CubeController* Controller() const { return controller.Get(); }
    Game::UI::StageProgressGauge* Gauge() const { return gauge.Get(); }
    Engine::Camera* SceneCamera() const { return camera.Get(); }
    Game::Controllers::CameraPlugin::CameraController* Rig() const { return rig.Get(); }
    Engine::GameObject* Player() const { return player.Get(); }
    Engine::Button* StartButton() const { return startButton.Get(); }
    Engine::Text* GoalLabel() const { return goalLabel.Get(); }
    Engine::Text* ErrorLabel() const { return errorLabel.Get(); }
    float PlayerFeet() const { return feet; }
    bool PlayerStands() const { return grounded; }
    int Falls() const { return falls; }
    // The road position under the runner.
    int PlayerRow() const;

protected:
    void Start() override;
    void Update() override;

private:
    void LoadStage();
    void OnLoaded(bool ok);
    void StepRunner();
    void Fall();
    void PlaceRunnerOnItsRow();
    void ShowRunner();
    void BuildRig();
    void ReachGoal();
    // The tops of the cubes that hold the runner up in a road row.
    std::vector<float> SolidTops(int roadPosition) const;
    bool IsGoalRow(int roadPosition) const;

    Phase phase = Phase::Idle;
    Engine::Ref<Game::Controllers::CubeController> controller;
    Engine::Ref<Game::UI::StageProgressGauge> gauge;
    Engine::Ref<Engine::Camera> camera;
    Engine::Ref<Game::Controllers::CameraPlugin::CameraController> rig;
    Engine::Ref<Engine::Transform> rigBase;
    Engine::Ref<Engine::GameObject> player;
    Engine::Ref<Engine::Button> startButton;
    Engine::Ref<Engine::Text> goalLabel;
    Engine::Ref<Engine::Text> errorLabel;
    float feet = 0.5f;      // the runner's feet, world y
    float rise = 0;         // its vertical speed
    bool grounded = true;
    int falls = 0;
};

}  // namespace Client::Scenes

#endif  // KANAGRID_DEBUG
