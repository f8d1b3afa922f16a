/*
 * Turns one input snapshot into calls on handler components. Process drives the frame: it notifies
 * the selected object, then takes each touch or the mouse through position, hit test, hover, press
 * and drag. Hit has to run before those steps, because they read the object under the pointer from
 * pointerCurrentRaycast. The pointers_ map keeps the state between frames, so a release can be
 * matched with an earlier press. Handlers may disable the system at any step, which runs CancelAll
 * inside the call; the steps therefore recheck IsActiveAndEnabled.
 */
#include "engine/ui/event_system.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/graphic.h"
#include "engine/ui/internal/execute_events.h"
#include "engine/ui/internal/ui_world.h"
#include "engine/ui/rect_transform.h"

namespace Engine {

namespace {

using Detail::Execute;
using Detail::ExecuteHierarchy;
using Detail::FindHandler;

// Compared strictly with the time between two presses, not between press and release.
constexpr float kDoubleClickSeconds = 0.3f;

// An object counts as under itself; CommonRoot needs this when one object is the parent of the
// other.
bool IsUnder(const GameObject* object, const GameObject* ancestor) {
    for (const GameObject* o = object; o; o = o->Parent())
        if (o == ancestor) return true;
    return false;
}

// Climbs from a to the first object that also holds b. For siblings A and B below a panel that is
// the panel; for the panel and A it is the panel too. Null means nothing is shared, and EnterExit
// then walks up to the root.
GameObject* CommonRoot(GameObject* a, GameObject* b) {
    if (!a || !b) return nullptr;
    for (GameObject* o = a; o; o = o->Parent())
        if (IsUnder(b, o)) return o;
    return nullptr;
}

// A root has depth 1 and null has 0, so EnterExit sorts destroyed objects behind the living ones.
int Depth(const GameObject* object) {
    int depth = 0;
    for (const GameObject* o = object; o; o = o->Parent()) ++depth;
    return depth;
}

// Asks the filters from the object up to its root; one refusal is enough, and disabled filters
// have no say.
bool FiltersAllow(const GameObject* object, Vector2 point) {
    for (const GameObject* o = object; o; o = o->Parent())
        for (const auto& c : o->Components())
            if (auto* f = dynamic_cast<const RaycastFilter*>(c.get()); f && c->IsActiveAndEnabled())
                if (!f->IsRaycastLocationValid(point)) return false;
    return true;
}

}  // namespace

EventSystem* EventSystem::Current() {
    auto* w = Detail::UIWorld::Find();
    return w && !w->eventSystems.empty() ? w->eventSystems.back() : nullptr;
}

void EventSystem::OnEnable() { Detail::UIWorld::Add(Detail::UIWorld::Get().eventSystems, this); }

void EventSystem::OnDisable() {
    // Runs before the removal, so the handlers it calls still find this system registered.
    CancelAll();
    if (auto* w = Detail::UIWorld::Find()) Detail::UIWorld::Remove(w->eventSystems, this);
}

// ---- Selection --------------------------------------------------------------------

void EventSystem::SetSelectedGameObject(GameObject* object) {
    // The two handler rounds below share one change of selected_; a nested change would break
    // their order.
    if (selecting_) {
        Log::Error("SetSelectedGameObject refused: called from a select or deselect handler");
        return;
    }
    if (object == selected_.Get()) return;
    selecting_ = true;
    BaseEventData data(this);
    Execute<DeselectHandler>(selected_.Get(), [&](DeselectHandler& h) { h.OnDeselect(data); });
    // Between the two rounds on purpose: OnDeselect still sees the old object as selected,
    // OnSelect already sees the new one.
    selected_ = object;
    Execute<SelectHandler>(object, [&](SelectHandler& h) { h.OnSelect(data); });
    selecting_ = false;
}

// Compares the nearest select handler, not the hit itself, so pressing a label inside the selected
// field keeps the selection. This only clears; selecting the pressed object is left to the
// handlers.
void EventSystem::DeselectIfSelectionChanged(GameObject* over) {
    if (FindHandler<SelectHandler>(over) != selected_.Get()) SetSelectedGameObject(nullptr);
}

// ---- Queries ----------------------------------------------------------------------

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    const PointerEventData* p = GetPointer(pointerId);
    return p && p->pointerEnter.Get() != nullptr;
}

const PointerEventData* EventSystem::GetPointer(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : it->second.get();
}

// Both loops run backwards, which gives topmost first. With canvas A drawing a1, a2 and then
// canvas B drawing b1, the order is b1, a2, a1.
std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 point) const {
    std::vector<RaycastResult> results;
    const std::vector<Canvas*> canvases = Canvas::DrawOrder();
    for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
        const std::vector<CanvasElement> elements = (*c)->Elements();
        for (auto e = elements.rbegin(); e != elements.rend(); ++e) {
            Graphic* g = e->graphic;
            if (!g->RaycastTarget() || !e->blocksRaycasts) continue;
            if (e->clipped && !e->clipRect.Contains(point)) continue;
            // A mask limits hits by its rectangle, and the point must lie in the rectangle of
            // every mask.
            const bool outsideMask = std::any_of(e->masks.begin(), e->masks.end(), [&](const Graphic* m) {
                return !m->GetRectTransform()->ContainsScreenPoint(point);
            });
            if (outsideMask || !g->Raycast(point) || !FiltersAllow(g->GetGameObject(), point)) continue;
            RaycastResult r;
            r.gameObject = g->GetGameObject();
            r.graphic = g;
            r.screenPosition = point;
            r.sortingOrder = (*c)->SortingOrder();
            r.depth = e->depth;
            results.push_back(r);
        }
    }
    return results;
}

// ---- The frame --------------------------------------------------------------------

PointerEventData& EventSystem::Pointer(int id, bool& created) {
    // Indexing adds an empty slot for an unknown id, which is how a new pointer is recognised. It
    // has no earlier position, so the callers give it a zero delta.
    auto& slot = pointers_[id];
    created = !slot;
    if (created) {
        slot = std::make_unique<PointerEventData>(this);
        slot->pointerId = id;
    }
    return *slot;
}

void EventSystem::Hit(PointerEventData& p) {
    std::vector<RaycastResult> hits = RaycastAll(p.position);
    // A miss stores an empty result, so the hover step exits whatever was hovered before.
    p.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
}

void EventSystem::Process() {
    // Tells CancelAll that references to pointers are in use further up the stack.
    processing_ = true;
    if (GameObject* selected = selected_.Get()) {
        BaseEventData data(this);
        Execute<UpdateSelectedHandler>(selected, [&](UpdateSelectedHandler& h) { h.OnUpdateSelected(data); });
    }
    if (!IsActiveAndEnabled()) {
        // A handler switched the UI off.
    } else if (!Input::Current().touches.empty()) {
        ProcessTouches();
    } else {
        ProcessMouse();
    }
    processing_ = false;
    retired_.clear();
}

void EventSystem::ProcessMouse() {
    const InputSnapshot& in = Input::Current();
    bool created = false;
    PointerEventData& left = Pointer(kMouseLeftId, created);
    // Must come before the position is overwritten: from (100, 50) to (104, 53) gives (4, 3).
    left.delta = created ? Vector2::Zero() : in.mousePosition - left.position;
    left.position = in.mousePosition;
    left.scrollDelta = {0.0f, in.scrollDelta};
    left.button = InputButton::Left;
    Hit(left);
    // Hover first, so a press that arrives with the move finds the pointer
    // already inside.
    // Each step first checks that no handler switched the UI off meanwhile.
    ProcessMove(left);
    if (!IsActiveAndEnabled()) return;
    ProcessPress(left, in.mouseDown[0], in.mouseUp[0], in.releasedAll, false);
    if (!IsActiveAndEnabled()) return;
    ProcessDrag(left);
    if (!IsActiveAndEnabled()) return;

    const struct {
        int id;
        InputButton button;
        std::size_t index;
    } others[] = {{kMouseRightId, InputButton::Right, 1}, {kMouseMiddleId, InputButton::Middle, 2}};
    // The other buttons reuse the left pointer's position and hit. They get no hover step, so
    // their pointerEnter stays empty and enter and exit are sent once for the mouse.
    for (const auto& o : others) {
        PointerEventData& p = Pointer(o.id, created);
        p.delta = left.delta;
        p.position = left.position;
        p.scrollDelta = Vector2::Zero();
        p.button = o.button;
        p.pointerCurrentRaycast = left.pointerCurrentRaycast;
        ProcessPress(p, in.mouseDown[o.index], in.mouseUp[o.index], in.releasedAll, false);
        if (!IsActiveAndEnabled()) return;
        ProcessDrag(p);
        if (!IsActiveAndEnabled()) return;
    }

    if (left.IsScrolling())
        ExecuteHierarchy<ScrollHandler>(left.pointerCurrentRaycast.gameObject.Get(),
                                        [&](ScrollHandler& h) { h.OnScroll(left); });
}

void EventSystem::ProcessTouches() {
    const InputSnapshot& in = Input::Current();
    for (const Touch& t : in.touches) {
        if (!IsActiveAndEnabled()) return;
        bool created = false;
        PointerEventData& p = Pointer(t.fingerId, created);
        p.delta = created ? Vector2::Zero() : t.position - p.position;
        p.position = t.position;
        p.scrollDelta = Vector2::Zero();
        p.button = InputButton::Left;
        Hit(p);
        const bool pressed = t.phase == TouchPhase::Began;
        const bool released = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        // Only matters together with released: it suppresses click and drop.
        const bool canceled = t.phase == TouchPhase::Canceled || in.releasedAll;
        ProcessPress(p, pressed, released, canceled, true);
        if (!IsActiveAndEnabled()) return;
        if (released) {
            // Ends the life of p, so the move and drag steps below must be skipped.
            pointers_.erase(t.fingerId);
            continue;
        }
        ProcessMove(p);
        if (!IsActiveAndEnabled()) return;
        ProcessDrag(p);
    }
}

// A quick mouse click can set pressed and released in the same frame; the press is then settled
// first. With canceled, pointer up and end drag are still sent.
void EventSystem::ProcessPress(PointerEventData& p, bool pressed, bool released, bool canceled, bool touch) {
    // A handler may switch the event system off, which cancels every pointer
    // from inside the handler; so the pointer's state is settled before each
    // handler runs, and a press cut short that way still gets its release.
    GameObject* over = p.pointerCurrentRaycast.gameObject.Get();
    if (pressed) {
        p.eligibleForClick = true;
        p.delta = Vector2::Zero();
        p.dragging = false;
        p.useDragThreshold = true;
        p.pressPosition = p.position;
        p.pointerPressRaycast = p.pointerCurrentRaycast;
        // Before the down handler, so that a selection made there is not cleared again.
        DeselectIfSelectionChanged(over);
        // A touch has not hovered before it lands, so its enter is sent here, ahead of pointer
        // down.
        if (touch) EnterExit(p, over);

        GameObject* target = ExecuteHierarchy<PointerDownHandler>(over, [&](PointerDownHandler& h) { h.OnPointerDown(p); });
        if (!IsActiveAndEnabled()) {
            // pointerPress is not set yet while the down handler runs, so the cancel had no press
            // to release; the pointer up is sent from here.
            Execute<PointerUpHandler>(target, [&](PointerUpHandler& h) { h.OnPointerUp(p); });
            return;
        }
        // Without a down handler the click handler takes the press, so it can still get pointer up
        // and click.
        if (!target) target = FindHandler<PointerClickHandler>(over);
        const float now = Time::UnscaledTime();
        // Presses on one target at 10.0, 10.2 and 10.6 seconds count 1, 2, 1: the gaps are 0.2 and
        // 0.4, each measured from the previous press.
        if (target && target == p.lastPress.Get() && now - p.clickTime < kDoubleClickSeconds) {
            ++p.clickCount;
        } else {
            p.clickCount = 1;
        }
        p.clickTime = now;
        p.pointerPress = target;
        p.rawPointerPress = over;
        p.lastPress = target;
        // Looked up separately, so it may be a parent of the press target; ProcessDrag deals with
        // that case.
        p.pointerDrag = FindHandler<DragHandler>(over);
        Execute<InitializePotentialDragHandler>(p.pointerDrag.Get(),
                                                [&](InitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(p); });
    }
    if (released) {
        // The handlers below work from these copies. A cancel nested in one of them finds no press
        // and no running drag, so pointer up and end drag are not sent twice.
        GameObject* press = p.pointerPress.Get();
        GameObject* drag = p.pointerDrag.Get();
        const bool wasDragging = p.dragging && drag;
        const bool eligible = p.eligibleForClick;
        p.eligibleForClick = false;
        p.pointerPress = nullptr;
        p.rawPointerPress = nullptr;
        p.dragging = false;  // pointerDrag stays for the drop and end-drag handlers

        Execute<PointerUpHandler>(press, [&](PointerUpHandler& h) { h.OnPointerUp(p); });
        if (!canceled && IsActiveAndEnabled()) {
            GameObject* clickTarget = FindHandler<PointerClickHandler>(over);
            // Pressing a button's label and releasing over its icon still clicks, as both lead to
            // the same handler.
            if (press && press == clickTarget && eligible) {
                Execute<PointerClickHandler>(clickTarget, [&](PointerClickHandler& h) { h.OnPointerClick(p); });
            } else if (wasDragging) {
                ExecuteHierarchy<DropHandler>(over, [&](DropHandler& h) { h.OnDrop(p); });
            }
        }
        if (wasDragging) Execute<EndDragHandler>(drag, [&](EndDragHandler& h) { h.OnEndDrag(p); });
        p.pointerDrag = nullptr;
        if (touch) EnterExit(p, nullptr);
    }
}

void EventSystem::ProcessMove(PointerEventData& p) { EnterExit(p, p.pointerCurrentRaycast.gameObject.Get()); }

void EventSystem::ProcessDrag(PointerEventData& p) {
    GameObject* drag = p.pointerDrag.Get();
    if (!drag || !p.IsPointerMoving()) return;
    if (!p.dragging) {
        // Measures the whole way from the press, in squares to save the root. With a threshold of
        // 10, an offset of (6, 8) gives 100 and starts the drag; (6, 7) gives 85 and waits.
        const bool farEnough = (p.pressPosition - p.position).SqrMagnitude() >= dragThreshold_ * dragThreshold_;
        if (p.useDragThreshold && !farEnough) return;
        // Set before the handler, so a cancel from inside it still sends end drag.
        p.dragging = true;
        Execute<BeginDragHandler>(drag, [&](BeginDragHandler& h) { h.OnBeginDrag(p); });
        if (!IsActiveAndEnabled()) return;  // the cancel has ended the drag
    }
    // A drag taken by another object (a scroll view under a button) ends
    // the press without a click.
    if (GameObject* press = p.pointerPress.Get(); press != drag) {
        p.eligibleForClick = false;
        p.pointerPress = nullptr;
        p.rawPointerPress = nullptr;
        Execute<PointerUpHandler>(press, [&](PointerUpHandler& h) { h.OnPointerUp(p); });
        if (!IsActiveAndEnabled()) return;
    }
    Execute<DragHandler>(drag, [&](DragHandler& h) { h.OnDrag(p); });
}

// Moves the hover to target; null leaves everything. From A to its sibling B, A gets exit and B
// gets enter, while their shared parent gets neither.
void EventSystem::EnterExit(PointerEventData& p, GameObject* target) {
    // pointerEnter is also empty when the hovered object was destroyed. Its parents are still in
    // the hovered list, so they get their exit here before target's chain is entered.
    if (!target || !p.pointerEnter.Get()) {
        std::vector<Ref<GameObject>> hovered;
        hovered.swap(p.hovered);
        // Leaves first, as when the pointer moves between objects.
        std::stable_sort(hovered.begin(), hovered.end(),
                         [](const Ref<GameObject>& a, const Ref<GameObject>& b) { return Depth(a.Get()) > Depth(b.Get()); });
        for (auto& h : hovered)
            Execute<PointerExitHandler>(h.Get(), [&](PointerExitHandler& x) { x.OnPointerExit(p); });
        if (!target) {
            p.pointerEnter = nullptr;
            return;
        }
    }
    if (p.pointerEnter.Get() == target) return;
    GameObject* common = CommonRoot(p.pointerEnter.Get(), target);
    for (GameObject* o = p.pointerEnter.Get(); o && o != common; o = o->Parent()) {
        Execute<PointerExitHandler>(o, [&](PointerExitHandler& x) { x.OnPointerExit(p); });
        std::erase_if(p.hovered, [o](const Ref<GameObject>& h) { return h.Get() == o || !h.Get(); });
    }
    // Set before the enter handlers, so they already see the new object.
    p.pointerEnter = target;
    for (GameObject* o = target; o && o != common; o = o->Parent()) {
        Execute<PointerEnterHandler>(o, [&](PointerEnterHandler& x) { x.OnPointerEnter(p); });
        p.hovered.emplace_back(o);
    }
}

void EventSystem::CancelAll() {
    // Copy the ids: handlers may run anything.
    std::vector<int> ids;
    for (const auto& [id, p] : pointers_) ids.push_back(id);
    for (int id : ids) {
        // Looked up again, as a handler of an earlier pointer may have emptied the map.
        auto it = pointers_.find(id);
        if (it == pointers_.end()) continue;
        PointerEventData& p = *it->second;
        // Passes touch as false because the exit follows on the next line for every pointer.
        if (p.pointerPress.Get() || p.pointerDrag.Get()) ProcessPress(p, false, true, true, false);
        EnterExit(p, nullptr);
    }
    // Process frees these once its steps have returned; outside Process they are destroyed at
    // once.
    if (processing_)
        for (auto& [id, p] : pointers_) retired_.push_back(std::move(p));
    pointers_.clear();
    if (selected_.Get()) SetSelectedGameObject(nullptr);
}

}  // namespace Engine
