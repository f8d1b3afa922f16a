/*
 * Plays a sound on a chosen pointer event by adding a listener to the object's event trigger.
 */
#include "Client/Framework/Observers/UI/EventTriggerSE.h"

#include "Client/Framework/Sounds/SoundManager.h"

namespace Client::Framework::Observerss::UI {

void EventTriggerSE::OnClick() { Sounds::SoundManager::Instance()->PlaySE(seName, 0); }

void EventTriggerSE::Start() {
    if (initalize) return;
    initalize = true;
    if (!_trigger) _trigger = GetComponent<Engine::EventTrigger>();
    // Added only when the lookup fails, so an existing trigger keeps its other entries and the
    // next line has one to use.
    if (!_trigger) _trigger = GetGameObject()->AddComponent<Engine::EventTrigger>();
    _trigger->EntryFor(triggerType).callback.AddListener(this, [this](Engine::BaseEventData&) { OnClick(); });
}

}  // namespace Client::Framework::Observerss::UI
