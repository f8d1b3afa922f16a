#pragma once
// The item economy's tables in the master registry.

namespace Client::Game::Model::Master {

// Adds ItemMaster, ProductMaster, ShopMaster, LoginBonusMaster,
// AreaClearBonusMaster and EquipmentMaster (by full class name).
void RegisterItemMasters();

}  // namespace Client::Game::Model::Master
