/*
 * Answers pointer questions from the touch screen or the mouse, chosen by smartPhone_, and follows
 * taps and pinches. The pointer methods read the engine's input at the moment of the call, while
 * the tap and pinch results hold what the last Update() computed. Update() runs two small state
 * machines, which build on the same pointer methods. Hits on objects and UI are passed on to
 * InputWorldQueries.
 */
#include "Client/Framework/Core/InputManager.h"

#include <cmath>

#include "Client/Framework/Core/InputWorldQueries.h"
#include "engine/core/time.h"
#include "engine/input/input.h"

namespace Client::Framework::Core {

namespace {

using Engine::Input;
using Engine::Vector2;

// A raw touch movement of 50 becomes 0.5; TapMoveLimit is compared with these scaled values.
constexpr float kTouchDeltaScale = 0.01f;
constexpr float kMouseDeltaScale = 0.01f * 0.25f;

InputManager::Touch FromEngine(Engine::TouchPhase phase) {
    switch (phase) {
        case Engine::TouchPhase::Began: return InputManager::Touch::Began;
        case Engine::TouchPhase::Moved: return InputManager::Touch::Moved;
        case Engine::TouchPhase::Stationary: return InputManager::Touch::Stationary;
        case Engine::TouchPhase::Ended: return InputManager::Touch::Ended;
        // A canceled touch reads as None, not Ended, so the cancellation itself cannot count as a
        // tap.
        case Engine::TouchPhase::Canceled: break;
    }
    return InputManager::Touch::None;
}

bool MouseButtonActive(int button) {
    // The release has to count as active: otherwise touchCount() would be 0 in that frame and
    // phase() would return None before it could report Ended.
    return Input::GetMouseButtonDown(button) || Input::GetMouseButtonUp(button) || Input::GetMouseButton(button);
}

}  // namespace

int InputManager::touchCount() const {
    if (smartPhone_) return Input::TouchCount();
    for (int button = 0; button < MouseButtonCount; ++button)
        if (MouseButtonActive(button)) return button + 1;
    return 0;
}

InputManager::Touch InputManager::phase() const {
    if (touchCount() == 0) return Touch::None;
    if (smartPhone_) return FromEngine(Input::GetTouch(0).phase);
    for (int button : {MouseClickLeft, MouseClickRight}) {
        // Down and up are tested before held, so a button that is both newly down and held reads
        // as Began, not Moved.
        if (Input::GetMouseButtonDown(button)) return Touch::Began;
        if (Input::GetMouseButtonUp(button)) return Touch::Ended;
        if (Input::GetMouseButton(button)) return Touch::Moved;
    }
    return Touch::None;
}

Vector2 InputManager::GetTouchPosition(int index) const {
    if (touchCount() == 0) return Vector2::Zero();
    // On a phone, index must be below touchCount(); only a count of 0 is handled above.
    return smartPhone_ ? Input::GetTouch(index).position : Input::MousePosition();
}

Vector2 InputManager::GetTouchDeltaPosition(int index) const {
    if (touchCount() == 0) return Vector2::Zero();
    if (smartPhone_) return Input::GetTouch(index).deltaPosition * kTouchDeltaScale;
    return {Input::GetAxis("Mouse X") * kMouseDeltaScale, Input::GetAxis("Mouse Y") * kMouseDeltaScale};
}

Vector2 InputManager::GetTouchScreenPosition(int index, Engine::Camera* camera) const {
    if (!camera) camera = InputWorldQueries::MainCamera();
    if (!camera) return Vector2::Zero();
    const auto world = InputWorldQueries::ScreenToWorldPoint(camera, GetTouchPosition(index));
    return world ? Vector2{world->x, world->y} : Vector2::Zero();
}

bool InputManager::IsUITouch() const {
    if (!InputWorldQueries::HasEventSystem()) return false;
    if (!smartPhone_) return InputWorldQueries::PointerOverUI();
    return Input::TouchCount() > 0 && InputWorldQueries::UIHitAt(Input::GetTouch(0).position);
}

Engine::GameObject* InputManager::GetTouchGameObject(Engine::Camera* camera) const {
    if (touchCount() == 0) return nullptr;
    if (!camera) camera = InputWorldQueries::MainCamera();
    if (!camera) return nullptr;
    return InputWorldQueries::Raycast3D(camera, GetTouchPosition(0));
}

Engine::GameObject* InputManager::GetTouch2DGameObject(Engine::Camera* camera) const {
    if (touchCount() == 0) return nullptr;
    if (!camera) camera = InputWorldQueries::MainCamera();
    // Leave here, because GetTouchScreenPosition answers (0, 0) without a camera and that would be
    // tested as a real world point.
    if (!camera) return nullptr;
    const Vector2 point = GetTouchScreenPosition(0, camera);
    if (!InputWorldQueries::OverlapPoint2D(point)) return nullptr;
    return InputWorldQueries::Raycast2D(point, Vector2{0, -1});
}

void InputManager::Update() {
    TrackTap();
    TrackPinch();
}

void InputManager::TrackTap() {
    // Cleared first, so a tap shows for one frame only.
    tap_ = false;
    if (tapState_ == TapState::None) {
        if (touchCount() == 1 && phase() == Touch::Began) {
            tapState_ = TapState::Press;
            tapPressTime_ = 0;
        }
        // The press frame adds no time: a release three frames later at 0.02 s each measures 0.06
        // s.
        return;
    }
    tapPressTime_ += Engine::Time::DeltaTime();
    switch (phase()) {
        case Touch::Moved:
            // The limit applies to each frame's movement, not to the total. At the default of 0
            // every Moved frame ends the press, even with the mouse held still. A new press then
            // needs another Began.
            if (GetTouchDeltaPosition(0).Magnitude() >= TapMoveLimit) tapState_ = TapState::None;
            break;
        case Touch::Ended:
            tap_ = tapPressTime_ <= TapPressInterval;
            tapState_ = TapState::None;
            break;
        default: break;
    }
}

void InputManager::TrackPinch() {
    // On the desktop the left Shift key with the left button stands in for
    // two fingers, and the pointer's height for their distance.
    bool held;
    float distance = 0;
    if (smartPhone_) {
        held = Input::TouchCount() >= 2;
        if (held) distance = Vector2::Distance(Input::GetTouch(0).position, Input::GetTouch(1).position);
    } else {
        held = Input::GetKey(Engine::KeyCode::LeftShift) && touchCount() == 1;
        distance = Input::MousePosition().y;
    }

    if (pinchState_ == PinchState::None) {
        pinchPhase_ = Pinch::None;
        if (held) {
            // The first frame only records the starting distance, so the next one has something to
            // compare with and no jump is reported.
            pinchDistance_ = distance;
            pinchDeltaDistance_ = 0;
            if (smartPhone_) pinchPhase_ = Pinch::Idle;
            pinchState_ = PinchState::Move;
        }
        return;
    }
    if (!held) {
        pinchDeltaDistance_ = 0;  // the phase keeps its value for this frame
        // On a phone the last finger distance stays readable after the release.
        if (!smartPhone_) pinchDistance_ = 0;
        pinchState_ = PinchState::None;
        return;
    }
    // Spreading from 200 to 230 gives -30, which passes the default 25 and reads as In; closing
    // from 230 to 200 gives 30 and reads as Out.
    pinchDeltaDistance_ = pinchDistance_ - distance;
    pinchDistance_ = distance;
    if (std::fabs(pinchDeltaDistance_) > pinchStartDetection) {
        pinchPhase_ = pinchDeltaDistance_ < 0 ? Pinch::In : Pinch::Out;
    } else {
        pinchPhase_ = Pinch::Idle;
        // With the defaults a change of 12 is Idle but stays readable as 12, while a change of 3
        // becomes 0.
        if (std::fabs(pinchDeltaDistance_) < pinchMoveDetection) pinchDeltaDistance_ = 0;
    }
}

}  // namespace Client::Framework::Core
