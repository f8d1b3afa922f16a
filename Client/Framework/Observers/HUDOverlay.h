#pragma once
// A screen-space UI element that follows a 3D object: each frame (late, after
// the objects have moved) its world position becomes the main camera's
// screen point of the target's position + offset, moved by rectOffset
// pixels, at z 0. It is meant for a screen-space canvas, where world units
// are screen pixels. Without a target or a main camera, or once either has
// been destroyed, it stays where it is.

#include "Client/Framework/Core/SystemBehaviour.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"

namespace Client::Framework::Observers {

class HUDOverlay : public Core::SystemBehaviour {
    ENGINE_COMPONENT(HUDOverlay, "Client.Framework.Observers.HUDOverlay")

public:
    Engine::Vector3 offset;        // world units, added to the target's position
    Engine::Vector2 rectOffset;    // screen pixels, added to the projected point
    Engine::Ref<Engine::Transform> targetTransform;

    void SetTarget(Engine::Transform* transform) { targetTransform = transform; }
    // The main camera, cached.
    Engine::Camera* camera();
    Engine::RectTransform* rectTransform();

protected:
    void LateUpdate() override;

private:
    Engine::Ref<Engine::Camera> _camera;
    Engine::Ref<Engine::RectTransform> _rectTransform;
};

}  // namespace Client::Framework::Observers
