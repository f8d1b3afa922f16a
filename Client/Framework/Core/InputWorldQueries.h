#pragma once
// What the pointer meets in the world: the main camera, screen-to-world
// points, 3D and 2D ray casts and the UI's hit tests, as InputManager asks
// for them.
//
// The engine has no cameras, colliders or UI event system yet, so every query
// answers "nothing": no main camera, no world point, no hit, no event system.
// This file is the one place to connect them once they exist.

#include <optional>

#include "engine/math/vector.h"

namespace Engine {
class Camera;
class GameObject;
}  // namespace Engine

namespace Client::Framework::Core {

class InputWorldQueries {
public:
    static Engine::Camera* MainCamera();
    // The world point under a screen point (pixels, bottom-left origin).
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
