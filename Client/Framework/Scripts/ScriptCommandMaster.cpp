/*
 * Serves the script rows by position and, while the table is constructed, notes which rows repeat
 * an earlier id. The constructor walks the same JSON the base class was given; Rows fetches the
 * row pointers on first use and Get indexes them.
 */
#include "Client/Framework/Scripts/ScriptCommandMaster.h"

#include <set>

namespace Client::Game::Model::Master {

const std::string& ScriptCommandModel::Arg(int n) const {
    static const std::string none;
    switch (n) {
        case 1: return arg1;
        case 2: return arg2;
        case 3: return arg3;
        case 4: return arg4;
        case 5: return arg5;
        case 6: return arg6;
        default: return none;
    }
}

ScriptCommandMaster::ScriptCommandMaster(const nlohmann::json& list) : MasterBase(list, kSimpleName) {
    if (!list.is_array()) return;
    // The same rule as the loader's: a record's key is its id (-1 without one).
    using Client::Framework::Dao::Model::FieldMapper;
    std::set<int> seen;
    std::size_t element = 0;
    for (const auto& row : list) {
        ++element;
        if (!row.is_object()) continue;
        int id = -1;
        if (auto it = row.find("id"); it != row.end()) id = FieldMapper::ToInt(*it).value_or(-1);
        // With ids 5, 7, 5 the third element is recorded as {3, 5}. Non-objects advance the
        // element count but claim no id.
        if (!seen.insert(id).second) dropped.push_back({element, id});
    }
}

const std::string& ScriptCommandMaster::DictionaryKey() const {
    static const std::string key(kFullName);
    return key;
}

const std::vector<ScriptCommandModel*>& ScriptCommandMaster::Rows() {
    // Fetched once; later calls return the same list.
    if (!rows) rows = GetAllRecord();
    return *rows;
}

ScriptCommandModel* ScriptCommandMaster::Get(int index) {
    const auto& all = Rows();
    return index >= 0 && static_cast<std::size_t>(index) < all.size() ? all[static_cast<std::size_t>(index)] : nullptr;
}

}  // namespace Client::Game::Model::Master
