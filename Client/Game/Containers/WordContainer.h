#pragma once
// The board view: lays out the board grid of letter cells and the stock of
// letter tiles from pooled copies of one cell template, and makes the cursor
// frame.
//
// The board is W x H cells of one size laid out around its root's centre,
// rows downwards, so a cell's grid y grows downwards; Initialize scales the
// board rectangle so that the grid fits inside it with its aspect kept. The
// stock fills its rectangle from the top left, row by row: the tile size
// starts on the line through (10 tiles, 128) and (40 tiles, 64) (unclamped)
// and shrinks so that whole rows fill the height and whole columns the width.
//
// Ids come from one running counter, so board cells have ids 0 to W x H - 1
// and tiles the ids after them (the board is built first).

#include <memory>
#include <vector>

#include "Client/Framework/Core/SystemBehaviour.h"
#include "Client/Game/Container/WordCellContainer.h"
#include "Client/Game/Model/CellData.h"
#include "engine/core/object_template.h"
#include "engine/math/vector.h"

namespace Engine {
class RectTransform;
}

namespace Client::Game::Containers {

class WordContainer : public Client::Framework::Core::SystemBehaviour {
    ENGINE_COMPONENT(WordContainer, "Client.Game.Containers.WordContainer")

public:
    using WordCellContainer = Container::WordCellContainer;
    using CellList = std::vector<Engine::Ref<WordCellContainer>>;

    // ---- Scene data ---------------------------------------------------------
    std::shared_ptr<const Engine::ObjectTemplate> cellPrefab;     // a WordCellContainer
    std::shared_ptr<const Engine::ObjectTemplate> selectPrefab;   // the cursor frame
    Engine::Ref<Engine::RectTransform> probremScreenTransform;    // rectangle reserved for the board
    Engine::Ref<Engine::Transform> probremRoot;                   // parent of the board cells
    Engine::Ref<Engine::RectTransform> stockScreenTransform;      // rectangle reserved for the stock
    Engine::Ref<Engine::Transform> stockRoot;                     // parent of the tiles
    int cellNumMin = 10;
    int cellNumMax = 40;
    int cellSizeMin = 64;
    int cellSizeMax = 128;

    // ---- Building -----------------------------------------------------------
    // Stores the board size and scales the board rectangle to fit a grid of
    // sizeX x sizeY cells of cellSize.
    void Initialize(int sizeX, int sizeY, int cellSize);
    using Client::Framework::Core::SystemBehaviour::Initialize;
    // A pooled cursor frame under the board rectangle, cellSize square at
    // scale 1; null when there is no template or board rectangle.
    Engine::RectTransform* CreateSelectTransform(int cellSize);
    // The W x H board cells, row-major (index x + W * y), all Space; the cell
    // data are not used here.
    const CellList& CreateProbremList(const std::vector<Model::CellData>& cellDatas, int probremCellSize);
    // One tile per entry, in order, all Space. No tiles when the stock
    // rectangle has no room (no row or no column) or the size would not be
    // positive.
    const CellList& CreateStockList(const std::vector<Model::CellData>& cellDatas);

    // ---- Lookups ------------------------------------------------------------
    // The board cells at entryPos + k * direction for k = 0 .. length - 1,
    // in that order; positions off the board are left out (logged).
    std::vector<WordCellContainer*> GetProbremLinkWordList(Engine::Vector2Int entryPos, int length,
                                                           Engine::Vector2Int direction) const;
    // The board cell at a grid position; null off the board.
    WordCellContainer* GetProbremCell(Engine::Vector2Int pos) const;

    const CellList& ProbremCellList() const { return probremCellList; }
    const CellList& StockCellList() const { return stockCellList; }
    Engine::Vector2Int CellMapSize() const { return cellMapSize; }
    // The stock's starting tile size for cellNum tiles, before the fitting.
    float StockCellSize(int cellNum) const;

    // A pooled cell under parent, Space, initialised with the next id.
    WordCellContainer* _CreateWordCellContainer(Engine::Transform* parent, Engine::Vector2 localPos, int cellSize,
                                                int x, int y);

private:
    int cellId = 0;
    CellList probremCellList;
    CellList stockCellList;
    Engine::Vector2Int cellMapSize;
};

}  // namespace Client::Game::Containers
