/*
 * Adds the achievement, collection and gacha tables to the master registry. Gacha takes two
 * registrations because GachaMaster and GachaLotMaster are separate table classes, each registered
 * on its own.
 */
#include "Client/Game/Model/Master/MetaMasters.h"

#include "Client/Framework/Dao/Heap.h"
#include "Client/Game/Model/Master/AchievementMaster.h"
#include "Client/Game/Model/Master/CollectionMaster.h"
#include "Client/Game/Model/Master/GachaMaster.h"

namespace Client::Game::Model::Master {

void RegisterMetaMasters() {
    using Client::Framework::Dao::MasterRegistry;
    MasterRegistry::Register<AchievementMaster>();
    MasterRegistry::Register<CollectionMaster>();
    MasterRegistry::Register<GachaMaster>();
    MasterRegistry::Register<GachaLotMaster>();
}

}  // namespace Client::Game::Model::Master
