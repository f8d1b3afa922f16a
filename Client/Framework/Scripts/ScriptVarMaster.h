#pragma once
// The declarations of the script variables: a name, a type ("Int", "Float"
// or "String") and a default written as text. The script engine reads the
// table itself, so it is registered with the framework's own tables under
// its game name ("Client.Game.Model.Master.ScriptVarMaster").

#include <optional>
#include <string>
#include <vector>

#include "Client/Framework/Dao/MasterBase.h"

namespace Client::Game::Model::Master {

class ScriptVarModel : public Client::Framework::Dao::Model::ModelBase {
public:
    std::string key;     // the variable's name, also its save key (no prefix)
    std::string type;    // a ScriptVar::ValueType member name
    std::string value;   // the default, as text
    KG_MODEL(ScriptVarModel, key, type, value)
};

class ScriptVarMaster : public Client::Framework::Dao::Master::MasterBase<ScriptVarModel> {
    KG_MASTER(ScriptVarMaster, "Client.Game.Model.Master.ScriptVarMaster")

public:
    // The key of every record in file order, repeats included.
    std::vector<std::string> Keys();
    // The first record with that key, or null.
    ScriptVarModel* Get(const std::string& key);

private:
    const std::vector<ScriptVarModel*>& List();
    std::optional<std::vector<ScriptVarModel*>> list;
};

}  // namespace Client::Game::Model::Master
