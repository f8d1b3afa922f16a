#pragma once
// One view of the pointer: on a phone the touch screen, elsewhere the mouse
// standing in for touches. Answers how many pointers are down, the phase,
// position and movement of the first one and what it points at, and tracks
// taps and two-finger pinches once a frame.
//
// Mouse stand-in: touchCount is 1, 2 or 3 for the first of the left, right
// and middle buttons that is down, went down or went up this frame; the
// phase follows the left button, else the right (Began, Ended, Moved while
// held; never Stationary); the middle button gives None. The left Shift key
// held with the left button stands in for a pinch, the pointer's height for
// the distance between the fingers.
//
// Every answer is neutral when no pointer is down: count 0, phase None,
// positions (0, 0), no object. Without a main camera the world queries give
// (0, 0) and null.

#include "Client/Framework/Core/Singletons.h"
#include "engine/math/vector.h"

namespace Engine {
class Camera;
}

namespace Client::Framework::Core {

class InputManager : public GameSingleton<InputManager> {
    ENGINE_COMPONENT(InputManager, "Client.Framework.Core.InputManager")

public:
    static constexpr int MouseClickLeft = 0;
    static constexpr int MouseClickRight = 1;
    static constexpr int MouseClickMiddle = 2;
    static constexpr int MouseButtonCount = 3;

    enum class Touch { None = 0, Began = 1, Moved = 2, Stationary = 3, Ended = 4 };
    enum class TapState { None = 0, Press = 1 };
    enum class Pinch { None = 0, In = 1, Out = 2, Idle = 3 };
    enum class PinchState { None = 0, Move = 1 };

    // ---- Tuning -------------------------------------------------------------
    float TapMoveLimit = 0;      // movement per frame (deltaPosition units) that ends a tap
    float TapPressInterval = 0;  // longest press, in seconds, that is still a tap
    float pinchStartDetection = 25;  // pixels per frame for In or Out
    float pinchMoveDetection = 5;    // below this a frame's change counts as 0

    // ---- Platform -----------------------------------------------------------
    // True on a phone build; tests and touch-screen builds may switch it.
    bool isSmartPhone() const { return smartPhone_; }
    void SetSmartPhone(bool phone) { smartPhone_ = phone; }

    // ---- The pointer --------------------------------------------------------
    int touchCount() const;
    Touch phase() const;
    Engine::Vector2 position() const { return GetTouchPosition(0); }
    // The touch's position in pixels; on the desktop the mouse whatever the index.
    Engine::Vector2 GetTouchPosition(int index) const;
    Engine::Vector2 deltaPosition() const { return GetTouchDeltaPosition(0); }
    // A touch's movement since the last frame x 0.01; on the desktop the
    // mouse movement x 0.01 x 0.25.
    Engine::Vector2 GetTouchDeltaPosition(int index) const;
    // The touch's world point (x, y) through camera, or the main camera.
    Engine::Vector2 GetTouchScreenPosition(int index, Engine::Camera* camera = nullptr) const;

    // ---- What the pointer is over -------------------------------------------
    bool IsUITouch() const;
    // The object of the first 3D collider on the camera's ray through the
    // first touch; null when none is hit.
    Engine::GameObject* GetTouchGameObject(Engine::Camera* camera = nullptr) const;
    // The object of the first 2D collider below the touch's world point, when
    // a 2D collider contains that point; null otherwise.
    Engine::GameObject* GetTouch2DGameObject(Engine::Camera* camera = nullptr) const;

    // ---- Tracking results (updated once a frame) ----------------------------
    bool tap() const { return tap_; }                // a tap ended this frame
    Pinch pinchPhase() const { return pinchPhase_; }
    float pinchDeltaDistance() const { return pinchDeltaDistance_; }  // previous minus current distance
    float pinchDistance() const { return pinchDistance_; }
    TapState tapState() const { return tapState_; }
    float tapPressTime() const { return tapPressTime_; }
    PinchState pinchState() const { return pinchState_; }

protected:
    void Update() override;

private:
    void TrackTap();
    void TrackPinch();

#if defined(__ANDROID__)
    bool smartPhone_ = true;
#else
    bool smartPhone_ = false;
#endif
    bool tap_ = false;
    TapState tapState_ = TapState::None;
    float tapPressTime_ = 0;
    Pinch pinchPhase_ = Pinch::None;
    float pinchDeltaDistance_ = 0;
    float pinchDistance_ = 0;
    PinchState pinchState_ = PinchState::None;
};

}  // namespace Client::Framework::Core
