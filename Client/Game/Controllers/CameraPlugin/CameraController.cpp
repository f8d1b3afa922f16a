/*
 * Owns the camera plugins, forwards the frame update to the current one and adds two effects of
 * its own, a root shake and a vertical shift. AddPlugin registers a plugin by class name and
 * ChangePlugin makes it current. The camera, root, target and player references are handed on at
 * those two moments, so they need to be set beforehand.
 */
#include "Client/Game/Controllers/CameraPlugin/CameraController.h"

#include "engine/tween/transform_tweens.h"

namespace Client::Game::Controllers::CameraPlugin {

CameraPlugin* CameraController::AddPlugin(std::unique_ptr<CameraPlugin> plugin) {
    if (!plugin) {
        Engine::Log::Warning("CameraController: AddPlugin without a plugin");
        return nullptr;
    }
    CameraPlugin* p = plugins.emplace_back(std::move(plugin)).get();
    p->SetCameraRoot(cameraRoot.Get());
    // The listeners and pluginDict hold the raw pointer. It stays valid when the plugins vector
    // grows, because only the unique_ptrs move, not the plugins themselves.
    onUpdateParamater.AddListener([p](CameraController* c) { p->OnUpdateParamater(c); });
    onUpdateVectorParamater.AddListener([p](Engine::Vector3 v) { p->OnUpdateVectorParamater(v); });
    onUpdateFloatParamater.AddListener([p](float f) { p->OnUpdateFloatParamater(f); });
    pluginDict[std::string(p->ClassName())] = p;
    p->SetPlayer(player.Get());
    return p;
}

CameraPlugin* CameraController::ChangePlugin(const std::string& pluginName, bool force) {
    const auto it = pluginDict.find(pluginName);
    if (it == pluginDict.end()) {
        Engine::Log::Warning("CameraController: no plugin named " + pluginName);
        return nullptr;
    }
    CameraPlugin* plugin = it->second;
    // With force, the current plugin is restarted: it gets OnDestroy and then OnInitialize again.
    if (!force && plugin == currentPlugin) return plugin;
    if (currentPlugin) currentPlugin->OnDestroy();
    currentPlugin = plugin;
    // The target goes in before OnInitialize because a plugin may read it there, as
    // ClearCameraPlugin does. An unset target or player leaves the plugin with the one it already
    // had.
    if (target) plugin->SetTarget(target.Get());
    if (player) plugin->SetPlayer(player.Get());
    plugin->OnInitialize(camera.Get());
    return plugin;
}

std::string CameraController::GetCurrentPluginName() const {
    return currentPlugin ? std::string(currentPlugin->ClassName()) : std::string();
}

void CameraController::OnUpdate() {
    if (currentPlugin) currentPlugin->OnUpdate();
}

Engine::Vector3 CameraController::GetCameraPosition() const {
    return camera ? camera->GetTransform()->LocalPosition() : Engine::Vector3::Zero();
}

void CameraController::OnShake() {
    // A shake whose root was destroyed ends without its callback: it no longer runs.
    if (shaking && shake.IsActive()) return;
    if (!cameraRoot) {
        Engine::Log::Warning("CameraController: OnShake without a camera root");
        return;
    }
    shaking = true;
    Engine::Ref<CameraController> self(this);
    // The callback holds a Ref and checks it, since the controller may be gone when the shake
    // completes.
    shake = Engine::Tweens::ShakePosition(cameraRoot.Get(), 0.4f, 1.0f, 8, 90, false, true).OnComplete([self] {
        if (self) self->shaking = false;
    });
}

void CameraController::SetCameraPosition() {
    Engine::Transform* cam = camera ? camera->GetTransform() : nullptr;
    if (!cam || !target || !player) {
        Engine::Log::Warning("CameraController: SetCameraPosition needs a camera, a target and a player");
        return;
    }
    // With the player at y 3 and the target at y 1, d is 3: the target ends at 4, one above the
    // player, and the camera rises by the same 3.
    const float d = player->LocalPosition().y - target->LocalPosition().y + 1;
    const Engine::Vector3 up{0, d, 0};
    target->SetLocalPosition(target->LocalPosition() + up);
    cam->SetLocalPosition(cam->LocalPosition() + up);
}

}  // namespace Client::Game::Controllers::CameraPlugin
