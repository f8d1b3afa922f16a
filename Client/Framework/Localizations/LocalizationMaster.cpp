/*
 * Answers text lookups by key, then by language. The first lookup of a key walks the record list,
 * and later ones come from a cache. Neither the list nor the cache is refreshed here, so records
 * are expected to stay in place once reading has begun.
 */
#include "Client/Framework/Localizations/LocalizationMaster.h"

namespace Client::Game::Model::Master {

const std::string& LocalizationModel::Get(Engine::SystemLanguage language) const {
    switch (language) {
        case Engine::SystemLanguage::Japanese: return jp;
        case Engine::SystemLanguage::Korean: return kr;
        case Engine::SystemLanguage::Chinese:
        case Engine::SystemLanguage::ChineseSimplified: return cn;
        case Engine::SystemLanguage::ChineseTraditional: return tw;
        // Unknown and languages without a column land here.
        default: return en;
    }
}

const std::vector<LocalizationModel*>& LocalizationMaster::allList() {
    if (!_allList) _allList = GetAllRecord();
    return *_allList;
}

LocalizationModel* LocalizationMaster::Get(const std::string& key) {
    if (auto it = cachedDict.find(key); it != cachedDict.end()) return it->second;
    LocalizationModel* found = nullptr;
    for (LocalizationModel* record : allList()) {
        if (record->key == key) {
            found = record;
            break;
        }
    }
    // A miss is stored as null too, which spares repeated requests for an absent key another full
    // scan.
    cachedDict.emplace(key, found);
    return found;
}

std::string LocalizationMaster::Get(const std::string& key, Engine::SystemLanguage lang) {
    const LocalizationModel* record = Get(key);
    // A record with an empty column also gives "", so the result alone does not tell a missing key
    // from an empty text.
    return record ? record->Get(lang) : std::string();
}

}  // namespace Client::Game::Model::Master
