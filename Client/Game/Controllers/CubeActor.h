#pragma once
// One cube of the cube road. The actor's own transform marks the cube's slot
// on the road: local (0, height, road position) under the road's root. The
// child `cubeObject` is the visible cube; its local position is the cube's
// slide offset from the slot.
//
// Start offsets of the visible cube by type, and what the cube does:
//   None, Normal, Goal, Start   none            a plain cube
//   Left                        (-10.5, 0, 0)   slides toward +x, on past the slot
//   Right                       (+10.5, 0, 0)   slides toward -x, on past the slot
//   Down                        (0, -9, 0)      rises into the slot and stops
//   Up                          (0, +9, 0)      drops into the slot and stops
// The slide direction (moveVector) is the negated, normalised start offset.
//
// Its life: a pool copy, Initialize, CubeInit, then CubeIdle (plain and
// settled cubes) or CubeMove (sliding ones); a fall request sends plain and
// settled cubes to CubeFallDelete and sliding Left/Right cubes to
// CubeMoveDelete; both end in a destroy request, after which the owner hands
// the copy back to the pool. Down and Up cubes still sliding ignore a fall
// request until they settle.

#include <string_view>

#include "Client/Framework/Actors/Base3DActor.h"
#include "engine/physics/collider.h"
#include "engine/render/renderer.h"

namespace Client::Game::Controllerss {

// A map cell's value.
enum class CubeType { None = 0, Normal = 1, Left = 2, Right = 3, Down = 4, Up = 5, Goal = 6, Start = 7 };
enum class CubeFadeType { Normal = 0, FadeIn = 1 };

class CubeActor : public Framework::Actors::Base3DActor {
    ENGINE_COMPONENT(CubeActor, "Client.Game.Controllerss.CubeActor")

public:
    enum class State { CubeNone = 0, CubeInit = 1, CubeIdle = 2, CubeMove = 3, CubeFallDelete = 4, CubeMoveDelete = 5 };

    static constexpr float AddSpeed = 3.5f;    // slide speed, units per second
    static constexpr float FallSpeed = 0.5f;   // fall acceleration, per second
    static constexpr float OffsetX = 10.5f;
    static constexpr float OffsetY = 9;

    // The member's name ("CubeIdle"), the key of its state object; "" for a
    // number that names no member.
    static std::string_view StateName(State s);
    // The visible cube's start offset for a type (zero for a number that
    // names no type).
    static Engine::Vector3 StartOffset(CubeType type);

    Engine::Ref<Engine::GameObject> cubeObject;    // the visible child cube (template)
    Engine::Ref<Engine::BoxCollider> boxCollider;  // not used by the road
    CubeType type = CubeType::None;
    CubeFadeType fadeType = CubeFadeType::Normal;
    State beforeState = State::CubeNone;
    State currentState = State::CubeNone;
    State requestState = State::CubeNone;
    float fallSpeed = 0;                           // units per frame
    float alpha = 1;                               // of the cube's material, 0..1
    float startIndex = 0;                          // the road position it was made for
    Engine::Vector3 objectOffsetPosition;          // the visible cube's offset from the slot
    Engine::Vector3 colliderPosition;              // (0, height, road position); recorded only
    Engine::Vector3 moveVector;                    // unit slide direction; zero for cubes that stay
    bool fallRequest = false;                      // its row must go

    using Base3DActor::Initialize;
    // Base3DActor::Initialize(parent), _Setup, the visible cube at its
    // offset, material alpha 1, the fields reset, then CubeInit.
    void Initialize(Engine::Transform* parent, int x, int y, int type, CubeFadeType fadeType);
    // The slot at (0, y, x), the offset and direction of `type`.
    void _Setup(int x, int y, int type);
    // The visible cube's local position (objectOffsetPosition unchanged).
    void SetPosition(Engine::Vector3 v);
    // objectOffsetPosition += v, and the visible cube moves there.
    void AddPosition(Engine::Vector3 v);
    // The slot's local position plus the visible cube's local position. (The
    // virtual GetPosition answers the slot's world position.)
    Engine::Vector3 GetCubePosition();
    // The cube material becomes white with alpha a (the field is not changed).
    void SetAlpha(float a);
    // Records beforeState/currentState, clears a request for s, and changes
    // through the scene's FSMManager; a state not registered is logged and
    // changes nothing.
    void ChangeState(State s);
    void RequestState(State s) { requestState = s; }
    void ExecFall() { fallRequest = true; }
    void Destory() {}   // the owner returns the copy to the pool

    bool IsSliding() const { return type == CubeType::Left || type == CubeType::Right; }
    Engine::MeshRenderer* CubeMesh();   // the visible cube's renderer (cached)

private:
    Engine::Ref<Engine::MeshRenderer> _cubeMesh;
};

}  // namespace Client::Game::Controllerss
