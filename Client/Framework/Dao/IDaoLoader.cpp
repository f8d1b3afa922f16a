#include "Client/Framework/Dao/IDaoLoader.h"

#include "engine/core/json.h"

namespace Client::Framework::Dao {

bool IsUsableMasterText(std::string_view text, std::string* why) {
    // The copy is parsed again when its table is built: here only checked.
    if (!Engine::Json::Accepts(text, why)) return false;
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);   // a byte-order mark, which the parser skips too
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first != std::string_view::npos && text[first] == '[') return true;
    if (why) *why = "not a JSON array";
    return false;
}

}  // namespace Client::Framework::Dao
