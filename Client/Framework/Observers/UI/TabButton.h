#pragma once
// The selected look of a tab: SetActive(active) colours the image on this
// object white (selected) or gray, whatever the colour fields hold, and tints
// the texts below it (those on active objects at the first SetActive unless
// the scene data filled _textList) with enableTextColor or unableTextColor.
// Neither the button nor the object changes.

#include <vector>

#include "Client/Framework/Core/SystemBehaviour.h"
#include "engine/math/color.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace Client::Framework::Observerss::UI {

class TabButton : public Core::SystemBehaviour {
    ENGINE_COMPONENT(TabButton, "Client.Framework.Observerss.UI.TabButton")

public:
    std::vector<Engine::Ref<Engine::Text>> _textList;
    Engine::Color enableTextColor = Engine::Color::White;
    Engine::Color unableTextColor = Engine::Color::Gray;

    void SetActive(bool active) override;

    Engine::Button* button();   // the button and image on this object, cached
    Engine::Image* image();

private:
    Engine::Ref<Engine::Button> _button;
    Engine::Ref<Engine::Image> _image;
};

}  // namespace Client::Framework::Observerss::UI
