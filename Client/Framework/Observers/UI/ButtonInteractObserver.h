#pragma once
// The enabled and disabled look of a button that follows the button itself:
// at Start, and in every frame in which the button's interactable flag
// differs from the state last applied, SetActive(flag) runs, so changes made
// directly on the button show in the next frame. While nothing changes no
// tint is applied.
//
// SetActive(active) sets the hit test of the button's image, tints every
// text and image below the button (its own image included; those on active
// objects at the first SetActive) with enableTextColor or unableTextColor,
// and then sets the button's interactable flag. It does not activate or
// deactivate the object.

#include <vector>

#include "Client/Framework/Core/SystemBehaviour.h"
#include "engine/math/color.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace Client::Framework::Observerss::UI {

class ButtonInteractObserver : public Core::SystemBehaviour {
    ENGINE_COMPONENT(ButtonInteractObserver, "Client.Framework.Observerss.UI.ButtonInteractObserver")

public:
    Engine::Color enableTextColor = Engine::Color::White;
    Engine::Color unableTextColor{0.8f, 0.8f, 0.8f, 1};
    bool interactable = false;   // the state last applied

    void SetActive(bool active) override;
    // The button's interactable flag (false without a button).
    bool IsActive();

    Engine::Button* button();   // the button and image on this object, cached
    Engine::Image* image();

protected:
    void Start() override;
    void Update() override;

private:
    Engine::Ref<Engine::Button> _button;
    Engine::Ref<Engine::Image> _image;
    std::vector<Engine::Ref<Engine::Text>> _textList;
    std::vector<Engine::Ref<Engine::Image>> _imageList;
    bool listsCollected = false;
};

}  // namespace Client::Framework::Observerss::UI
