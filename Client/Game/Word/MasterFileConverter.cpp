/*
 * Turns tab-separated text into JSON through one shared row loop, Convert, to which each table
 * passes its header line and a RowReader for the columns after the id. ConvertFile reads a source
 * file, hands its text to the table's converter and writes only if JSON comes back. Finished
 * records wait in a list until the last row has passed, so a late error leaves no partial output.
 */
#include "Client/Game/Word/MasterFileConverter.h"

#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <utf8.h>

#include "Client/Game/Word/DecimalText.h"
#include "engine/core/application.h"
#include "engine/core/file_io.h"
#include "engine/core/log.h"

namespace Client::Game::Word {
namespace {

using Json = nlohmann::ordered_json;
using Fields = std::vector<std::string_view>;
// Turns one row's fields into a record, or returns why it cannot.
using RowReader = std::function<std::string(const Fields& fields, Json& record)>;

// Empty fields are kept: "a\t" gives two fields and an empty line gives one. The fields are views
// into the line, valid only while the source text lives.
Fields SplitTabs(std::string_view line) {
    Fields fields;
    while (true) {
        const auto tab = line.find('\t');
        fields.push_back(line.substr(0, tab));
        if (tab == std::string_view::npos) return fields;
        line.remove_prefix(tab + 1);
    }
}

std::optional<std::string> Convert(std::string_view csv, const std::string& fileName, std::string_view header,
                                   const RowReader& read) {
    if (csv.starts_with("\xEF\xBB\xBF")) csv.remove_prefix(3);
    std::vector<std::string> records;
    std::set<int> ids;
    int lineNumber = 0;
    // A line feed at the end of the file starts no further row, since nothing is left to read
    // after it. A blank line before the end does count as a row, and fails with 1 field instead of
    // 3.
    while (!csv.empty()) {
        const auto end = csv.find('\n');
        std::string_view line = csv.substr(0, end);
        csv.remove_prefix(end == std::string_view::npos ? csv.size() : end + 1);
        ++lineNumber;
        if (line.ends_with('\r')) line.remove_suffix(1);
        // Captures lineNumber by reference, so the message names the current line; the returned
        // nullopt becomes Convert's own result.
        const auto fail = [&](const std::string& why) {
            Engine::Log::Error(fmt::format("{} line {}: {}; nothing written", fileName, lineNumber, why));
            return std::nullopt;
        };
        if (lineNumber == 1) {
            if (line != header) return fail("the header is not \"" + std::string(header) + "\"");
            continue;
        }
        // Checked before a record is built because the JSON library throws when it dumps a string
        // that is not valid UTF-8.
        if (!utf8::is_valid(line.begin(), line.end())) return fail("the row is not valid UTF-8");
        const Fields fields = SplitTabs(line);
        if (fields.size() != 3) return fail(fmt::format("{} fields instead of 3", fields.size()));
        const auto id = ParseDecimal(fields[0]);
        if (!id) return fail("the id is not a decimal number");
        // The set holds numbers, not text, so "7" and "007" count as the same id.
        if (!ids.insert(*id).second) return fail(fmt::format("the id {} is repeated", *id));
        Json record = {{"id", *id}};
        // An empty string from the reader means success; other text is the reason that goes into
        // the log.
        if (const std::string why = read(fields, record); !why.empty()) return fail(why);
        records.push_back(record.dump());
    }
    // Reached with no line counted when the text is empty or only a byte-order mark. A header
    // without rows is accepted and gives an empty array.
    if (lineNumber == 0) {
        Engine::Log::Error(fileName + " is empty; nothing written");
        return std::nullopt;
    }
    std::string json = "[\n";
    for (std::size_t i = 0; i < records.size(); ++i) {
        json += records[i];
        json += i + 1 < records.size() ? ",\n" : "\n";
    }
    json += "]\n";
    return json;
}

bool ConvertFile(const std::string& csvName, const std::string& masterName,
                 std::optional<std::string> (*convert)(std::string_view)) {
    const auto root = Engine::Application::ResourceRoot();
    const auto source = root / "Texts" / "Word" / csvName;
    // Opened in binary so the bytes reach Convert unchanged; it deals with the byte-order mark and
    // carriage returns itself.
    std::ifstream in(source, std::ios::binary);
    if (!in) {
        Engine::Log::Error(source.string() + " is missing; nothing written");
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    const auto json = convert(text.str());
    if (!json || !Engine::WriteFileAtomic(root / "Texts" / "Master" / (masterName + ".json"), *json)) return false;
    Engine::Log::Info("Saved " + masterName);
    return true;
}

}  // namespace

std::optional<std::string> MasterFileConverter::WordMasterJson(std::string_view csv) {
    return Convert(csv, "WordListMaster.csv", "id\treading\tword", [](const Fields& f, Json& record) {
        // Only the reading is required here; an empty word passes and is stored as an empty
        // string.
        if (f[1].empty()) return std::string("the reading is empty");
        record["reading"] = std::string(f[1]);
        record["word"] = std::string(f[2]);
        return std::string();
    });
}

std::optional<std::string> MasterFileConverter::StageIndexMasterJson(std::string_view csv) {
    return Convert(csv, "StageIndexMaster.csv", "id\tword_count\tblank_per", [](const Fields& f, Json& record) {
        const auto count = ParseDecimal(f[1]);
        const auto blank = ParseDecimal(f[2]);
        // The missing value is tested first, since reading an empty optional is undefined. Both
        // limits are included: 3 and 14 pass, 2 and 15 do not.
        if (!count || *count < 3 || *count > 14) return std::string("the word count is not 3 to 14");
        if (!blank || *blank < 0 || *blank > 100) return std::string("the blank percentage is not 0 to 100");
        record["word_count"] = *count;
        record["blank_per"] = *blank;
        return std::string();
    });
}

bool MasterFileConverter::ConvertAll() {
    bool ok = ConvertFile("WordListMaster.csv", "WordMaster", &WordMasterJson);
    // The call stands before "&& ok" so that the second file is converted even when the first has
    // failed.
    ok = ConvertFile("StageIndexMaster.csv", "StageIndexMaster", &StageIndexMasterJson) && ok;
    return ok;
}

}  // namespace Client::Game::Word
