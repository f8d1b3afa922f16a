#pragma once
// One button of the collection's lists: the item's picture, localised name
// and price, a frame that marks the item in use, and one of three looks.
//
//   Set(id, sprite, name, cost, color)  keeps id; the picture shows sprite
//                       tinted with baseColor (color read as hexadecimal
//                       colour text; white when it isn't), or nothing
//                       without a sprite; name and price
//   SetState(state)     the look (grey levels 0-255):
//                         state     background  picture          name, price icon, price
//                         Buied     222         baseColor        black; the icon then hidden
//                         Buiable   222         baseColor        black
//                         UnBuy     128         baseColor x 128  64
//                       a price icon hidden by Buied stays hidden
//   FrameActive(on)     shows or hides the frame
//   OnButtonClicked()   onSelected(id)

#include <functional>
#include <memory>
#include <string>

#include "Client/Framework/Core/SystemBehaviour.h"
#include "engine/math/color.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace Client::Game::Containers::UI {

class CubicItemButton : public Framework::Core::SystemBehaviour {
    ENGINE_COMPONENT(CubicItemButton, "Client.Game.Containers.UI.CubicItemButton")

public:
    enum class State { UnBuy = 0, Buiable = 1, Buied = 2 };

    std::function<void(int)> onSelected = [](int) {};
    Engine::Ref<Engine::Button> onButton;
    Engine::Ref<Engine::Image> itemImage;
    Engine::Ref<Engine::Text> itemNameText;
    Engine::Ref<Engine::Image> costImage;
    Engine::Ref<Engine::Text> costText;
    Engine::Ref<Engine::GameObject> frame;
    int id = -1;
    Engine::Color baseColor = Engine::Color::White;

    void Set(int id, std::shared_ptr<Engine::Sprite> itemSprite, const std::string& name, int cost,
             const std::string& color);
    void SetState(State state);
    void FrameActive(bool on);
    bool IsFrameActive() const { return frame && frame->ActiveSelf(); }
    void OnButtonClicked();

    State state() const { return _state; }

private:
    State _state = State::UnBuy;
};

}  // namespace Client::Game::Containers::UI
