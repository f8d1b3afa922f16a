#pragma once
// Touches on a 2D sprite: each frame the touch of InputManager is mapped
// through spriteCamera into the world; when a 2D collider holds that point
// and the first collider a ray from it meets (straight down; a collider
// holding the point comes first, the nearest to the camera of several) is
// `collision`, the touch's phase calls onTouchBegan, onTouchMove or
// onTouchEnd (Stationary and None call nothing).
//
// spriteCamera and collision are taken when the component starts if unset:
// the main camera and the object's own 2D collider. Without a camera, or
// once the camera or the collider has been destroyed, it stays silent.

#include <functional>

#include "Client/Framework/Core/SystemBehaviour.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/camera.h"

namespace Client::Framework::Observers {

class SpriteTouchEvent : public Core::SystemBehaviour {
    ENGINE_COMPONENT(SpriteTouchEvent, "Client.Framework.Observers.SpriteTouchEvent")

public:
    Engine::Ref<Engine::Camera> spriteCamera;
    Engine::Ref<Engine::Collider2D> collision;
    std::function<void()> onTouchBegan = [] {};
    std::function<void()> onTouchMove = [] {};
    std::function<void()> onTouchEnd = [] {};

protected:
    void Start() override;
    void Update() override;
};

}  // namespace Client::Framework::Observers
