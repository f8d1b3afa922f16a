#include "Client/Game/Model/Master/GameMasters.h"

#include "Client/Game/Model/Master/CrosswordMasters.h"
#include "Client/Game/Model/Master/ItemMasters.h"

namespace Client::Game::Model::Master {

void RegisterGameMasters() {
    RegisterCrosswordMasters();
    RegisterItemMasters();
}

}  // namespace Client::Game::Model::Master
