/*
 * Keeps the stage bands after one fetch and finds the band for a stage number.
 */
#include "Client/Game/Model/Master/StageMaster.h"

#include <algorithm>

namespace Client::Game::Model::Master {

const std::vector<StageModel*>& StageMaster::allList() {
    if (!fetched_) {
        _allList = GetAllRecord();
        fetched_ = true;
    }
    return _allList;
}

StageModel* StageMaster::Get(int stageIndex) {
    const auto& all = allList();
    const auto it = std::find_if(all.begin(), all.end(), [&](const StageModel* m) {
        // Both ends count: with bands 1 to 10 and 10 to 20, stage 10 gets whichever comes first.
        return m->min_stage <= stageIndex && stageIndex <= m->max_stage;
    });
    return it == all.end() ? nullptr : *it;
}

}  // namespace Client::Game::Model::Master
