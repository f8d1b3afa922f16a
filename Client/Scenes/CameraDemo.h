#pragma once
// The debug scene "CameraDemo": the camera rig and its plugins.
//
// Five stage platforms 15 units apart along x, a player box and a target
// box on the current stage, and the rig (a root with the main camera under
// it, under a base) with one plugin of each class. A button per plugin makes
// it current, the camera's own pose and field of view reset first: the
// battle's plugins look from the root's corner with the base at the origin;
// the runner's (Goal, Move, Zoom, Sorvey) look from behind the player with
// the base on the current stage. Under Move the player runs ahead and back
// and its progress goes to every plugin through the float callback, which
// the move plugin follows. "Zoom" zooms in, and out again on the next press.
// "Stage -" and "Stage +" move the player and the target to the next stage
// and aim the battle plugin there (eased); "Shake" shakes the root. The
// label names the current plugin and the stage.

#ifdef KANAGRID_DEBUG

#include <string>

#include "Client/Framework/Core/SystemBehaviour.h"
#include "Client/Game/Controllers/CameraPlugin/CameraController.h"

namespace Engine {
class Text;
}

namespace Client::Scenes {

class CameraDemo : public Framework::Core::SystemBehaviour {
    ENGINE_COMPONENT(CameraDemo, "Client.Scenes.CameraDemo")

public:
    static constexpr int kStageCount = 5;
    static constexpr float kStagePitch = 15;
    static inline const Engine::Vector3 kCameraLocalPosition{0, 12, 0};
        static inline const Engine::Vector3 kRunnerCameraPosition{0, 5, -9};
    static constexpr float kRunSpeed = 2;     // the player's run under the move plugin, units per second
    static constexpr float kRunLength = 6;
    // The buttons, in screen order.
    static constexpr const char* kPluginButtons[] = {"Battle", "Clear", "Normal", "Parallel", "Target",
                                                     "Goal",   "Move",  "Zoom",   "Sorvey"};

    void Build();
    Game::Controllers::CameraPlugin::CameraController* Rig() const { return rig.Get(); }
    int Stage() const { return stage; }
    Engine::Text* Label() const { return label.Get(); }
    // The screen centre of a button by its label.
    static Engine::Vector2 ButtonCentre(const std::string& label);

    void OnPlugin(const std::string& shortName);
    void OnStage(int delta);

protected:
    void Update() override;

private:
    static bool IsRunnerPlugin(const std::string& shortName);
    void ResetCamera(bool runner);
    void PlaceBoxes();
    static Engine::Vector3 StagePosition(int index) { return {kStagePitch * static_cast<float>(index), 0, 0}; }

    Engine::Ref<Game::Controllers::CameraPlugin::CameraController> rig;
    Engine::Ref<Engine::Text> label;
    Engine::Ref<Engine::Transform> playerBox;
    Engine::Ref<Engine::Transform> targetBox;
    Engine::Ref<Engine::Transform> rigBase;   // the root's parent: the origin, or the stage under a runner's plugin
    int stage = 0;
    bool runner = false;
    float progress = 0;   // the player's run under the move plugin
    bool zoomedIn = false;
};

}  // namespace Client::Scenes

#endif  // KANAGRID_DEBUG
