#pragma once
// The localisation table: for each text key its text in Japanese, English,
// Korean, simplified and traditional Chinese. The framework reads it
// directly; it is registered with the framework's own tables under its game
// name ("Client.Game.Model.Master.LocalizationMaster"), so the root master
// lists it as "LocalizationMaster".
//
// A text may hold "{0}", "{1}", ... items for the arguments of
// LocalizeManager::GetText, and a backslash followed by "n" where a line
// break belongs.

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "Client/Framework/Dao/MasterBase.h"
#include "engine/core/application.h"

namespace Client::Game::Model::Master {

class LocalizationModel : public Client::Framework::Dao::Model::ModelBase {
public:
    std::string key;
    std::string jp;
    std::string en;   // also every language without a column of its own
    std::string kr;
    std::string cn;   // simplified Chinese, also the generic Chinese setting
    std::string tw;
    KG_MODEL(LocalizationModel, key, jp, en, kr, cn, tw)

    // jp, kr, cn (Chinese and ChineseSimplified), tw, else en.
    const std::string& Get(Engine::SystemLanguage language) const;
};

class LocalizationMaster : public Client::Framework::Dao::Master::MasterBase<LocalizationModel> {
    KG_MASTER(LocalizationMaster, "Client.Game.Model.Master.LocalizationMaster")

public:
    // All records in file order (built on first use and kept).
    const std::vector<LocalizationModel*>& allList();
    // The first record in file order whose key is exactly key, or null; the
    // answer, null included, is cached per key.
    LocalizationModel* Get(const std::string& key);
    // That record's text for the language, or "" when no record has the key.
    std::string Get(const std::string& key, Engine::SystemLanguage lang);

private:
    std::optional<std::vector<LocalizationModel*>> _allList;
    std::unordered_map<std::string, LocalizationModel*> cachedDict;
};

}  // namespace Client::Game::Model::Master
