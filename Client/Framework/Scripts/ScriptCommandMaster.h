#pragma once
// The script rows: each names a command, carries six text arguments and a
// text. A row's position in file order is its script index, and scripts run
// in file order. The script engine reads the table itself, so it is
// registered with the framework's own tables under its game name
// ("Client.Game.Model.Master.ScriptCommandMaster").
//
// Like every table, the loader keeps the first row of a repeated id and drops
// the later ones, which shifts the script; the dropped rows are remembered
// for the script checker.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Client/Framework/Dao/MasterBase.h"

namespace Client::Game::Model::Master {

class ScriptCommandModel : public Client::Framework::Dao::Model::ModelBase {
public:
    std::string command;   // "Label" opens an entry point named by arg1
    std::string arg1;
    std::string arg2;
    std::string arg3;
    std::string arg4;
    std::string arg5;
    std::string arg6;
    std::string text;
    KG_MODEL(ScriptCommandModel, command, arg1, arg2, arg3, arg4, arg5, arg6, text)

    // arg1 ... arg6 by number; "" for any other n.
    const std::string& Arg(int n) const;
};

class ScriptCommandMaster : public Client::Framework::Dao::Master::MasterBase<ScriptCommandModel> {
public:
    static constexpr std::string_view kFullName = "Client.Game.Model.Master.ScriptCommandMaster";
    static constexpr std::string_view kSimpleName = "ScriptCommandMaster";

    explicit ScriptCommandMaster(const nlohmann::json& list);
    const std::string& DictionaryKey() const override;

    // A row the loader dropped: its 1-based place among the file's elements
    // and its id.
    struct DroppedRow {
        std::size_t element;
        int id;
    };
    const std::vector<DroppedRow>& DroppedRows() const { return dropped; }

    // The row at a script index, or null.
    ScriptCommandModel* Get(int index);
    const std::vector<ScriptCommandModel*>& Rows();

private:
    std::optional<std::vector<ScriptCommandModel*>> rows;
    std::vector<DroppedRow> dropped;
};

}  // namespace Client::Game::Model::Master
