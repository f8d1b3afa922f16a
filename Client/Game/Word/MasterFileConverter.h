#pragma once
// The step from the tools' tab-separated files to the packaged master files:
// Texts/Word/WordListMaster.csv -> Texts/Master/WordMaster.json and
// Texts/Word/StageIndexMaster.csv -> Texts/Master/StageIndexMaster.json, each
// a JSON array with one record object per line, in file order.
//
// A file is converted whole or not at all: a wrong header, a row without
// exactly three fields, a field that is not what its column needs (ids and
// numbers in decimal, a non-empty reading, a word count of 3 to 14, a blank
// percentage of 0 to 100), a row that is not UTF-8 or a repeated id is logged with its line number and
// nothing is written for that file.

#include <optional>
#include <string>
#include <string_view>

namespace Client::Game::Word {

class MasterFileConverter {
public:
    static std::optional<std::string> WordMasterJson(std::string_view csv);
    static std::optional<std::string> StageIndexMasterJson(std::string_view csv);
    // Converts both files under the resource root; false when either fails.
    static bool ConvertAll();
};

}  // namespace Client::Game::Word
