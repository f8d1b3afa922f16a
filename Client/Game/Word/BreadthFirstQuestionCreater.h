#pragma once
// The crossword generator: a breadth-first search for a chain of words in
// which each word crosses the one before it at right angles.
//
// The search starts from a random three-kana word laid horizontally with its
// middle letter at the field's centre and extends every queued chain by up to
// five perpendicular words that share a kana with its last word and keep clear
// of the other letters, until a chain of at least numWord words passes the
// final check (no repeated reading among its last numWord words, which fit the
// field). Chains never grow beyond 20 words. Draws use the engine's shared
// random generator.
//
// The word pool is the word table's own record list: every search first
// removes from it the words longer than 4 kana, for the rest of the process.
//
// Occupancy: only the cells of a chain's last numWord words (and, while the
// chain is not longer than that, of the siblings found before it) count as
// occupied. The interference rule depends only on a candidate's length and
// crossing index, so each search tests every such class of candidates once; a
// search in which no class of its candidates can pass ends without drawing.

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "Client/Game/Model/Master/WordMaster.h"
#include "Client/Game/Word/QuestionData.h"
#include "engine/math/vector.h"

namespace Client::Game::Word {

class BreadthFirstQuestionCreater {
public:
    using Cell = Engine::Vector2Int;

    // A chain node: a word and the node of the word it crosses.
    struct VisitedData {
        QuestionData data;
        std::shared_ptr<const VisitedData> parent;   // null for the first word
        int distance = 1;                            // chain length up to this word
        std::u16string word;                         // the reading
    };

    // A queued chain: its last node, where that word was entered and the cells
    // recorded for it.
    struct PrevData {
        int crossIndex = 1;   // index in the last word of the letter shared with its parent
        std::shared_ptr<const VisitedData> visitedData;
        std::vector<Cell> panel;

        Cell Position() const { return visitedData->data.position; }
        QuestionData::Direction Direction() const { return visitedData->data.direction; }
        const std::u16string& Word() const { return visitedData->word; }
        int Distance() const { return visitedData->distance; }
        // panel itself while Distance <= requestNum; otherwise the cells of
        // the chain's last requestNum words (last word first, each from its
        // first letter).
        std::vector<Cell> Panel(int requestNum) const;
    };

    struct QuestionCondition {
        QuestionData::Direction direction;   // of the word to find
        char16_t includeChar;                // the shared kana
        Cell charPosition;                   // the crossing cell
    };

    static constexpr std::array<Cell, 4> SurroundOffset{{{1, 0}, {-1, 0}, {0, 1}, {0, -1}}};
    static constexpr int SurroundMax = 4;
    static constexpr int kMaxChainLength = 20;
    static constexpr int kTries = 5;
    static constexpr int kDraws = 1000;

    // master: the word table (null gives failed searches).
    explicit BreadthFirstQuestionCreater(Model::Master::WordMaster* master);

    // True when a chain was found: dataList (given empty) then holds its
    // numWord words, oldest first, with positions inside 0..sizeX, 0..sizeY.
    bool CreateQuestion(int sizeX, int sizeY, int numWord, std::vector<QuestionData>& dataList);

    // The longest the queue grew during the last search.
    std::size_t PeakQueueLength() const { return peakQueue_; }

    // ---- Steps of the search ------------------------------------------------
    // The search runs these; they read the field size and numWord of the
    // current search (SetRequest sets them without searching).
    void SetRequest(int sizeX, int sizeY, int numWord);

    // The crossing index of the chain's last word: 1 for the first word; for a
    // three-kana word 2 when entered at 0, else 0; otherwise a random index
    // other than the entry, never the end opposite the entry; -1 when none.
    int GetCrossIndex(const PrevData& chain);

    // The final check and the output: when the chain's last numWord words
    // have distinct readings and its checked cells fit the field, they are
    // shifted into the field, added to dataList newest first, dataList is
    // reversed and true returned.
    bool TryComplete(const PrevData& chain, std::vector<QuestionData>& dataList) const;

    // A word that holds condition.includeChar (at its first occurrence) at
    // condition.charPosition, runs in condition.direction and keeps clear of
    // panel: up to 1,000 uniform draws among the table's words holding the
    // kana; a three-kana word entered at its middle is refused.
    std::optional<VisitedData> SearchWord(const QuestionCondition& condition, const std::vector<Cell>& panel);

    // The interference rule, by a scan of panel: a word with first letter at
    // head, length letters, crossing index crossIndex, running in dir, touches
    // an occupied cell other than at its crossing.
    static bool IsInterfere(Cell head, int length, int crossIndex, QuestionData::Direction dir,
                            const std::vector<Cell>& panel);

    // Occupied cells with constant-time membership: a stamped grid around an
    // origin, and a list for cells outside it. Same answers as a scan.
    class Occupancy {
    public:
        Occupancy();
        void Reset(Cell origin);
        void Add(Cell c);
        bool Contains(Cell c) const;

    private:
        static constexpr int kSpan = 128;
        bool Index(Cell c, std::size_t& index) const;
        Cell origin_;
        std::uint32_t stamp_ = 0;
        std::vector<std::uint32_t> grid_;
        std::vector<Cell> outside_;
    };

private:
    // Which (length, crossing index) classes occur among one kana's
    // candidates: bit length * 8 + index, for lengths up to 7.
    struct CandidateClasses {
        std::uint64_t present = 0;
        bool hasUnclassed = false;   // a candidate too long to be classed
    };

    void Expand(const PrevData& chain);
    std::optional<VisitedData> FindWord(const QuestionCondition& condition);
    const CandidateClasses& ClassesOf(char16_t kana, const std::vector<Model::Master::WordModel*>& candidates);

    int panelSizeX = 0;
    int panelSizeY = 0;
    int requestNumWord = 0;
    Model::Master::WordMaster* master = nullptr;
    std::vector<Model::Master::WordModel*>* modelList = nullptr;
    std::deque<PrevData> queue;
    std::vector<int> indexList;

    Occupancy occupancy_;
    Cell fieldOrigin_;
    std::size_t peakQueue_ = 0;
    std::unordered_map<char16_t, std::unique_ptr<CandidateClasses>> classes_;
};

}  // namespace Client::Game::Word
