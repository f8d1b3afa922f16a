#pragma once
// The enabled and disabled tint of a button's texts, following the button
// on this object as ButtonInteractObserver does (at Start and whenever its
// interactable flag changes). _textList may be filled by the scene data;
// when it is empty at the first SetActive, the text on this object is used.
// SetActive tints only: the object stays as it is.

#include <vector>

#include "Client/Framework/Core/SystemBehaviour.h"
#include "engine/math/color.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace Client::Framework::Observerss::UI {

class ButtonText : public Core::SystemBehaviour {
    ENGINE_COMPONENT(ButtonText, "Client.Framework.Observerss.UI.ButtonText")

public:
    std::vector<Engine::Ref<Engine::Text>> _textList;
    Engine::Color enableTextColor = Engine::Color::White;
    Engine::Color unableTextColor = Engine::Color::Gray;
    bool interactable = false;   // the state last applied

    void SetActive(bool active) override;
    Engine::Button* button();   // the button on this object, cached

protected:
    void Start() override;
    void Update() override;

private:
    Engine::Ref<Engine::Button> _button;
    bool listChecked = false;
};

}  // namespace Client::Framework::Observerss::UI
