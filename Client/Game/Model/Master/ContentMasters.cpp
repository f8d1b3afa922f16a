/*
 * Enters the action games' table classes in the shared master registry with one call. Each line
 * passes a type and no object, so a new table needs its header included above and its own line in
 * the function.
 */
#include "Client/Game/Model/Master/ContentMasters.h"

#include "Client/Framework/Dao/Heap.h"
#include "Client/Game/Model/Master/BattleParamMaster.h"
#include "Client/Game/Model/Master/CharaMaster.h"
#include "Client/Game/Model/Master/RecommendMaster.h"
#include "Client/Game/Model/Master/TalkMaster.h"
#include "Client/Game/Model/Master/TestMasters.h"
#include "Client/Game/Model/Master/TiledCellMaster.h"
#include "Client/Game/Model/Master/TiledDropsMaster.h"
#include "Client/Game/Model/Master/TiledObjectMaster.h"
#include "Client/Game/Model/Master/TrashStageMaster.h"
#include "Client/Game/Model/Master/UserMaster.h"

namespace Client::Game::Model::Master {

// The crossword and collection tables are not covered here; RegisterCrosswordMasters and
// RegisterCollectionMasters add those, so a program using them has to call these functions as
// well.
void RegisterContentMasters() {
    using Client::Framework::Dao::MasterRegistry;
    MasterRegistry::Register<CharaMaster>();
    MasterRegistry::Register<BattleParamMaster>();
    MasterRegistry::Register<TiledCellMaster>();
    MasterRegistry::Register<TiledDropsMaster>();
    MasterRegistry::Register<TiledObjectMaster>();
    MasterRegistry::Register<TrashStageMaster>();
    MasterRegistry::Register<UserMaster>();
    MasterRegistry::Register<TalkMaster>();
    MasterRegistry::Register<RecommendMaster>();
    MasterRegistry::Register<HogeMaster>();
    MasterRegistry::Register<TestMaster>();
}

}  // namespace Client::Game::Model::Master
