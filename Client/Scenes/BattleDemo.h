#pragma once
// The debug scene "BattleDemo": the merge battle's stage row and field on
// their own, played by adding allies.
//
// The owner (this component) builds the scene data (stages' root with the
// navigation surface, the field's and gauges' containers), initialises
// both controllers, registers the character states, builds the first
// window (SetCurrentStage(1)) and steps the field once a frame. It loads
// the shipped character table when no scene before it did.
//
// Waking: an ally waiting in Idle with step 0 (after a won fight or a
// restart) is set to step 1 once it has waited kWakeSeconds.
//
// The camera looks along the row from behind and above the furthest ally
// (the current stage's start while there is none), following it smoothly.
// Buttons 剣 槍 弓 魔 add a level-1 ally of that weapon at the current
// stage's start; a label shows the stage.

#ifdef KANAGRID_DEBUG

#include <map>
#include <string>

#include "Client/Framework/Core/SystemBehaviour.h"
#include "engine/math/vector.h"

namespace Engine {
class Camera;
class RectTransform;
class Text;
}  // namespace Engine

namespace Client::Scenes {

class BattleDemo : public Framework::Core::SystemBehaviour {
    ENGINE_COMPONENT(BattleDemo, "Client.Scenes.BattleDemo")

public:
    static constexpr float kWakeSeconds = 0.5f;
    static constexpr Engine::Vector3 kCameraOffset{-7, 11, -5};   // from the point looked at
    static constexpr Engine::Vector3 kLookAhead{3, 0, 0};         // the point looked at, from the ally
    static constexpr float kFollowRate = 4;                        // share of the gap closed per second

    // Weapon texts of the four buttons, in order.
    static constexpr const char* kWeapons[4] = {"sword", "spear", "arrow", "magic"};
    static constexpr const char* kButtonLabels[4] = {"剣", "槍", "弓", "魔"};

    Engine::Ref<Engine::Camera> camera;
    Engine::Ref<Engine::Text> stageLabel;
    bool startOnStart = true;   // false: the owning scene calls StartBattle
    int updatedStages = 0;      // onUpdateStage calls
    int lastUpdatedStage = 0;   // the last stage onUpdateStage told

    // allyButtons false leaves out the 剣 槍 弓 魔 buttons (a scene that
    // adds allies its own way).
    void Build(Engine::RectTransform* canvas, Engine::Camera* sceneCamera, bool allyButtons = true);
    // The controllers' start: the stage controller, the character states and
    // the first window (SetCurrentStage(1)); once (Start runs it too), so an
    // owning scene can run it before it restores its allies.
    void StartBattle();
    bool IsStarted() const { return _started; }
    // A level-1 ally of that weapon at the current stage's start; its id (0 when none).
    int AddAlly(const std::string& weapon);
    // The point the camera looks at: the furthest ally, else the current start.
    Engine::Vector3 FocusPoint() const;

protected:
    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    void ShowStage(int stage);
    void Wake(float dt);

    std::map<int, float> _waiting;   // ally id -> seconds waited in Idle with step 0
    bool _started = false;
    Engine::Vector3 _look;
};

// The battle scenes' "Main Camera" (sky background, 50 degree view) with the UI sheet loaded.
Engine::Camera* NewBattleSceneCamera();

}  // namespace Client::Scenes

#endif  // KANAGRID_DEBUG
