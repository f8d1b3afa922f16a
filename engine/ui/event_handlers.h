#pragma once
// Event handler interfaces. A component that derives from one receives that
// event when the event system sends it to its object (enabled and active
// components only; every such component of the object receives it).
//
// Pointer events go to the object under the pointer or the nearest parent
// with a handler: enter and exit go to every object from the hovered one up
// to (not including) the parent shared with the previous one. A click needs
// the press and the release on the same handler; a drag starts after the
// pointer moved the drag threshold away from the press position and goes to
// the press's drag handler; drop goes to the handler under the pointer at
// the release, before end-drag. Select, deselect and update-selected go to
// the selected object.

#include "engine/math/vector.h"

namespace Engine {

class BaseEventData;
class PointerEventData;

class PointerEnterHandler {
public:
    virtual ~PointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};

class PointerExitHandler {
public:
    virtual ~PointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& eventData) = 0;
};

class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

// Sent at the press to the drag handler, before any drag begins.
class InitializePotentialDragHandler {
public:
    virtual ~InitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};

class BeginDragHandler {
public:
    virtual ~BeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};

// Receiving drags is what makes an object a drag target.
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnDrag(PointerEventData& eventData) = 0;
};

class EndDragHandler {
public:
    virtual ~EndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

class DropHandler {
public:
    virtual ~DropHandler() = default;
    virtual void OnDrop(PointerEventData& eventData) = 0;
};

class ScrollHandler {
public:
    virtual ~ScrollHandler() = default;
    virtual void OnScroll(PointerEventData& eventData) = 0;
};

class SelectHandler {
public:
    virtual ~SelectHandler() = default;
    virtual void OnSelect(BaseEventData& eventData) = 0;
};

class DeselectHandler {
public:
    virtual ~DeselectHandler() = default;
    virtual void OnDeselect(BaseEventData& eventData) = 0;
};

// Sent to the selected object once a frame, before the pointer events.
class UpdateSelectedHandler {
public:
    virtual ~UpdateSelectedHandler() = default;
    virtual void OnUpdateSelected(BaseEventData& eventData) = 0;
};

// ---- Raycast filters ----------------------------------------------------------
// A component on a graphic's object or above it that can refuse hits (a
// dragged item lets the pointer through to what lies below).
class RaycastFilter {
public:
    virtual ~RaycastFilter() = default;
    virtual bool IsRaycastLocationValid(Vector2 screenPoint) const = 0;
};

}  // namespace Engine
