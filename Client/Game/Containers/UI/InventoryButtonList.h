#pragma once
// One row of the gift box: the item's thumbnail, name (with "x" and the
// count above one), comment and a time text; the row's button tells
// onClicked the row's position and the name as shown.

#include <functional>
#include <memory>
#include <string>

#include "Client/Framework/Core/SystemBehaviour.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace Client::Game::Containers::UI {

class InventoryButtonList : public Framework::Core::SystemBehaviour {
    ENGINE_COMPONENT(InventoryButtonList, "Client.Game.Containers.UI.InventoryButtonList")

public:
    Engine::Ref<Engine::Image> topImage;   // each part may be missing
    Engine::Ref<Engine::Text> itemText;
    Engine::Ref<Engine::Text> commentText;
    Engine::Ref<Engine::Text> restDayText;
    int index = 0;
    std::function<void(int, const std::string&)> onClicked = [](int, const std::string&) {};

    void SetSprite(std::shared_ptr<Engine::Sprite> sprite);
    void SetIndex(int i) { index = i; }
    void SetText(const std::string& itemName, int count, const std::string& comment, const std::string& time);
    // Bound to the row's button (the pending rows' only).
    void OnButtonClicked();
};

}  // namespace Client::Game::Containers::UI
