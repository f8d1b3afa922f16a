#pragma once
// The camera rig: a camera under a root transform, and the plugins that move
// them. Plugins are added once and chosen by class name; one is current and
// moves the root or the camera when the scene that carries the rig calls
// OnUpdate, once a frame.
//
//   auto* rig = go->AddComponent<CameraController>();
//   rig->camera = cam; rig->cameraRoot = root; rig->target = t; rig->player = p;
//   rig->AddPlugin<BattleCameraPlugin>();
//   rig->ChangePlugin("BattleCameraPlugin");
//   ... each frame: rig->OnUpdate();
//   rig->onUpdateFloatParamater.Invoke(progress);   // reaches every added plugin
//
// The controller owns every plugin added. A second plugin of one class
// replaces the first in pluginDict, but the first lives on: the parameter
// callbacks, lists of functions in the order of adding, still reach it.
// Without a current plugin OnUpdate does nothing and the current name is "".

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "Client/Framework/Core/SystemBehaviour.h"
#include "Client/Game/Controllers/CameraPlugin/CameraPlugin.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui_event.h"

namespace Client::Game::Controllers::CameraPlugin {

class CameraController : public Framework::Core::SystemBehaviour {
    ENGINE_COMPONENT(CameraController, "Client.Game.Controllers.CameraPlugin.CameraController")

public:
    Engine::Ref<Engine::Camera> camera;        // the camera the plugins drive
    Engine::Ref<Engine::Transform> cameraRoot; // the camera's root (the plugins move it)
    // Each added plugin's OnUpdate...Paramater is appended; invoking one hands
    // the value to every added plugin, current or not, in the order of adding.
    Engine::UIEvent<float> onUpdateFloatParamater;
    Engine::UIEvent<Engine::Vector3> onUpdateVectorParamater;
    Engine::UIEvent<CameraController*> onUpdateParamater;
    Engine::Ref<Engine::Transform> target;     // what the plugins look at or follow
    Engine::Ref<Engine::Transform> player;
    std::unordered_map<std::string, CameraPlugin*> pluginDict;   // by class name
    CameraPlugin* currentPlugin = nullptr;
    bool shaking = false;

    // Takes the plugin: SetCameraRoot(cameraRoot), the three callbacks, the
    // dictionary entry, SetPlayer(player). Answers it (null for null, logged).
    CameraPlugin* AddPlugin(std::unique_ptr<CameraPlugin> plugin);
    template <class T>
    T* AddPlugin() {
        return static_cast<T*>(AddPlugin(std::make_unique<T>()));
    }
    // Makes the named plugin current: OnDestroy of the one before, SetTarget
    // and SetPlayer when those are set, OnInitialize(camera). The current
    // plugin is answered unchanged without force; an unknown name answers
    // null (logged) and changes nothing.
    CameraPlugin* ChangePlugin(const std::string& pluginName, bool force = false);
    std::string GetCurrentPluginName() const;
    void OnUpdate();
    // The camera's local position; zero without a camera.
    Engine::Vector3 GetCameraPosition() const;
    // A 0.4 s position shake of the root (strength 1, vibrato 8, randomness
    // 90, fading out); ignored while one runs.
    void OnShake();
    // d = player's local y - target's local y + 1: the target and the camera
    // go up by d (the target one unit above the player's height).
    void SetCameraPosition();

private:
    std::vector<std::unique_ptr<CameraPlugin>> plugins;
    Engine::Tween shake;
};

}  // namespace Client::Game::Controllers::CameraPlugin
