#pragma once
// Two small widgets of the earlier games.
//
// ItemRewardButton    an item picture, its text and a "got" mark; each setter
//                     changes only a part that is set
// FreePositionButton  a drag target that does nothing on drag; the end of a
//                     drag writes "OnEndDrag called." to the developer log

#include <memory>
#include <string>

#include "Client/Framework/Core/SystemBehaviour.h"
#include "engine/ui/button.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace Client::Game::Containers::UI {

class ItemRewardButton : public Framework::Core::SystemBehaviour {
    ENGINE_COMPONENT(ItemRewardButton, "Client.Game.Containers.UI.ItemRewardButton")

public:
    Engine::Ref<Engine::Image> itemImage;
    Engine::Ref<Engine::Text> itemText;
    Engine::Ref<Engine::GameObject> getObject;
    Engine::Ref<Engine::Button> button;

    void SetText(const std::string& text);
    void SetItemSprite(std::shared_ptr<Engine::Sprite> sprite);
    void Getted(bool active);
};

class FreePositionButton : public Engine::EventTrigger {
    ENGINE_COMPONENT(FreePositionButton, "Client.Game.Containers.UI.FreePositionButton")

public:
    void OnBeginDrag(Engine::PointerEventData&) override {}
    void OnDrag(Engine::PointerEventData&) override {}
    void OnEndDrag(Engine::PointerEventData&) override;
};

}  // namespace Client::Game::Containers::UI
