#pragma once
// Makes remote-configuration records (the server values replace the
// defaults' records with new ones).

#include <string>

#include "Client/Framework/Analytics/RemoteConfigModel.h"

namespace Client::Game::Model::Master {

class RemoteConfigModelService {
public:
    static RemoteConfigModel Create(int id, const std::string& key, const std::string& defaultValue, const std::string& valueType,
                                    const std::string& initial_version, const std::string& comment);
};

}  // namespace Client::Game::Model::Master
