/*
 * Enters the skin and background table classes in the shared master registry, so callers need not
 * name either.
 */
#include "Client/Game/Model/Master/CollectionMasters.h"

#include "Client/Framework/Dao/Heap.h"

namespace Client::Game::Model::Master {

void RegisterCollectionMasters() {
    using Client::Framework::Dao::MasterRegistry;
    MasterRegistry::Register<CubeItemMaster>();
    MasterRegistry::Register<BgItemMaster>();
}

}  // namespace Client::Game::Model::Master
