/*
 * Fetches the whole record table on first use and keeps the list of pointers, so later calls to
 * Keys and Get reuse it; Get scans it in order.
 */
#include "Client/Framework/Scripts/ScriptVarMaster.h"

namespace Client::Game::Model::Master {

const std::vector<ScriptVarModel*>& ScriptVarMaster::List() {
    if (!list) list = GetAllRecord();
    return *list;
}

std::vector<std::string> ScriptVarMaster::Keys() {
    std::vector<std::string> keys;
    keys.reserve(List().size());
    for (const ScriptVarModel* record : List()) keys.push_back(record->key);
    return keys;
}

ScriptVarModel* ScriptVarMaster::Get(const std::string& key) {
    for (ScriptVarModel* record : List())
        if (record->key == key) return record;
    return nullptr;
}

}  // namespace Client::Game::Model::Master
