#pragma once
// What an item line grants, shared by purchases and the gift box: gems to
// the free pool, coins to the coin wallet, characters nothing, and every
// other item to the owned counts, except the heart item (300), whose grant
// differs between them (a gift when bought, a life when received).

#include <optional>
#include <string_view>

#include "Client/Game/Model/Master/ItemMaster.h"

namespace Client::Game::Controllers::Items::ItemGrant {

using ItemType = Model::Master::ItemModel::ItemType;

// The item's type when it can be granted now; empty (logged, naming `owner`)
// for an item the item master lacks or whose type names no item type, and
// for coins while the coin wallet is not initialised.
std::optional<ItemType> GrantableType(int itemId, std::string_view owner);

// Grants count of the item; answers false, granting nothing, for the heart item.
bool Grant(ItemType type, int itemId, int count);

}  // namespace Client::Game::Controllers::Items::ItemGrant
