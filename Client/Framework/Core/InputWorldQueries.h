#pragma once
// What the pointer meets in the world, as InputManager asks for it: the main
// camera, screen-to-world points, the first 3D collider on a camera's ray,
// the 2D colliders at a world point and along a 2D ray, and the UI's hit
// tests through the current event system.
//
// Screen points are pixels with the origin at the bottom left. Each query
// answers "nothing" (null, false, no point) when what it needs is missing: no
// camera, no collider there, no event system.

#include <optional>

#include "engine/math/vector.h"

namespace Engine {
class Camera;
class GameObject;
}  // namespace Engine

namespace Client::Framework::Core {

class InputWorldQueries {
public:
    // Camera::Main(): the first active camera tagged "MainCamera".
    static Engine::Camera* MainCamera();
    // The camera's world point under the screen point, on its near side
    // (z 0 in front of it; for an orthographic camera x and y are the view's).
    static std::optional<Engine::Vector3> ScreenToWorldPoint(Engine::Camera* camera, Engine::Vector2 screenPoint);
    // The object of the first 3D collider on the camera's ray through the point.
    static Engine::GameObject* Raycast3D(Engine::Camera* camera, Engine::Vector2 screenPoint);
    // Whether any 2D collider contains the world point.
    static bool OverlapPoint2D(Engine::Vector2 worldPoint);
    // The object of the first 2D collider on the ray from origin along direction.
    static Engine::GameObject* Raycast2D(Engine::Vector2 origin, Engine::Vector2 direction);

    // ---- UI -----------------------------------------------------------------
    static bool HasEventSystem();
    static bool PointerOverUI();                                 // the mouse pointer
    static bool UIHitAt(Engine::Vector2 screenPoint);            // a hit test at a touch
};

}  // namespace Client::Framework::Core
