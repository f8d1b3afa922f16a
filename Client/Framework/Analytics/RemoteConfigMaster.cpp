/*
 * Loads the table once, on first access even if it came back empty, and finds keys by linear scan,
 * so the earliest duplicate wins.
 */
#include "Client/Framework/Analytics/RemoteConfigMaster.h"

namespace Client::Game::Model::Master {

const std::vector<RemoteConfigModel*>& RemoteConfigMaster::allList() {
    if (!fetched_) {
        _allList = GetAllRecord();
        fetched_ = true;
    }
    return _allList;
}

RemoteConfigModel* RemoteConfigMaster::Get(const std::string& key) {
    for (RemoteConfigModel* record : allList())
        if (record->key == key) return record;
    return nullptr;
}

}  // namespace Client::Game::Model::Master
