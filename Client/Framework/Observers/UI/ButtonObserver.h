#pragma once
// The enabled and disabled look of a button: SetActive(active) sets the
// button's interactable flag and the hit test of its image, and tints every
// text below it (enableTextColor or unableTextColor) when textEffective.
// The texts are those on active objects at the first SetActive.

#include <vector>

#include "engine/core/engine.h"
#include "engine/math/color.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace Client::Framework::Observerss::UI {

class ButtonObserver : public Engine::Component {
    ENGINE_COMPONENT(ButtonObserver, "Client.Framework.Observerss.UI.ButtonObserver")

public:
    bool textEffective = true;
    Engine::Color enableTextColor = Engine::Color::White;
    Engine::Color unableTextColor = Engine::Color::Gray;

    void SetActive(bool active);

    Engine::Button* button();   // the button and image on this object, cached
    Engine::Image* image();

private:
    Engine::Ref<Engine::Button> _button;
    Engine::Ref<Engine::Image> _image;
    std::vector<Engine::Ref<Engine::Text>> _textList;
    bool textsCollected = false;
};

}  // namespace Client::Framework::Observerss::UI
