#pragma once
// The pressed look of a toggle button. Each pointer press flips it once
// (holding the pointer down does not flip it again; the release re-arms it).
//
// At Start the event trigger on this object (added when there is none) gets
// pointer-down and pointer-up listeners, the local positions of upperImage
// and upperText are kept as their rest positions (unless an earlier Toggle
// kept them), and Toggle(false) runs.
//
// Toggle(active) sets `pressed` and shows the look:
//   pressed  the button's image shows pressButtonSprite, else is coloured
//            pressButtonColor; upperImage moves to rest + offsetPosition and
//            shows pressUpperSprite, else is coloured pressColor; upperText
//            moves likewise and is coloured pressColor
//   normal   the button's image shows normalButtonSprite, else is coloured
//            white; upperImage goes back to rest and shows
//            normalUpperSprite, else is coloured normalColor; upperText goes
//            back and is coloured white
// Parts that are not set are skipped.

#include <memory>

#include "engine/core/engine.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace Client::Framework::Observerss::UI {

class ToggleObserver : public Engine::Component {
    ENGINE_COMPONENT(ToggleObserver, "Client.Framework.Observerss.UI.ToggleObserver")

public:
    bool pressed = false;
    Engine::Ref<Engine::Image> upperImage;
    Engine::Ref<Engine::Text> upperText;
    std::shared_ptr<Engine::Sprite> normalButtonSprite, pressButtonSprite;
    Engine::Color pressButtonColor = Engine::Color::Gray;
    std::shared_ptr<Engine::Sprite> normalUpperSprite, pressUpperSprite;
    Engine::Color normalColor = Engine::Color::Gray;
    Engine::Color pressColor = Engine::Color::White;
    Engine::Vector3 offsetPosition{0, -2, 0};

    void Toggle(bool active);

    Engine::Image* image();   // the image on this object, cached

protected:
    void Start() override;

private:
    void OnPointerDown();
    void KeepRestPositions();

    Engine::Ref<Engine::Image> _image;
    Engine::Ref<Engine::EventTrigger> _trigger;
    bool firstPressed = false;   // from a press to its release
    Engine::Vector3 upperInitPosition, upperTextInitPosition;   // rest positions, kept once
    bool restKept = false;
};

}  // namespace Client::Framework::Observerss::UI
