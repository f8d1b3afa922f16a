#pragma once
// The click sound of a button: when the component wakes (once), a click
// listener that plays seName is added to `button` (the button on this
// object when unset). Nothing without a button.

#include <string>

#include "engine/core/engine.h"
#include "engine/ui/button.h"

namespace Client::Framework::Observerss::UI {

class ButtonSE : public Engine::Component {
    ENGINE_COMPONENT(ButtonSE, "Client.Framework.Observerss.UI.ButtonSE")

public:
    std::string seName = "click";
    Engine::Ref<Engine::Button> button;
    bool initalize = false;   // the listener has been added

protected:
    void Awake() override;
};

}  // namespace Client::Framework::Observerss::UI
