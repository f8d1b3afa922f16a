#pragma once
// The sound of a pointer event: at Start (once) the event trigger on this
// object (added when there is none) gets, in its entry for triggerType, a
// listener that plays seName. OnClick() plays it too.

#include <string>

#include "engine/core/engine.h"
#include "engine/ui/event_trigger.h"

namespace Client::Framework::Observerss::UI {

class EventTriggerSE : public Engine::Component {
    ENGINE_COMPONENT(EventTriggerSE, "Client.Framework.Observerss.UI.EventTriggerSE")

public:
    Engine::EventTriggerType triggerType = Engine::EventTriggerType::PointerDown;
    std::string seName = "click";
    bool initalize = false;   // the listener has been added

    void OnClick();

protected:
    void Start() override;

private:
    Engine::Ref<Engine::EventTrigger> _trigger;
};

}  // namespace Client::Framework::Observerss::UI
