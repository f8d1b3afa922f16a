#pragma once
// The enabled and disabled tint of one child of a button: the image and the
// text on this object follow the button of the parent object (taken at
// Start) as ButtonInteractObserver does. Without a button on the parent it
// logs once at Start and does nothing.
//
// SetActive(active) records the state and tints; the object stays as it is.
// (It replaces SystemBehaviour::SetActive also when called through the base.)

#include "Client/Framework/Core/SystemBehaviour.h"
#include "engine/math/color.h"
#include "engine/ui/button.h"

namespace Client::Framework::Observerss::UI {

class ButtonChildObject : public Core::SystemBehaviour {
    ENGINE_COMPONENT(ButtonChildObject, "Client.Framework.Observerss.UI.ButtonChildObject")

public:
    Engine::Color enableTextColor = Engine::Color::White;
    Engine::Color unableTextColor = Engine::Color::Gray;
    Engine::Ref<Engine::Button> button;   // the parent's, from Start on
    bool interactable = false;            // the state last applied

    void SetActive(bool active) override;

protected:
    void Start() override;
    void Update() override;
};

}  // namespace Client::Framework::Observerss::UI
