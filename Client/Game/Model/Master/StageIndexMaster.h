#pragma once
// The stage table: one record per stage, id = stage number from 1.

#include <vector>

#include "Client/Framework/Dao/MasterBase.h"
#include "Client/Game/Model/Master/StageIndexModel.h"

namespace Client::Game::Model::Master {

class StageIndexMaster : public Client::Framework::Dao::Master::MasterBase<StageIndexModel> {
    KG_MASTER(StageIndexMaster, "Client.Game.Model.Master.StageIndexMaster")

public:
    const std::vector<StageIndexModel*>& allList();
    // The first record whose id is stageIndex; null past the end of the table
    // (and for 0: stages start at 1).
    StageIndexModel* Get(int stageIndex);

private:
    std::vector<StageIndexModel*> _allList;
    bool fetched_ = false;
};

}  // namespace Client::Game::Model::Master
