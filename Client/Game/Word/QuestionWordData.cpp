/*
 * Carries a puzzle between memory and its JSON form, and to and from the WordData folder. FromJson
 * does the checking: its helpers throw on a missing member, a wrong type or a value out of range,
 * and one catch turns this into a logged error and no result, so a caller never gets half a
 * puzzle. ToJson writes the member names and enum numbers that FromJson expects, so the two have
 * to change together. Create takes its lists unchecked.
 */
#include "Client/Game/Word/QuestionWordData.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <stdexcept>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "Client/Game/Word/Utf16.h"
#include "engine/core/application.h"
#include "engine/core/file_io.h"
#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/resources/resources.h"

namespace Client::Game::Word {

using Model::CellData;
using Model::CrossWordData;
using Json = nlohmann::ordered_json;

namespace {

// A member that must be a JSON array.
const nlohmann::json& ArrayField(const nlohmann::json& object, const char* name) {
    // A missing member makes at() throw, which FromJson catches like the errors thrown here.
    const auto& v = object.at(name);
    if (!v.is_array()) throw std::invalid_argument(std::string(name) + " is not a list");
    return v;
}

// A member that must be a JSON integer within the int range (get<int> would
// truncate a real and overflow on a large number).
int IntField(const nlohmann::json& object, const char* name) {
    const auto& v = object.at(name);
    // Unsigned comes first because the library also counts unsigned numbers as integers, and one
    // beyond the signed 64-bit range would turn negative if read as signed. So 3000000000 is
    // refused by size, and 2.0 because it is a real number.
    const bool fits = v.is_number_unsigned()  ? v.get<std::uint64_t>() <= INT_MAX
                      : v.is_number_integer() ? v.get<std::int64_t>() >= INT_MIN && v.get<std::int64_t>() <= INT_MAX
                                              : false;
    if (!fits) throw std::invalid_argument(std::string(name) + " is not an int: " + Engine::Json::Preview(v));
    return static_cast<int>(v.get<std::int64_t>());
}

// An x or y of a cell or word; what holds it names it in the error.
int PositionField(const nlohmann::json& object, const char* name, const char* what) {
    const int value = IntField(object, name);
    if (value < -QuestionWordData::kPositionLimit || value > QuestionWordData::kPositionLimit)
        throw std::out_of_range(fmt::format("{} {} {} lies outside -{}..{}", what, name, value, QuestionWordData::kPositionLimit,
                                            QuestionWordData::kPositionLimit));
    return value;
}

// The cells' extent along one axis must stay within kMaxSpan.
void CheckSpan(int min, int max, const char* axis) {
    // Both end cells count: from -3 to 4 is a span of 8.
    const int span = max - min + 1;   // positions are bounded, so this cannot overflow
    if (span > QuestionWordData::kMaxSpan)
        throw std::out_of_range(fmt::format("the cells span {} {}, more than {}", span, axis, QuestionWordData::kMaxSpan));
}

}  // namespace

QuestionWordData QuestionWordData::Create(const std::vector<QuestionData>& questionList,
                                          const std::vector<CrossWordData>& crossWordList, std::string fileName) {
    QuestionWordData asset;
    asset.name = std::move(fileName);
    asset.questionDatas = questionList;
    asset.crossWordData = crossWordList;
    return asset;
}

// Enums are stored as their numbers. The ordered JSON type keeps members in the order written
// here, so equal puzzles give equal text.
std::string QuestionWordData::ToJson() const {
    Json words = Json::array();
    for (const auto& q : questionDatas) {
        words.push_back({{"modelID", q.modelID},
                         {"position", {{"x", q.position.x}, {"y", q.position.y}}},
                         {"direction", static_cast<int>(q.direction)}});
    }
    Json cells = Json::array();
    for (const auto& c : crossWordData) {
        cells.push_back({{"data", {{"x", c.data.x}, {"y", c.data.y}, {"str", ToUtf8(c.data.str)}, {"disp", c.data.disp}}},
                         {"type", static_cast<int>(c.type)}});
    }
    const Json root = {{"questionDatas", std::move(words)}, {"crossWordData", std::move(cells)}};
    return root.dump();
}

std::optional<QuestionWordData> QuestionWordData::FromJson(const nlohmann::json& root, const std::string& name) {
    try {
        QuestionWordData asset;
        asset.name = name;
        for (const auto& q : ArrayField(root, "questionDatas")) {
            const int direction = IntField(q, "direction");
            // Tested before the cast below, which would otherwise make an enum value that is
            // neither direction.
            if (direction != 0 && direction != 1) throw std::out_of_range("direction " + std::to_string(direction));
            const auto& position = q.at("position");
            asset.questionDatas.emplace_back(IntField(q, "modelID"),
                                             Engine::Vector2Int{PositionField(position, "x", "word"), PositionField(position, "y", "word")},
                                             static_cast<QuestionData::Direction>(direction));
        }
        // Each starts at the opposite limit, so the first cell replaces both: after a cell at (2,
        // 5), min and max are both (2, 5).
        Engine::Vector2Int min{kPositionLimit, kPositionLimit}, max{-kPositionLimit, -kPositionLimit};
        for (const auto& c : ArrayField(root, "crossWordData")) {
            const auto& d = c.at("data");
            const int type = IntField(c, "type");
            if (type < 0 || type > 2) throw std::out_of_range("type " + std::to_string(type));
            std::u16string str = ToUtf16(d.at("str").get<std::string>());
            // A cell holds exactly one UTF-16 unit, so an empty text is refused, and so is a
            // character outside the basic plane, which takes two.
            if (str.size() != 1) throw std::out_of_range("cell text of " + std::to_string(str.size()) + " units");
            const Engine::Vector2Int at{PositionField(d, "x", "cell"), PositionField(d, "y", "cell")};
            min = Engine::Vector2Int::Min(min, at);
            max = Engine::Vector2Int::Max(max, at);
            asset.crossWordData.emplace_back(CellData(at.x, at.y, std::move(str), d.at("disp").get<bool>()),
                                             static_cast<CrossWordData::Type>(type));
        }
        // Without cells, min and max still hold their starting values and describe no extent.
        if (!asset.crossWordData.empty()) {
            CheckSpan(min.x, max.x, "columns");
            CheckSpan(min.y, max.y, "rows");
        }
        return asset;
    } catch (const std::exception& e) {
        // Also reached by the JSON library's own exceptions, such as a missing "position" or a
        // "disp" that is not a boolean.
        Engine::Log::Error("Puzzle asset " + name + " does not read: " + e.what());
        return std::nullopt;
    }
}

std::optional<QuestionWordData> QuestionWordData::Load(const std::string& fileName) {
    const auto asset = Engine::Resources::LoadJson("WordData/" + fileName);
    // A missing resource gives no result and no message from here, whereas one that is there but
    // malformed is logged by FromJson.
    if (!asset) return std::nullopt;
    return FromJson(asset->data, fileName);
}

// FileName(5, 2) gives "question5_2", a form that Save accepts as a name.
std::string QuestionWordData::FileName(int wordCount, int index) { return fmt::format("question{}_{}", wordCount, index); }

bool QuestionWordData::Save() const {
    // The name becomes part of a path, so dots and slashes are refused: "../a" or "a.b" cannot
    // lead out of the folder or change the extension. The ranges are written out because the
    // standard character tests depend on the locale and are undefined for negative char values.
    const bool plain = !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    });
    if (!plain) {
        Engine::Log::Error("Puzzle asset: refused to store under the name \"" + name + "\"");
        return false;
    }
    return Engine::WriteFileAtomic(Engine::Application::ResourceRoot() / "WordData" / (name + ".json"), ToJson());
}

}  // namespace Client::Game::Word
