#include "Client/Framework/Core/InputWorldQueries.h"

namespace Client::Framework::Core {

Engine::Camera* InputWorldQueries::MainCamera() { return nullptr; }

std::optional<Engine::Vector3> InputWorldQueries::ScreenToWorldPoint(Engine::Camera*, Engine::Vector2) { return std::nullopt; }

Engine::GameObject* InputWorldQueries::Raycast3D(Engine::Camera*, Engine::Vector2) { return nullptr; }

bool InputWorldQueries::OverlapPoint2D(Engine::Vector2) { return false; }

Engine::GameObject* InputWorldQueries::Raycast2D(Engine::Vector2, Engine::Vector2) { return nullptr; }

bool InputWorldQueries::HasEventSystem() { return false; }

bool InputWorldQueries::PointerOverUI() { return false; }

bool InputWorldQueries::UIHitAt(Engine::Vector2) { return false; }

}  // namespace Client::Framework::Core
