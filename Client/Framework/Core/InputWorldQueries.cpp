/*
 * Thin static wrappers that keep the camera, physics and event system calls in one place for
 * InputManager. They hold no state and look up the current camera or event system on every call.
 * Missing cameras and event systems are checked here, so a caller need not test for them first.
 */
#include "Client/Framework/Core/InputWorldQueries.h"

#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/ui/event_system.h"

namespace Client::Framework::Core {

Engine::Camera* InputWorldQueries::MainCamera() { return Engine::Camera::Main(); }

std::optional<Engine::Vector3> InputWorldQueries::ScreenToWorldPoint(Engine::Camera* camera, Engine::Vector2 screenPoint) {
    if (!camera) return std::nullopt;
    // The z of 0 is the depth passed to the camera; callers use only x and y of the result.
    return camera->ScreenToWorldPoint(Engine::Vector3{screenPoint.x, screenPoint.y, 0});
}

Engine::GameObject* InputWorldQueries::Raycast3D(Engine::Camera* camera, Engine::Vector2 screenPoint) {
    if (!camera) return nullptr;
    Engine::RaycastHit hit;
    if (!Engine::Physics::Raycast(camera->ScreenPointToRay(Engine::Vector3{screenPoint.x, screenPoint.y, 0}), hit))
        return nullptr;
    return hit.gameObject();
}

bool InputWorldQueries::OverlapPoint2D(Engine::Vector2 worldPoint) {
    // Only whether there is a hit matters here; the object comes from Raycast2D.
    return Engine::Physics2D::OverlapPoint(worldPoint) != nullptr;
}

Engine::GameObject* InputWorldQueries::Raycast2D(Engine::Vector2 origin, Engine::Vector2 direction) {
    return Engine::Physics2D::Raycast(origin, direction).gameObject();
}

bool InputWorldQueries::HasEventSystem() { return Engine::EventSystem::Current() != nullptr; }

bool InputWorldQueries::PointerOverUI() {
    const Engine::EventSystem* system = Engine::EventSystem::Current();
    // Checked again although IsUITouch asks HasEventSystem first, so the method also works when
    // called alone.
    return system && system->IsPointerOverGameObject();
}

bool InputWorldQueries::UIHitAt(Engine::Vector2 screenPoint) {
    const Engine::EventSystem* system = Engine::EventSystem::Current();
    return system && !system->RaycastAll(screenPoint).empty();
}

}  // namespace Client::Framework::Core
