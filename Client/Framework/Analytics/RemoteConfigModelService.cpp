/*
 * Fills a new record field by field and returns it by value. The type text is stored unchecked, so
 * an unknown type shows up only later, when GetValueType returns nothing.
 */
#include "Client/Framework/Analytics/RemoteConfigModelService.h"

namespace Client::Game::Model::Master {

RemoteConfigModel RemoteConfigModelService::Create(int id, const std::string& key, const std::string& defaultValue,
                                                   const std::string& valueType, const std::string& initial_version,
                                                   const std::string& comment) {
    RemoteConfigModel model;
    model.id = id;
    model.key = key;
    model.value = defaultValue;
    model.value_type = valueType;
    model.initial_version = initial_version;
    model.comment = comment;
    return model;
}

}  // namespace Client::Game::Model::Master
