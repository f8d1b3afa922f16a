#pragma once
// One item cell of the result panel and the equipment lists: picture, name
// or level line, a row of stars for the rarity, a frame (silver for 4,
// gold above), a "NEW" mark, and a tap that reports the item.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Client/Framework/Core/SystemBehaviour.h"
#include "Client/Game/Model/Master/EquipmentMaster.h"
#include "engine/resources/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace Client::Game::Containers::UI {

class ItemCellContainer : public Client::Framework::Core::SystemBehaviour {
    ENGINE_COMPONENT(ItemCellContainer, "Client.Game.Containers.UI.ItemCellContainer")

public:
    using EquipmentType = Model::Master::EquipmentModel::EquipmentType;
    static constexpr float kEvenRowX = -10;   // centres a row of an even number of stars

    std::function<void(EquipmentType, int)> onClicked = [](EquipmentType, int) {};
    Engine::Ref<Engine::Text> levelText;
    Engine::Ref<Engine::Image> itemImage;
    Engine::Ref<Engine::Image> frameImage;
    Engine::Ref<Engine::Transform> starRoot;
    std::vector<Engine::Ref<Engine::GameObject>> starList;
    Engine::Ref<Engine::GameObject> newObject;
    std::shared_ptr<Engine::Sprite> normalFrame;
    std::shared_ptr<Engine::Sprite> silverFrame;
    std::shared_ptr<Engine::Sprite> goldFrame;
    EquipmentType type = EquipmentType::Hat;
    int itemId = 0;

    void SetItemData(EquipmentType itemType, int id) {
        type = itemType;
        itemId = id;
    }
    void SetName(const std::string& text);
    // "" for a negative level, else "Lv" and the level.
    void SetLevel(int level);
    void SetImage(std::shared_ptr<Engine::Sprite> sprite);
    // Stars 0 .. r - 1 shown; the row at x 0 for an odd r, kEvenRowX for an
    // even one; the silver frame for 4, the gold one above 4.
    void SetRarity(int r);
    void SetNew(bool sw);
    void OnClick();
};

}  // namespace Client::Game::Containers::UI
