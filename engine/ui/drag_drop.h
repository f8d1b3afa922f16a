#pragma once
// Drag and drop of items between cells.
//
// A DragAndDropCell is a slot (with a raycast-target graphic of its own, so
// the pointer finds it); it holds at most one item: the DragAndDropItem
// among its children. Dragging an item lifts it to the top of its root
// canvas and moves it with the pointer, which then sees through it to the
// cell below. On release over a cell:
//   an empty cell     the item moves into it, centred (placed)
//   its own cell, an occupied cell, or no cell
//                     the item goes back where it was: same parent,
//                     sibling index, position, rotation and scale
// Items never swap. A cancelled drag (a cancelled touch, focus loss, the
// event system switched off) goes back too.
//
// Two events serve the whole world: DragStarted when an item is lifted and
// DragEnded after it has been placed or sent back. Both carry the item and
// the cell it came from; DragEnded also the cell under the pointer at the
// drop (occupied or not, its own cell included; null over no cell and for a
// cancelled drag) and whether the item was placed there.

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/ui_event.h"

namespace Engine {

class DragAndDropCell;
class DragAndDropItem;
class Transform;

struct DragAndDropEvent {
    DragAndDropItem* item = nullptr;
    DragAndDropCell* sourceCell = nullptr;
    DragAndDropCell* targetCell = nullptr;  // under the pointer at the drop
    bool placed = false;                    // the item moved into targetCell
    Vector2 screenPosition;
};

class DragAndDropCell : public Component, public DropHandler {
    ENGINE_COMPONENT(DragAndDropCell, "Engine.DragAndDropCell")

public:
    // The item in this cell (the first active one among its children).
    DragAndDropItem* GetItem() const;
    bool IsEmpty() const { return GetItem() == nullptr; }

    void OnDrop(PointerEventData& eventData) override;
};

class DragAndDropItem : public Component,
                        public BeginDragHandler,
                        public DragHandler,
                        public EndDragHandler,
                        public RaycastFilter {
    ENGINE_COMPONENT(DragAndDropItem, "Engine.DragAndDropItem")

public:
    static UIEvent<const DragAndDropEvent&>& DragStarted();
    static UIEvent<const DragAndDropEvent&>& DragEnded();
    // The item being dragged, or null.
    static DragAndDropItem* Dragged();

    bool Draggable() const { return draggable_; }
    void SetDraggable(bool on) { draggable_ = on; }
    bool IsDragging() const { return dragging_; }
    // The cell that holds the item (its nearest parent cell), or null.
    DragAndDropCell* GetCell() const;

    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    bool IsRaycastLocationValid(Vector2 screenPoint) const override;

protected:
    void OnDisable() override;

private:
    friend class DragAndDropCell;
    void Finish(DragAndDropCell* target, Vector2 screenPosition);
    void ReturnHome();

    bool draggable_ = true;
    bool dragging_ = false;
    Ref<DragAndDropCell> dropCell_;   // set by the cell's drop handler during the release
    // Where the item came from.
    Ref<Transform> homeParent_;
    bool homeWasRoot_ = false;
    Ref<DragAndDropCell> homeCell_;
    int homeSibling_ = 0;
    Vector3 homePosition_;
    Quaternion homeRotation_;
    Vector3 homeScale_;
    Vector3 grabOffset_;
};

}  // namespace Engine
