/*
 * Runs the five group registrations in turn. Each adds its own table classes to the shared
 * registry, so one call here covers all the groups listed.
 */
#include "Client/Game/Model/Master/GameMasters.h"

#include "Client/Game/Model/Master/CollectionMasters.h"
#include "Client/Game/Model/Master/ContentMasters.h"
#include "Client/Game/Model/Master/CrosswordMasters.h"
#include "Client/Game/Model/Master/ItemMasters.h"
#include "Client/Game/Model/Master/MetaMasters.h"

namespace Client::Game::Model::Master {

void RegisterGameMasters() {
    RegisterCrosswordMasters();
    RegisterItemMasters();
    RegisterMetaMasters();
    RegisterContentMasters();
    RegisterCollectionMasters();
}

}  // namespace Client::Game::Model::Master
