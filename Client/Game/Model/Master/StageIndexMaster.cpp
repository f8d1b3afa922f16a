/*
 * Fetches the stage records once and serves both the full list and the lookup by id from the kept
 * pointers.
 */
#include "Client/Game/Model/Master/StageIndexMaster.h"

#include <algorithm>

namespace Client::Game::Model::Master {

const std::vector<StageIndexModel*>& StageIndexMaster::allList() {
    if (!fetched_) {
        _allList = GetAllRecord();
        // Set even when the fetch gave nothing, so an empty first result is kept too.
        fetched_ = true;
    }
    return _allList;
}

StageIndexModel* StageIndexMaster::Get(int stageIndex) {
    const auto& all = allList();
    const auto it = std::find_if(all.begin(), all.end(), [&](const StageIndexModel* m) { return m->id == stageIndex; });
    return it == all.end() ? nullptr : *it;
}

}  // namespace Client::Game::Model::Master
