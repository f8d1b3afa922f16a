/*
 * Places one road cube and keeps its visible child's slide offset apart from its slot. Initialize
 * derives slot, offset and direction from the map cell and then enters CubeInit; from there
 * AddPosition moves the visible cube while the slot stays put. State changes go through the
 * FSMManager, which is given a callback that updates the recorded states.
 */
#include "Client/Game/Controllers/CubeActor.h"

#include <fmt/format.h>

#include "Client/Game/Controllers/State/FSMManager.h"

namespace Client::Game::Controllerss {

std::string_view CubeActor::StateName(State s) {
    switch (s) {
        case State::CubeNone: return "CubeNone";
        case State::CubeInit: return "CubeInit";
        case State::CubeIdle: return "CubeIdle";
        case State::CubeMove: return "CubeMove";
        case State::CubeFallDelete: return "CubeFallDelete";
        case State::CubeMoveDelete: return "CubeMoveDelete";
    }
    return "";
}

Engine::Vector3 CubeActor::StartOffset(CubeType type) {
    switch (type) {
        case CubeType::Left: return {-OffsetX, 0, 0};
        case CubeType::Right: return {OffsetX, 0, 0};
        case CubeType::Down: return {0, -OffsetY, 0};
        case CubeType::Up: return {0, OffsetY, 0};
        default: return Engine::Vector3::Zero();
    }
}

void CubeActor::Initialize(Engine::Transform* parent, int x, int y, int cubeType, CubeFadeType fade) {
    Base3DActor::Initialize(parent);
    _Setup(x, y, cubeType);
    // _Setup has to run before this, because it fills objectOffsetPosition for the new type;
    // otherwise a pooled copy would start at its last offset.
    SetPosition(objectOffsetPosition);
    SetAlpha(1);
    type = static_cast<CubeType>(cubeType);
    fallSpeed = 0;
    alpha = 1;
    fallRequest = false;
    fadeType = fade;
    ChangeState(State::CubeInit);
}

void CubeActor::_Setup(int x, int y, int cubeType) {
    startIndex = static_cast<float>(x);
    // The road runs along z and height along y: x = 12, y = 3 gives the slot (0, 3, 12).
    colliderPosition = {0, static_cast<float>(y), static_cast<float>(x)};
    if (Engine::Transform* t = cachedTransform()) t->SetLocalPosition(colliderPosition);
    objectOffsetPosition = StartOffset(static_cast<CubeType>(cubeType));
    // A zero offset has no direction, so it is handled apart. Left starts at (-10.5, 0, 0), which
    // gives (1, 0, 0), pointing back to the slot.
    moveVector = objectOffsetPosition.SqrMagnitude() == 0 ? Engine::Vector3::Zero() : -objectOffsetPosition.Normalized();
}

void CubeActor::SetPosition(Engine::Vector3 v) {
    if (Engine::GameObject* cube = cubeObject.Get()) cube->GetTransform()->SetLocalPosition(v);
}

void CubeActor::AddPosition(Engine::Vector3 v) {
    objectOffsetPosition += v;
    SetPosition(objectOffsetPosition);
}

Engine::Vector3 CubeActor::GetCubePosition() {
    Engine::Vector3 p = cachedTransform() ? cachedTransform()->LocalPosition() : Engine::Vector3::Zero();
    if (Engine::GameObject* cube = cubeObject.Get()) p += cube->GetTransform()->LocalPosition();
    return p;
}

Engine::MeshRenderer* CubeActor::CubeMesh() {
    // Looked up on first use and again whenever the cached handle no longer resolves.
    if (!_cubeMesh && cubeObject) _cubeMesh = cubeObject->GetComponent<Engine::MeshRenderer>();
    return _cubeMesh.Get();
}

void CubeActor::SetAlpha(float a) {
    if (Engine::MeshRenderer* mesh = CubeMesh()) mesh->GetMaterial()->SetColor({1, 1, 1, a});
}

void CubeActor::ChangeState(State s) {
    // The fields are written in the callback, so they change only if the manager runs it.
    Controllers::State::FSMManager::Instance()->ChangeState(this, StateName(s), [this, s] {
        beforeState = currentState;
        currentState = s;
        // The request is consumed by the change it asked for.
        if (requestState != State::CubeNone && requestState == s) requestState = State::CubeNone;
    });
}

}  // namespace Client::Game::Controllerss
