/*
 * Moves, fades and removes the road's cubes frame by frame. The state objects are shared, so
 * alpha, fall speed, offset and requests live on the cube itself. CubeInit passes a cube straight
 * on to sliding or resting; a later fall request sends it to one of the two deleting states, which
 * end by asking for its destruction.
 */
#include "Client/Game/Controllers/State/CubeStates.h"

#include <algorithm>

#include "Client/Game/Controllers/CubeActor.h"
#include "engine/core/time.h"

namespace Client::Game::Controllers::State {

using Controllerss::CubeActor;
using Controllerss::CubeFadeType;
using Controllerss::CubeType;
using Framework::Actors::Base3DActor;
using CubeState = CubeActor::State;

namespace {

// Null for a null actor or one of another kind, which the shared registry allows, so callers test
// the result before using it.
CubeActor* Cube(Base3DActor* self) { return dynamic_cast<CubeActor*>(self); }

void SetAlpha(CubeActor& cube, float alpha) {
    cube.alpha = alpha;
    cube.SetAlpha(alpha);
}

}  // namespace

void CubeInit::OnStart(Base3DActor* self) {
    BaseFSM::OnStart(self);
    CubeActor* cube = Cube(self);
    if (!cube) return;
    // The next state's OnStart runs inside these calls, so no step that expects the cube to be
    // still in CubeInit may follow them.
    switch (cube->type) {
        case CubeType::Left:
        case CubeType::Right:
        case CubeType::Down:
        case CubeType::Up: cube->ChangeState(CubeState::CubeMove); break;
        default: cube->ChangeState(CubeState::CubeIdle); break;
    }
}

void CubeIdle::OnStart(Base3DActor* self) {
    BaseFSM::OnStart(self);
    CubeActor* cube = Cube(self);
    if (cube && cube->fadeType == CubeFadeType::FadeIn) SetAlpha(*cube, 0);
}

void CubeIdle::OnUpdate(Base3DActor* self) {
    CubeActor* cube = Cube(self);
    if (!cube) return;
    if (cube->fallRequest && !cube->IsSliding()) cube->ChangeState(CubeState::CubeFallDelete);
    if (cube->fadeType == CubeFadeType::FadeIn && cube->alpha < 1)
        SetAlpha(*cube, std::min(cube->alpha + Engine::Time::DeltaTime(), 1.0f));
}

void CubeMove::OnStart(Base3DActor* self) {
    BaseFSM::OnStart(self);
    CubeActor* cube = Cube(self);
    if (!cube) return;
    SetAlpha(*cube, 0);
    // Without this a cube set to FadeIn would be put back to alpha 0 by CubeIdle::OnStart on
    // arrival.
    cube->fadeType = CubeFadeType::Normal;
}

void CubeMove::OnUpdate(Base3DActor* self) {
    CubeActor* cube = Cube(self);
    if (!cube) return;
    const float dt = Engine::Time::DeltaTime();
    const Engine::Vector3 step = cube->moveVector * (CubeActor::AddSpeed * dt);
    if (cube->type == CubeType::Down || cube->type == CubeType::Up) {
        // Comparing squares gives the same order without a root. With a 0.02 s frame and a
        // moveVector of length 1 the step is 0.07, so an offset of 0.05 snaps to the slot instead
        // of sliding past it.
        if (cube->objectOffsetPosition.SqrMagnitude() < step.SqrMagnitude()) {
            cube->objectOffsetPosition = Engine::Vector3::Zero();
            cube->SetPosition(Engine::Vector3::Zero());
            cube->ChangeState(CubeState::CubeIdle);
            return;
        }
    }
    cube->AddPosition(step);
    if (cube->alpha < 1) SetAlpha(*cube, std::min(cube->alpha + dt / 1.5f, 1.0f));
    if (cube->IsSliding() && cube->fallRequest) cube->ChangeState(CubeState::CubeMoveDelete);
}

void CubeFallDelete::OnUpdate(Base3DActor* self) {
    CubeActor* cube = Cube(self);
    Engine::Transform* slot = cube ? cube->cachedTransform() : nullptr;
    if (!slot) return;
    const float dt = Engine::Time::DeltaTime();
    // The sum is a distance per frame: with 0.02 s frames it grows by 0.01, so from 0 the first
    // drops are 0.01, 0.02 and 0.03.
    cube->fallSpeed += CubeActor::FallSpeed * dt;
    Engine::Vector3 p = slot->LocalPosition();
    const float before = p.y;
    p.y -= cube->fallSpeed;
    slot->SetLocalPosition(p);
    if (before <= -5) cube->SelfDestroyRequest(true);
    if (cube->alpha > 0) SetAlpha(*cube, std::max(cube->alpha - dt, 0.0f));
}

void CubeMoveDelete::OnStart(Base3DActor* self) {
    BaseFSM::OnStart(self);
    if (CubeActor* cube = Cube(self)) cube->alpha = 1;
}

void CubeMoveDelete::OnUpdate(Base3DActor* self) {
    CubeActor* cube = Cube(self);
    if (!cube) return;
    const float dt = Engine::Time::DeltaTime();
    cube->AddPosition(cube->moveVector * (CubeActor::AddSpeed * dt));
    // From 1 this takes 2 s to reach 0. The field is clamped before the material receives it, so a
    // negative alpha is not passed on.
    cube->alpha -= 0.5f * dt;
    if (cube->alpha <= 0) {
        cube->alpha = 0;
        cube->SelfDestroyRequest(true);
    }
    cube->SetAlpha(cube->alpha);
}

}  // namespace Client::Game::Controllers::State
