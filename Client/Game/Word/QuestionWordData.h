#pragma once
// The prepared-puzzle asset: a generated puzzle's words and classified cells,
// stored as the JSON resource "WordData/question{w}_{n}".
//
//   {"questionDatas":[{"modelID":12,"position":{"x":4,"y":4},"direction":0},...],
//    "crossWordData":[{"data":{"x":4,"y":4,"str":"あ","disp":true},"type":0},...]}
//
// Words in the generator's output order; cells all Head, then all Cross, then
// all Other, each stored shown (the loader decides what is blank). A position
// can carry a Head and an Other entry with the same letter.

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Client/Game/Model/CrossWordData.h"
#include "Client/Game/Word/QuestionData.h"

namespace Client::Game::Word {

class QuestionWordData {
public:
    std::string name;   // the resource name it is stored under ("question4_0")
    std::vector<QuestionData> questionDatas;
    std::vector<Model::CrossWordData> crossWordData;

    // A new asset holding copies of both lists.
    static QuestionWordData Create(const std::vector<QuestionData>& questionList,
                                   const std::vector<Model::CrossWordData>& crossWordList, std::string fileName);

    // Every cell and word position lies within -kPositionLimit..kPositionLimit
    // on both axes, and the cells span at most kMaxSpan columns and rows (the
    // shipped puzzles span 11 x 9), so a board built from an asset stays small
    // and no extent or step along a word can overflow.
    static constexpr int kPositionLimit = 1000;
    static constexpr int kMaxSpan = 32;

    // Compact JSON (no blanks), the form the assets are stored in.
    std::string ToJson() const;
    // Empty (with a logged error) for JSON that is not an asset of this form:
    // a missing or mistyped field, a direction or type out of range,
    // a cell text that is not one UTF-16 unit, a position or span beyond the
    // limits above.
    static std::optional<QuestionWordData> FromJson(const nlohmann::json& json, const std::string& name);
    // The packaged asset "WordData/" + fileName; empty when there is none or
    // it does not read.
    static std::optional<QuestionWordData> Load(const std::string& fileName);

    // ---- Storing (the authoring scene) --------------------------------------
    // "question{wordCount}_{index}".
    static std::string FileName(int wordCount, int index);
    // Writes the asset to <data folder>/Client/Resources/WordData/<name>.json
    // atomically, replacing a stored one. A name other than ASCII letters,
    // digits and underscores is refused (logged), so nothing is written
    // outside that folder; false on any failure (logged), the old file kept.
    bool Save() const;
};

}  // namespace Client::Game::Word
