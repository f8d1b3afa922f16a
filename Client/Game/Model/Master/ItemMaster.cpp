/*
 * Turns an item's type text into an enum value and back through one shared name table, and looks
 * items up by id.
 */
#include "Client/Game/Model/Master/ItemMaster.h"

#include "Client/Game/Model/Master/MasterText.h"
#include "engine/core/log.h"

namespace Client::Game::Model::Master {

namespace {
// Order must follow ItemType's numbers, since a name's index is its value: "Chara" sits at 4 and
// parses to ItemType::Chara.
constexpr std::array<std::string_view, 6> kItemTypes{"Gem", "Coin", "StartAbility", "Ability", "Chara", "Equipment"};
}

std::optional<ItemModel::ItemType> ItemModel::GetItemType() const {
    const auto parsed = ParseEnumName<ItemType>(type, kItemTypes);
    if (!parsed) Engine::Log::Warning(fmt::format("ItemMaster: item {} has a type that names no item type", id));
    return parsed;
}

std::string_view ItemModel::TypeName(ItemType type) { return EnumName(type, kItemTypes); }

ItemModel* ItemMaster::Get(int itemId) const {
    return FindFirst([&](const ItemModel& m) { return m.id == itemId; });
}

}  // namespace Client::Game::Model::Master
