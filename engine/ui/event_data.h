#pragma once
// What the event system hands to event handlers: a raycast result, and per
// pointer (the mouse buttons, each touch) its state and the objects it is
// over, pressing and dragging.
//
// Pointer ids: touches use their finger id; the mouse buttons use
// EventSystem::kMouseLeftId, kMouseRightId, kMouseMiddleId. Positions are
// screen pixels with the origin at the bottom left, y up. Object fields are
// weak handles: they test empty once the object is destroyed.

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/math/vector.h"

namespace Engine {

class EventSystem;
class Graphic;

struct RaycastResult {
    Ref<GameObject> gameObject;
    Ref<Graphic> graphic;
    Vector2 screenPosition;
    int sortingOrder = 0;    // of the canvas that draws it
    int depth = 0;           // draw index within that canvas
    bool IsValid() const { return gameObject.Get() != nullptr; }
};

class BaseEventData {
public:
    explicit BaseEventData(EventSystem* system = nullptr) : eventSystem(system) {}
    virtual ~BaseEventData() = default;
    EventSystem* eventSystem;
    // A handler may mark the event used; the event system does not read it.
    bool used = false;
    void Use() { used = true; }
};

enum class InputButton { Left, Right, Middle };

class PointerEventData : public BaseEventData {
public:
    using BaseEventData::BaseEventData;

    int pointerId = 0;
    InputButton button = InputButton::Left;
    Vector2 position;
    Vector2 delta;             // moved since the last frame
    Vector2 pressPosition;
    Vector2 scrollDelta;       // wheel: y > 0 away from the user
    int clickCount = 0;
    float clickTime = 0;       // real time of the last press

    Ref<GameObject> pointerEnter;     // the object hovered (the raycast hit)
    Ref<GameObject> pointerPress;     // the object that took the press (down or click handler)
    Ref<GameObject> rawPointerPress;  // the object hit at the press
    Ref<GameObject> lastPress;
    Ref<GameObject> pointerDrag;      // the drag handler of the press
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    std::vector<Ref<GameObject>> hovered;  // pointerEnter and its parents that got enter

    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;     // a potential-drag handler may clear it

    bool IsPointerMoving() const { return delta.SqrMagnitude() > 0.0f; }
    bool IsScrolling() const { return scrollDelta.SqrMagnitude() > 0.0f; }
};

}  // namespace Engine
