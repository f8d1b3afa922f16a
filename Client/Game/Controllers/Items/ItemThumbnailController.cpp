/*
 * Turns an item or product id into a sprite in two steps: pick the sheet, then the sprite name on
 * it. The sheet comes from two maps filled in the constructor, item type to sheet type and sheet
 * type to path, with the equipment table deciding for types the first map lacks. Initialize
 * requests the sheets and has the products assembled, which the product lookups read. Lookups
 * don't check readiness themselves, so callers wait for IsReady.
 */
#include "Client/Game/Controllers/Items/ItemThumbnailController.h"

#include <algorithm>
#include <vector>

#include <fmt/format.h>

#include "Client/Framework/Core/ResourceManager.h"
#include "Client/Framework/Dao/MasterManager.h"
#include "Client/Game/Controllers/Items/ProductController.h"
#include "Client/Game/Model/Master/EquipmentMaster.h"
#include "Client/Game/Model/Master/ProductMaster.h"

namespace Client::Game::Controllers::Items {

using Client::Framework::Core::ResourceManager;
using Client::Framework::Dao::MasterManager;
using Model::Master::ItemModel;

namespace {

void WarnItem(int itemId) {
    Engine::Log::Warning(fmt::format("[ItemThumbnailController] itemId[{}]がマスターにありません", itemId));
}

void WarnProduct(int productId) {
    Engine::Log::Warning(fmt::format("[ItemThumbnailController] productId[{}]がマスターにありません", productId));
}

}  // namespace

ItemThumbnailController::ItemThumbnailController() {
    using From = ItemModel::ItemType;
    // Equipment is left out because its item type alone can't tell a hat from a neck piece;
    // _GetThumbnailSheetName relies on that gap.
    convertTypeDict = {{From::Gem, ItemType::Gem},
                       {From::Coin, ItemType::Coin},
                       {From::StartAbility, ItemType::StartAbility},
                       {From::Ability, ItemType::Ability},
                       {From::Chara, ItemType::Chara}};
    const std::string sheet(productSheetPath);
    // Needs a path for every sheet type: the lookup uses operator[], which would quietly insert an
    // empty path for a missing one.
    spriteSheetPath = {{ItemType::Gem, sheet},
                       {ItemType::Coin, sheet},
                       {ItemType::StartAbility, sheet},
                       {ItemType::Ability, sheet},
                       {ItemType::Chara, sheet},
                       {ItemType::EquipmentHat, "Sprites/Thumbnail/Equipment/EquipmentHatSheet"},
                       {ItemType::EquipmentNeck, "Sprites/Thumbnail/Equipment/EquipmentNeckSheet"}};
}

Model::Master::ItemMaster* ItemThumbnailController::itemMaster() {
    return MasterManager::Get<Model::Master::ItemMaster>();
}

Model::Master::EquipmentMaster* ItemThumbnailController::equipmentMaster() {
    return MasterManager::Get<Model::Master::EquipmentMaster>();
}

void ItemThumbnailController::Initialize() {
    if (initialized) return;
    // Five sheet types share the product sheet, so the seven entries come down to three paths.
    std::vector<std::string> sheets;
    for (const auto& [type, path] : spriteSheetPath)
        if (!path.empty() && std::find(sheets.begin(), sheets.end(), path) == sheets.end()) sheets.push_back(path);
    auto* resources = ResourceManager::Instance();
    resources->LoadSpriteSheets(sheets);
    resources->LoadSpriteSheets({std::string(productSheetPath)});
    // Loading can finish after this controller is gone, so the callback holds a Ref and checks it
    // before setting the flag.
    Engine::Ref<ItemThumbnailController> self(this);
    resources->ResourcesLoaded([self] {
        if (auto* controller = self.Get()) controller->isReady = true;
    });
    ProductController::Instance()->Initialize();
    initialized = true;
}

std::shared_ptr<Engine::Sprite> ItemThumbnailController::Sprite(const std::string& sheet, const std::string& name) {
    return ResourceManager::Instance()->GetSprite(sheet, name);
}

// Type first, equipment record second. A coin item maps to the product sheet at once; a type
// without a mapping, or a type name that names none, goes on to the equipment table, where a
// missing record also ends at the neck sheet.
std::string ItemThumbnailController::_GetThumbnailSheetName(const ItemModel& model) {
    const auto type = model.GetItemType();
    if (type) {
        if (auto it = convertTypeDict.find(*type); it != convertTypeDict.end()) return spriteSheetPath[it->second];
    }
    const auto* equipment = equipmentMaster() ? equipmentMaster()->Get(model.id) : nullptr;
    const bool hat = equipment && equipment->equipmentType == "Hat";
    return spriteSheetPath[hat ? ItemType::EquipmentHat : ItemType::EquipmentNeck];
}

std::shared_ptr<Engine::Sprite> ItemThumbnailController::GetItemThumbnail(int itemId) {
    const ItemModel* item = itemMaster() ? itemMaster()->Get(itemId) : nullptr;
    if (!item) {
        WarnItem(itemId);
        return nullptr;
    }
    // Item 12 with an empty thumbnail looks for a sprite named "12".
    return Sprite(_GetThumbnailSheetName(*item), item->thumbnail.empty() ? std::to_string(itemId) : item->thumbnail);
}

std::shared_ptr<Engine::Sprite> ItemThumbnailController::GetProductThumbnail(int productId) {
    const auto* product = ProductController::Instance()->Get(productId);
    if (!product) {
        WarnProduct(productId);
        return nullptr;
    }
    if (!product->thumbnail.empty()) return Sprite(std::string(productSheetPath), product->thumbnail);
    // front() needs a product with at least one item line.
    return GetItemThumbnail(product->itemDataList.front().itemId);
}

// Reads the master rows rather than the assembled product, and looks on the item's own sheet where
// GetProductThumbnail uses the product sheet. With thumbnails "" and "a" on two rows, the second
// row's item picks the sheet and "a" the sprite.
std::shared_ptr<Engine::Sprite> ItemThumbnailController::GetItemThumbnailByProductId(int productId) {
    const auto* master = MasterManager::Get<Model::Master::ProductMaster>();
    const auto rows = master ? master->GetList(productId) : std::vector<Model::Master::ProductModel*>{};
    if (rows.empty()) {
        WarnProduct(productId);
        return nullptr;
    }
    for (const auto* row : rows) {
        if (row->thumbnail.empty()) continue;
        const ItemModel* item = itemMaster() ? itemMaster()->Get(row->itemId) : nullptr;
        // A missing item ends the search; later rows with a thumbnail are not tried.
        if (!item) {
            WarnItem(row->itemId);
            return nullptr;
        }
        return Sprite(_GetThumbnailSheetName(*item), row->thumbnail);
    }
    return GetItemThumbnail(rows.front()->itemId);
}

std::string ItemThumbnailController::GetProductThumbnailText(int productId) {
    const auto* product = ProductController::Instance()->Get(productId);
    if (!product) {
        WarnProduct(productId);
        return "";
    }
    const auto& first = product->itemDataList.front();
    const ItemModel* item = itemMaster() ? itemMaster()->Get(first.itemId) : nullptr;
    if (!item) return "";
    // An item named "Coin" reads "Coin" for a count of 1 and "Coinx100" for 100.
    return first.count == 1 ? item->name : fmt::format("{}x{}", item->name, first.count);
}

}  // namespace Client::Game::Controllers::Items
