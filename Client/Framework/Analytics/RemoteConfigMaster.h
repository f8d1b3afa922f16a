#pragma once
// The remote-configuration defaults ("Texts/Master/RemoteConfigMaster"), in
// file order.

#include <string>
#include <vector>

#include "Client/Framework/Analytics/RemoteConfigModel.h"
#include "Client/Framework/Dao/MasterBase.h"

namespace Client::Game::Model::Master {

class RemoteConfigMaster : public Client::Framework::Dao::Master::MasterBase<RemoteConfigModel> {
    KG_MASTER(RemoteConfigMaster, "Client.Game.Model.Master.RemoteConfigMaster")

public:
    // The records in file order (fetched on first use).
    const std::vector<RemoteConfigModel*>& allList();
    // The first record whose key is exactly key, or null.
    RemoteConfigModel* Get(const std::string& key);

private:
    std::vector<RemoteConfigModel*> _allList;
    bool fetched_ = false;
};

}  // namespace Client::Game::Model::Master
