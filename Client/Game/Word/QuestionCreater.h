#pragma once
// The debug menu's depth-first crossword generator: words laid one after
// another, each crossing the word before it at right angles, that the menu
// only logs.
//
// The first word is drawn from the word table (without the words longer than
// both sides of the field), laid with its middle at the field's centre,
// vertical when it is longer than the field is wide. Each next word holds a
// letter of the word before it (drawn once per word, never next to where
// that word was crossed itself), is found by up to 1,000 draws among the
// words holding that kana (longer than three kana, but for the last word),
// placed by the kana's first occurrence, and must keep inside the field short
// of its last row and column and keep clear of the letters already placed.
// A failed branch is tried again up to 500 times; words tried stay out of the
// pool. Draws use the engine's shared generator (AMath::Rand).
//
// Nothing is drawn from an empty list: an empty pool or a word without a
// letter left to cross ends the branch with false.

#ifdef KANAGRID_DEBUG

#include <optional>
#include <string>
#include <vector>

#include "Client/Game/Model/Master/WordMaster.h"
#include "Client/Game/Word/QuestionData.h"
#include "engine/math/vector.h"

namespace Client::Game::Word {

class QuestionCreater {
public:
    using Cell = Engine::Vector2Int;
    using Pool = std::vector<Model::Master::WordModel*>;

    static constexpr int MaxLoop = 500;
    static constexpr int kDraws = 1000;   // draws of one FindSatisfyWord

    struct QuestionCondition {
        QuestionData::Direction direction = QuestionData::Direction::Horizontal;   // of the word to find
        char16_t includeChar = 0;                                                  // the shared kana
        Cell charPosition;                                                         // its cell
    };

    struct PrevWordData {
        std::u16string word;   // the reading
        int crossIndex = -2;   // where it crosses the word before it; -2 for the first word
        Cell position;         // head cell
        QuestionData::Direction direction = QuestionData::Direction::Horizontal;
    };

    int panelSizeX = 0;
    int panelSizeY = 0;
    int requestNumWord = 0;

    // master: the word table; null takes the registered WordMaster.
    explicit QuestionCreater(Model::Master::WordMaster* master = nullptr) : master_(master) {}

    // dataList (emptied first) gets numWord crossing words and true, or stays
    // empty with false.
    bool CreateQuestion(int sizeX, int sizeY, int numWord, std::vector<QuestionData>& dataList);

    // ---- Steps of the search (the search runs these) --------------------------
    // panel: one cell per placed letter (a crossing cell twice).
    bool _CreateQuestion(std::vector<QuestionData>& dataList, Pool& modelList, std::vector<Cell>& panel,
                         const PrevWordData& prevData);
    // The crossing letters the next word may take from prev: every index but
    // crossIndex and its two neighbours.
    static std::vector<int> CrossCandidates(const PrevWordData& prev);
    std::optional<QuestionData> FindSatisfyWord(Pool& modelList, const QuestionCondition& condition,
                                                bool apploveThreeWords, const std::vector<Cell>& panel);
    // Inside the field, the last row and column excluded.
    bool IsSatisfyBorder(Cell headPosition, const std::u16string& word, QuestionData::Direction direction) const;
    // True (refuse) when a cell around the word other than at its crossing is
    // taken: the head's and the tail's four neighbours (unless crossed there)
    // and both sides of every other inner letter.
    static bool IsInterferenceOnPanel(Cell headPos, const std::u16string& word, int crossIndex,
                                      const std::vector<Cell>& panel, QuestionData::Direction dir);

    // Runs a search on a 20 x 20 field for numWord words and logs every word
    // placed: "word:{0}, pos:{1}, dir:{2}" (reading, "(x, y)", direction).
    static void LogQuestion(int numWord, Model::Master::WordMaster* master = nullptr);

private:
    Model::Master::WordMaster* Master() const;
    static void AddCells(std::vector<Cell>& panel, Cell head, std::size_t length, QuestionData::Direction dir);
    static void RemoveCells(std::vector<Cell>& panel, Cell head, std::size_t length, QuestionData::Direction dir);

    Model::Master::WordMaster* master_;
};

}  // namespace Client::Game::Word

#endif  // KANAGRID_DEBUG
