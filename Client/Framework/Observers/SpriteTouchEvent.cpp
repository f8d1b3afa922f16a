/*
 * Turns the first touch into a callback when it lands on this object's collider. Start fills in
 * whatever the scene left unset, and Update then filters step by step, leaving early at the first
 * test that fails.
 */
#include "Client/Framework/Observers/SpriteTouchEvent.h"

#include "Client/Framework/Core/InputManager.h"
#include "engine/physics/physics.h"

namespace Client::Framework::Observers {

using Core::InputManager;

void SpriteTouchEvent::Start() {
    if (!spriteCamera) spriteCamera = Engine::Camera::Main();
    if (!collision) collision = GetComponent<Engine::Collider2D>();
}

void SpriteTouchEvent::Update() {
    Engine::Camera* camera = spriteCamera.Get();
    Engine::Collider2D* target = collision.Get();
    if (!camera || !target) return;
    InputManager* input = InputManager::Instance();
    if (input->touchCount() == 0) return;
    const Engine::Vector2 point = input->GetTouchScreenPosition(0, camera);
    if (!Engine::Physics2D::OverlapPoint(point)) return;
    // Overlapping some collider is not enough: the first one hit must be this one, so a sprite
    // covered by another stays quiet.
    if (Engine::Physics2D::Raycast(point, {0, -1}).collider != target) return;
    std::function<void()> call;
    switch (input->phase()) {
        case InputManager::Touch::Began: call = onTouchBegan; break;
        case InputManager::Touch::Moved: call = onTouchMove; break;
        case InputManager::Touch::Ended: call = onTouchEnd; break;
        default: return;
    }
    // Runs a copy, so the callback may replace the stored handler while running.
    if (call) call();
}

}  // namespace Client::Framework::Observers
