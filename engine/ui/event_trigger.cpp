/*
 * Finds and runs listener entries by event kind: EntryFor returns the first match, while Run
 * invokes every match in order, including entries appended meanwhile.
 */
#include "engine/ui/event_trigger.h"

namespace Engine {

EventTrigger::Entry& EventTrigger::EntryFor(EventTriggerType type) {
    for (Entry& e : triggers)
        if (e.eventID == type) return e;
    triggers.push_back({type, {}});
    return triggers.back();
}

void EventTrigger::Run(EventTriggerType type, BaseEventData& e) {
    // Index walk: a listener may add entries.
    for (std::size_t i = 0; i < triggers.size(); ++i)
        if (triggers[i].eventID == type) triggers[i].callback.Invoke(e);
}

}  // namespace Engine
