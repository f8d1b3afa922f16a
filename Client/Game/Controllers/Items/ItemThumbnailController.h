#pragma once
// Thumbnails of items and products: which sprite sheet an item's picture is
// on and which sprite of it; Initialize also loads the sheets and assembles
// the products (ProductController::Initialize).
//
// Initialize runs once, after the masters have loaded and before any product
// or thumbnail lookup; IsReady turns true once every sheet it asked for has
// loaded. The item and equipment tables are looked up in the master registry
// at each use, so a table registered again is never held stale.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "Client/Framework/Core/Singletons.h"
#include "Client/Game/Model/Master/ItemMaster.h"
#include "engine/resources/sprite.h"

namespace Client::Game::Model::Master {
class EquipmentMaster;
}

namespace Client::Game::Controllers::Items {

class ItemThumbnailController : public Client::Framework::Core::GameSingleton<ItemThumbnailController> {
    ENGINE_COMPONENT(ItemThumbnailController, "Client.Game.Controllers.Items.ItemThumbnailController")

public:
    enum class ItemType { Gem = 0, Coin = 1, StartAbility = 2, Ability = 3, Chara = 4, EquipmentHat = 5, EquipmentNeck = 6 };
    static constexpr std::string_view productSheetPath = "Sprites/Thumbnail/thumbnailSheet";

    bool initialized = false;
    std::map<Model::Master::ItemModel::ItemType, ItemType> convertTypeDict;   // Equipment has no entry
    std::map<ItemType, std::string> spriteSheetPath;

    ItemThumbnailController();

    bool IsReady() const { return isReady; }
    void Initialize() override;

    // The item's sprite: its `thumbnail`, or its id in decimal when that is
    // empty, on the item's sheet. Null (logged) for an id the item master lacks.
    std::shared_ptr<Engine::Sprite> GetItemThumbnail(int itemId);
    // The product's `thumbnail` on the product sheet, or the thumbnail of its
    // first item. Null (logged) for an unknown product.
    std::shared_ptr<Engine::Sprite> GetProductThumbnail(int productId);
    // The first master row of the product with a thumbnail names a sprite on
    // the sheet of that row's item; without one, the first row's item
    // thumbnail.
    std::shared_ptr<Engine::Sprite> GetItemThumbnailByProductId(int productId);
    // The first item's name, followed by "x" and the count when that line's
    // count is not 1; "" for an unknown product (logged) or first item.
    std::string GetProductThumbnailText(int productId);
    // The sheet of an item; equipment by its equipment record ("Hat": the hat
    // sheet; anything else the neck sheet).
    std::string _GetThumbnailSheetName(const Model::Master::ItemModel& model);

private:
    static Model::Master::ItemMaster* itemMaster();
    static Model::Master::EquipmentMaster* equipmentMaster();
    std::shared_ptr<Engine::Sprite> Sprite(const std::string& sheet, const std::string& name);

    bool isReady = false;
};

}  // namespace Client::Game::Controllers::Items
