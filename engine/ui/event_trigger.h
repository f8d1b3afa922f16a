#pragma once
// Event triggers: run listeners for pointer and selection events, set up at
// run time.
//
//   auto& entry = trigger->EntryFor(EventTriggerType::PointerDown);
//   entry.callback.AddListener([](BaseEventData&) { PlayClick(); });
//
// Like any component that handles every event kind, a trigger also takes
// drags (and so keeps them from a scroll view below it). The handlers are
// virtual, so a subclass may react to a kind itself. A listener receives the
// PointerEventData for pointer kinds (cast it) and BaseEventData otherwise.

#include <vector>

#include "engine/core/component.h"
#include "engine/ui/event_data.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/ui_event.h"

namespace Engine {

enum class EventTriggerType {
    PointerEnter, PointerExit, PointerDown, PointerUp, PointerClick, Drag, Drop, Scroll, UpdateSelected, Select,
    Deselect, InitializePotentialDrag, BeginDrag, EndDrag,
};

class EventTrigger : public Component,
                     public PointerEnterHandler,
                     public PointerExitHandler,
                     public PointerDownHandler,
                     public PointerUpHandler,
                     public PointerClickHandler,
                     public InitializePotentialDragHandler,
                     public BeginDragHandler,
                     public DragHandler,
                     public EndDragHandler,
                     public DropHandler,
                     public ScrollHandler,
                     public SelectHandler,
                     public DeselectHandler,
                     public UpdateSelectedHandler {
    ENGINE_COMPONENT(EventTrigger, "Engine.EventTrigger")

public:
    struct Entry {
        EventTriggerType eventID = EventTriggerType::PointerClick;
        UIEvent<BaseEventData&> callback;
    };

    // Every entry runs for its kind, in order. References into the list
    // don't survive adding entries.
    std::vector<Entry> triggers;
    // The first entry of the kind, added when there is none.
    Entry& EntryFor(EventTriggerType type);

    void OnPointerEnter(PointerEventData& e) override { Run(EventTriggerType::PointerEnter, e); }
    void OnPointerExit(PointerEventData& e) override { Run(EventTriggerType::PointerExit, e); }
    void OnPointerDown(PointerEventData& e) override { Run(EventTriggerType::PointerDown, e); }
    void OnPointerUp(PointerEventData& e) override { Run(EventTriggerType::PointerUp, e); }
    void OnPointerClick(PointerEventData& e) override { Run(EventTriggerType::PointerClick, e); }
    void OnInitializePotentialDrag(PointerEventData& e) override { Run(EventTriggerType::InitializePotentialDrag, e); }
    void OnBeginDrag(PointerEventData& e) override { Run(EventTriggerType::BeginDrag, e); }
    void OnDrag(PointerEventData& e) override { Run(EventTriggerType::Drag, e); }
    void OnEndDrag(PointerEventData& e) override { Run(EventTriggerType::EndDrag, e); }
    void OnDrop(PointerEventData& e) override { Run(EventTriggerType::Drop, e); }
    void OnScroll(PointerEventData& e) override { Run(EventTriggerType::Scroll, e); }
    void OnSelect(BaseEventData& e) override { Run(EventTriggerType::Select, e); }
    void OnDeselect(BaseEventData& e) override { Run(EventTriggerType::Deselect, e); }
    void OnUpdateSelected(BaseEventData& e) override { Run(EventTriggerType::UpdateSelected, e); }

private:
    void Run(EventTriggerType type, BaseEventData& e);
};

}  // namespace Engine
