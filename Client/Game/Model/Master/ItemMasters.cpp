/*
 * Adds the six item economy tables to the master registry, one template call per table. The class
 * itself is the template argument and no instance is passed in, so a further table needs its
 * header included above and its own Register line.
 */
#include "Client/Game/Model/Master/ItemMasters.h"

#include "Client/Framework/Dao/Heap.h"
#include "Client/Game/Model/Master/AreaClearBonusMaster.h"
#include "Client/Game/Model/Master/EquipmentMaster.h"
#include "Client/Game/Model/Master/ItemMaster.h"
#include "Client/Game/Model/Master/LoginBonusMaster.h"
#include "Client/Game/Model/Master/ProductMaster.h"
#include "Client/Game/Model/Master/ShopMaster.h"

namespace Client::Game::Model::Master {

void RegisterItemMasters() {
    using Client::Framework::Dao::MasterRegistry;
    MasterRegistry::Register<ItemMaster>();
    MasterRegistry::Register<ProductMaster>();
    MasterRegistry::Register<ShopMaster>();
    MasterRegistry::Register<LoginBonusMaster>();
    MasterRegistry::Register<AreaClearBonusMaster>();
    MasterRegistry::Register<EquipmentMaster>();
}

}  // namespace Client::Game::Model::Master
