#pragma once
// Helpers shared by the content tables: the table's record list, fetched
// from the table on first use and kept (callers may edit it, as the tables'
// users could always do), first-match lookups over it, and enum member
// names read from record texts.

#include <algorithm>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "Client/Framework/Dao/MasterBase.h"

namespace Client::Game::Model::Master {

template <class T>
class RecordList {
public:
    std::vector<T*>& Of(const Client::Framework::Dao::Master::MasterBase<T>& table) {
        if (!fetched_) {
            list_ = table.GetAllRecord();
            fetched_ = true;
        }
        return list_;
    }

private:
    std::vector<T*> list_;
    bool fetched_ = false;
};

// The first record of list that pred accepts; null when none.
template <class T, class Pred>
T* FirstOf(const std::vector<T*>& list, Pred pred) {
    const auto it = std::find_if(list.begin(), list.end(), [&](const T* r) { return r && pred(*r); });
    return it == list.end() ? nullptr : *it;
}

template <class T>
T* FirstWithId(const std::vector<T*>& list, int id) {
    return FirstOf(list, [id](const T& r) { return r.id == id; });
}

struct EnumText {
    bool ignoreCase = false;   // any letter case names the member
    bool allowNumber = false;  // a text of decimal digits names the member of that number
};

// The index of the member that text names in names (members numbered 0, 1,
// ... in order). A text that names none is logged (with what) and gives 0,
// the first member.
int ParseEnumText(std::string_view text, std::initializer_list<std::string_view> names, EnumText how,
                  std::string_view what);

}  // namespace Client::Game::Model::Master
