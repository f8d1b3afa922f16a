/*
 * Carries an item from cell to cell with the pointer. OnBeginDrag records the item's home and
 * lifts it to its root canvas, OnDrag moves it, and a cell's OnDrop only notes itself in the
 * item's dropCell_. OnEndDrag hands that cell to Finish, so OnDrop has to come first; Finish then
 * places the item or calls ReturnHome and reports the outcome. The two events and the dragged item
 * live in one world service shared by all items.
 */
#include "engine/ui/drag_drop.h"

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_data.h"
#include "engine/ui/rect_transform.h"

namespace Engine {

namespace {

struct DragAndDropEvents : WorldService {
    UIEvent<const DragAndDropEvent&> started;
    UIEvent<const DragAndDropEvent&> ended;
    Ref<DragAndDropItem> dragged;
};

DragAndDropEvents& Events() { return World::Get().Service<DragAndDropEvents>(); }

Canvas* RootCanvasAbove(GameObject* object) {
    // The search starts at the object itself, so an item that carries a canvas may find its own.
    for (GameObject* o = object; o; o = o->Parent())
        if (Canvas* c = o->GetComponent<Canvas>(); c && c->Enabled()) return c->RootCanvas();
    return nullptr;
}

}  // namespace

// ---- Cells -------------------------------------------------------------------------

DragAndDropItem* DragAndDropCell::GetItem() const {
    for (DragAndDropItem* item : GetGameObject()->GetComponentsInChildren<DragAndDropItem>())
        if (item->GetGameObject() != GetGameObject() && item->GetCell() == this) return item;
    return nullptr;
}

void DragAndDropCell::OnDrop(PointerEventData& eventData) {
    GameObject* dragged = eventData.pointerDrag.Get();
    // Objects without an item, and items not being dragged, leave no trace here.
    if (auto* item = dragged ? dragged->GetComponent<DragAndDropItem>() : nullptr; item && item->dragging_)
        item->dropCell_ = this;
}

// ---- Items -------------------------------------------------------------------------

UIEvent<const DragAndDropEvent&>& DragAndDropItem::DragStarted() { return Events().started; }
UIEvent<const DragAndDropEvent&>& DragAndDropItem::DragEnded() { return Events().ended; }
DragAndDropItem* DragAndDropItem::Dragged() { return Events().dragged.Get(); }

DragAndDropCell* DragAndDropItem::GetCell() const {
    for (GameObject* o = GetGameObject()->Parent(); o; o = o->Parent())
        if (auto* cell = o->GetComponent<DragAndDropCell>()) return cell;
    return nullptr;
}

// While dragged, the item lets raycasts through, or it would hide the cell under the pointer.
bool DragAndDropItem::IsRaycastLocationValid(Vector2) const { return !dragging_; }

void DragAndDropItem::OnBeginDrag(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left || !draggable_ || dragging_ || !IsActiveAndEnabled()) return;
    Transform* t = GetTransform();
    homeParent_ = t->Parent();
    homeWasRoot_ = t->Parent() == nullptr;
    // Taken before the lift below, because GetCell looks through the parents and the lift changes
    // them.
    homeCell_ = GetCell();
    homeSibling_ = t->GetSiblingIndex();
    homePosition_ = t->LocalPosition();
    homeRotation_ = t->LocalRotation();
    homeScale_ = t->LocalScale();
    // The point grabbed at the press stays under the pointer.
    const Vector3 world = t->Position();
    // An item at (100, 50) pressed at (90, 45) keeps the offset (10, 5), so with the pointer at
    // (200, 100) OnDrag puts it at (210, 105).
    grabOffset_ = {world.x - eventData.pressPosition.x, world.y - eventData.pressPosition.y, 0.0f};
    // Lift it above everything else on its canvas.
    if (Canvas* canvas = RootCanvasAbove(GetGameObject()); canvas && canvas->GetGameObject() != GetGameObject()) {
        // The world position is kept, so the item doesn't jump when its parent changes.
        t->SetParent(canvas->GetTransform(), true);
        t->SetAsLastSibling();
    }
    dragging_ = true;
    dropCell_ = nullptr;
    Events().dragged = this;
    DragStarted().Invoke({this, homeCell_.Get(), nullptr, false, eventData.position});
}

void DragAndDropItem::OnDrag(PointerEventData& eventData) {
    if (!dragging_) return;
    Transform* t = GetTransform();
    const float z = t->Position().z;
    t->SetPosition({eventData.position.x + grabOffset_.x, eventData.position.y + grabOffset_.y, z});
}

void DragAndDropItem::OnEndDrag(PointerEventData& eventData) {
    if (dragging_) Finish(dropCell_.Get(), eventData.position);
}

void DragAndDropItem::OnDisable() {
    if (!dragging_) return;
    if (GetGameObject()->IsDestroying()) {
        // Nothing left to put back; still tell the listeners the drag is over.
        dragging_ = false;
        Events().dragged = nullptr;
        DragEnded().Invoke({this, homeCell_.Get(), nullptr, false, {}});
        return;
    }
    // Disabled in the middle of a drag: without a target, Finish sends the item home.
    Finish(nullptr, {});
}

void DragAndDropItem::Finish(DragAndDropCell* target, Vector2 screenPosition) {
    // The drag state is cleared before the event goes out, so listeners already see Dragged() as
    // null.
    dragging_ = false;
    dropCell_ = nullptr;
    Events().dragged = nullptr;
    DragAndDropCell* source = homeCell_.Get();
    // The source is excluded by name because lifting the item out can leave its own cell empty; a
    // drop there must restore the old position, not centre the item.
    const bool placed = target && target != source && target->IsActiveAndEnabled() && target->IsEmpty();
    Transform* t = GetTransform();
    if (placed) {
        t->SetParent(target->GetTransform(), false);
        t->SetLocalRotation(homeRotation_);
        t->SetLocalScale(homeScale_);
        // The item's rect centre goes on the cell's rect centre.
        auto* cellRect = target->GetGameObject()->GetTransformAs<RectTransform>();
        auto* itemRect = GetGameObject()->GetTransformAs<RectTransform>();
        const Vector2 centre = cellRect ? cellRect->GetRect().center() : Vector2::Zero();
        const Vector2 own = itemRect ? itemRect->GetRect().center() : Vector2::Zero();
        // The rect centre is relative to the item's own origin, so it is scaled and rotated into
        // the cell's space. With an own centre of (10, 0), scale 2 and no rotation the offset is
        // (20, 0), and a cell centre of (50, 50) puts the item at (30, 50).
        const Vector3 offset = homeRotation_ * Vector3::Scale(homeScale_, Vector3{own.x, own.y, 0.0f});
        t->SetLocalPosition({centre.x - offset.x, centre.y - offset.y, homePosition_.z});
    } else {
        ReturnHome();
    }
    DragEnded().Invoke({this, source, target, placed, screenPosition});
}

void DragAndDropItem::ReturnHome() {
    Transform* t = GetTransform();
    Transform* parent = homeParent_.Get();
    // A null parent can mean a root item or a parent destroyed since, and homeWasRoot_ tells them
    // apart. A root item has no canvas above it to be lifted to, so only its position needs
    // restoring.
    if (!parent && homeWasRoot_) {
        t->SetLocalPosition(homePosition_);
        return;
    }
    if (!parent) {
        Log::Warning(fmt::format("DragAndDropItem {}: its home is gone; it stays where it was dropped",
                                 GetGameObject()->Name()));
        return;
    }
    t->SetParent(parent, false);
    // The index counts among the home parent's children, so it is set after the parent; the local
    // values that follow are relative to that parent too.
    t->SetSiblingIndex(homeSibling_);
    t->SetLocalRotation(homeRotation_);
    t->SetLocalScale(homeScale_);
    t->SetLocalPosition(homePosition_);
}

}  // namespace Engine
