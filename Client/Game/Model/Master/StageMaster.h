#pragma once
// The stage bands.

#include <vector>

#include "Client/Framework/Dao/MasterBase.h"
#include "Client/Game/Model/Master/StageModel.h"

namespace Client::Game::Model::Master {

class StageMaster : public Client::Framework::Dao::Master::MasterBase<StageModel> {
    KG_MASTER(StageMaster, "Client.Game.Model.Master.StageMaster")

public:
    const std::vector<StageModel*>& allList();
    // The first band, in file order, with min_stage <= stageIndex <= max_stage;
    // null when no band holds it.
    StageModel* Get(int stageIndex);

private:
    std::vector<StageModel*> _allList;
    bool fetched_ = false;
};

}  // namespace Client::Game::Model::Master
