#pragma once
// The event system: turns the frame's input snapshot into UI events.
//
// A component that the scene adds (one per scene, usually on its own
// object). The most recently enabled one is current; only the current one
// handles input, once a frame at the frame's input step, before any Update.
// Deactivating its object stops all UI input (open pointers are cancelled:
// pointer up, end drag and exit, with no click or drop; the selection is
// cleared).
//
// Each frame: update-selected to the selected object; then touches when the
// snapshot has any, else the mouse (left button with hover, then right and
// middle, then the wheel). Per pointer the topmost hit graphic (see
// RaycastAll) gives the object under it; then hover (enter/exit; for the
// mouse before its press, for a touch with its press and its release),
// press (down, potential drag), release (up, then click or drop, then end
// drag) and drag (begin drag past the threshold, drag). A drag whose
// handler is not the pressed object ends the press (pointer up, no click).
// A cancelled touch, or a release after the window lost focus, is a cancel:
// up and end drag without click or drop.
//
// The hit test walks the canvases in reverse draw order: the first graphic
// that is a raycast target, lies under the point (inside its rect, every
// mask and clip above, every raycast filter agreeing) and has no canvas
// group above that stops raycasts.

#include <map>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/event_data.h"

namespace Engine {

namespace Detail {
class UIWorld;
}

class EventSystem : public Component {
    ENGINE_COMPONENT(EventSystem, "Engine.EventSystem")

public:
    static constexpr int kMouseLeftId = -1;
    static constexpr int kMouseRightId = -2;
    static constexpr int kMouseMiddleId = -3;

    // The current event system, or null when none is enabled.
    static EventSystem* Current();

    // ---- Selection ----------------------------------------------------------
    GameObject* CurrentSelectedGameObject() const { return selected_.Get(); }
    // Deselects the old object, then selects the new one (null clears). A
    // change requested from inside a select or deselect handler is refused
    // with a log line.
    void SetSelectedGameObject(GameObject* object);

    // ---- Pointer queries ----------------------------------------------------
    // Whether the pointer (the left mouse button's by default) is over a UI
    // object.
    bool IsPointerOverGameObject(int pointerId = kMouseLeftId) const;
    // Every hit at the screen point, topmost first.
    std::vector<RaycastResult> RaycastAll(Vector2 screenPosition) const;
    // The state of a pointer that the system is tracking, or null.
    const PointerEventData* GetPointer(int pointerId) const;

    float PixelDragThreshold() const { return dragThreshold_; }
    void SetPixelDragThreshold(float pixels) { dragThreshold_ = pixels < 0 ? 0 : pixels; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Detail::UIWorld;
    void Process();
    void ProcessMouse();
    void ProcessTouches();
    PointerEventData& Pointer(int id, bool& created);
    void Hit(PointerEventData& p);
    void ProcessPress(PointerEventData& p, bool pressed, bool released, bool canceled, bool touch);
    void ProcessMove(PointerEventData& p);
    void ProcessDrag(PointerEventData& p);
    void EnterExit(PointerEventData& p, GameObject* target);
    void DeselectIfSelectionChanged(GameObject* over);
    void CancelAll();

    std::map<int, std::unique_ptr<PointerEventData>> pointers_;
    // Pointers cancelled while a handler runs stay alive until the frame's
    // processing has unwound.
    std::vector<std::unique_ptr<PointerEventData>> retired_;
    Ref<GameObject> selected_;
    bool selecting_ = false;
    bool processing_ = false;
    float dragThreshold_ = 10.0f;
};

}  // namespace Engine
