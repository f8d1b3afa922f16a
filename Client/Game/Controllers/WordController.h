#pragma once
// The play controller: runs one crossword on the puzzle screen.
//
// Initialize loads the prepared puzzle with its blanks and has the board view
// build the board and one stock tile per blank (in blank order, not
// shuffled); a missing puzzle gives a fixed sample grid without words, which
// can be filled but is never judged. Then taps drive it:
//   a tile tap    puts the tile's kana into the cursor cell (a tile already
//                 there goes back), or, for a tile on the board, takes it
//                 back and puts the cursor on its cell
//   a board tap   puts the cursor on the cell and gives back its tile
// After every change each word whose cells are all filled is judged, in the
// puzzle's word order: a right word is solved (its cells locked as Match, its
// tiles used up, its display form shown on the banner), a wrong one marked
// Wrong. The cursor then moves on by the cursor rule unless it sits on a
// Wrong cell. The clue text names the word or words through the cursor cell.
//
// Cursor rule: the next unsolved cell after the cursor in the word through it
// in the current direction, then in the other direction (wrapping to the
// word's first unsolved cell); otherwise the first unsolved cell of the first
// word with the fewest (1 to holeMaxCount) unsolved cells; otherwise it stays.
// A filled but unjudged cell counts as unsolved. Placing the cursor in the
// same column as before makes the direction Vertical, else Horizontal.

#include <memory>
#include <string>
#include <vector>

#include "Client/Framework/Core/SystemBehaviour.h"
#include "Client/Game/Containers/WordContainer.h"
#include "Client/Game/Model/CellData.h"
#include "Client/Game/Word/CrossWordConverter.h"
#include "Client/Game/Word/QuestionData.h"
#include "engine/math/vector.h"
#include "engine/tween/tween.h"

namespace Engine {
class Image;
class RectTransform;
class Text;
}  // namespace Engine

namespace Client::Game::Controllers {

class WordController : public Client::Framework::Core::SystemBehaviour {
    ENGINE_COMPONENT(WordController, "Client.Game.Controllers.WordController")

public:
    using WordCellContainer = Container::WordCellContainer;
    using Direction = Word::QuestionData::Direction;

    static constexpr int holeMaxCount = 10;       // most unsolved cells the cursor search looks for in a word
    static constexpr int probremCellSize = 60;    // board cell size in board units
    static constexpr float cursorSpeed = 20;      // glide factor of the cursor frame

    // ---- Scene data ---------------------------------------------------------
    Engine::Ref<Engine::Text> perfectHintText;    // the clue text
    Engine::Ref<Engine::Image> successImage;      // the solved-word banner, with a child text

    // ---- Play ---------------------------------------------------------------
    // Loads "question" + wordNum + "_" + index with blankRate and builds the
    // board (the sample grid when there is no such puzzle).
    void Initialize(Containers::WordContainer* wordContainer, int wordNum, int index, float blankRate);
    using Client::Framework::Core::SystemBehaviour::Initialize;
    // Each frame: the cursor frame glides toward the cursor cell.
    void OnUpdate();
    bool IsGameClear() const { return isGameClear; }
    int GetWordQuestionNum() const { return questionWordNum; }
    void ForcedGameClear() { isGameClear = true; }
    // The hint: the right kana into the cursor cell, locked; the tile it
    // takes is used up. Nothing without an open cursor cell; without a tile
    // of that kana it places nothing and still judges.
    void SetAnswer();
    // Whether SetAnswer would place a kana now: an open cursor cell and a
    // tile of its kana left (a hint costs nothing when it would not).
    bool CanSetAnswer() const;

    // ---- Tap actions of the board cells and the stock tiles -------------------
    void OnTouchedProbremCell(int x, int y);
    void OnTouchedStockCell(int x, int y);

    // ---- State ----------------------------------------------------------------
    // The letter cells, shifted so that the board starts at 0; disp true =
    // shown or solved.
    const std::vector<Model::CellData>& GetCellDataList() const { return cellDataList; }
    Engine::Vector2Int GetCurCellPos() const { return curCellPos; }   // (-1, -1): none
    Direction GetCursorDirection() const { return cursorDirection; }
    Engine::Vector2Int GetGapCellPos() const { return gapCellPos; }
    Engine::RectTransform* GetSelectTransform() const { return selectTransform.Get(); }

    // The grid shown when the prepared puzzle is missing (12 x 8, no words).
    static std::vector<Model::CellData> SampleCellDatas();

private:
    // A word of the puzzle on the shifted board.
    struct WordCells {
        Direction direction = Direction::Horizontal;
        Engine::Vector2Int entry;     // first letter, shifted
        std::u16string reading;       // "" when the word is not in the word table
        std::string word;             // display form
        std::vector<int> cells;       // its cell data: the first cell of cellDataList at each letter position
    };

    void BuildBoard(bool loaded);
    void BuildWords();
    void Judge(bool moveCursor);
    void Solve(const WordCells& w, const std::vector<WordCellContainer*>& cells);
    void PlaceCursor(Engine::Vector2Int pos, WordCellContainer* cell = nullptr);
    void NextCursor();
    bool MoveAlong(const WordCells& w);
    void UpdateClue();
    void ShowBanner(const std::string& word);
    void SetBannerAlpha(float alpha);
    Engine::Text* BannerLabel() const;

    bool Includes(const WordCells& w, Engine::Vector2Int pos) const;
    bool IsSolved(int cellIndex) const { return cellDataList[static_cast<std::size_t>(cellIndex)].disp; }
    Engine::Vector2Int PositionOf(int cellIndex) const;
    WordCellContainer* CursorCell() const;
    WordCellContainer* TileHeldBy(const WordCellContainer& cell) const;
    WordCellContainer* CellHolding(const WordCellContainer& tile) const;
    // The first stock tile, in stock order, that still shows the cell's kana.
    WordCellContainer* TileOfKana(const Model::CellData& data) const;
    static void EmptyCell(WordCellContainer& cell);

    Engine::Ref<Containers::WordContainer> container;
    std::unique_ptr<Word::CrossWordConverter> converter;
    std::vector<Model::CellData> cellDataList;
    std::vector<WordCells> words;
    int questionWordNum = 0;
    bool isGameClear = false;
    Engine::Vector2Int curCellPos{-1, -1};
    Engine::Vector2 curCursorPos;
    Engine::Vector2Int gapCellPos;
    Direction cursorDirection = Direction::Horizontal;
    Engine::Ref<Engine::RectTransform> selectTransform;
    Engine::Sequence bannerSequence;
};

}  // namespace Client::Game::Controllers
