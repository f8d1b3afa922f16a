/*
 * Lays out pooled word cells on a board grid and in a stock area. Initialize has to run before
 * CreateProbremList, because it records the grid size that the board is built from and that
 * position lookups are checked against; it also scales the board to fit its rectangle. The stock
 * needs no such call and works out its tile size from the number of tiles and the room it has.
 * Both builders get their cells from _CreateWordCellContainer, which numbers them from one shared
 * counter.
 */
#include "Client/Game/Containers/WordContainer.h"

#include <cmath>

#include <fmt/format.h>

#include "Client/Framework/Core/AMath.h"
#include "Client/Framework/Pools/ObjectPool.h"
#include "engine/ui/rect_transform.h"

namespace Client::Game::Containers {

using Client::Framework::Pools::ObjectPool;

namespace {

// How many pieces of size fit along length (truncated), one more when a part
// is left over; size then shrinks so that that many fill the length exactly.
int FitCount(float length, float& size) {
    // size must be above 0, which the caller checks. A length of 0 or less gives a count of 0 or
    // less and leaves size alone.
    int count = static_cast<int>(length / size);
    if (length - size * static_cast<float>(count) > 0) {
        ++count;
        // For length 100 and size 30, three pieces leave 10 over, so count becomes 4. The fourth
        // piece lacks 20, which is shared among all four: 30 - 20 / 4 = 25.
        size -= (size - (length - size * static_cast<float>(count - 1))) / static_cast<float>(count);
    }
    return count;
}

}  // namespace

void WordContainer::Initialize(int sizeX, int sizeY, int cellSize) {
    // Stored before the early return, so the board can still be built and searched when there is
    // no rectangle to fit.
    cellMapSize = {sizeX, sizeY};
    Engine::RectTransform* board = probremScreenTransform.Get();
    // Products in float: no int overflow however large the sizes.
    const Engine::Vector2 content{static_cast<float>(sizeX) * static_cast<float>(cellSize),
                                  static_cast<float>(sizeY) * static_cast<float>(cellSize)};
    if (!board || content.x <= 0) {
        Engine::Log::Warning(fmt::format("WordContainer: no board rectangle to fit {} x {} cells", sizeX, sizeY));
        return;
    }
    const Engine::Rect rect = board->GetRect();
    // Fits the width first: 10 columns of 50 in a rectangle 400 wide give 400 / 500 = 0.8.
    const float s = rect.width / content.x;
    const Engine::Vector3 scale = board->LocalScale();
    board->SetLocalScale({s * scale.x, s * scale.x, scale.z});
    // The height decides when it is the tighter side. With 12 rows of 50 and a starting scale of
    // 1, the height at 0.8 is 480; a rectangle 360 high brings the scale down to 0.8 x 360 / 480 =
    // 0.6.
    if (rect.height < content.y * s) {
        const float fit = board->LocalScale().y * rect.height / (content.y * s);
        board->SetLocalScale({fit, fit, scale.z});
    }
}

Engine::RectTransform* WordContainer::CreateSelectTransform(int cellSize) {
    if (!probremScreenTransform) return nullptr;
    Engine::GameObject* go = ObjectPool::Instance()->CreateGameObject(selectPrefab);
    auto* frame = go ? go->GetTransformAs<Engine::RectTransform>() : nullptr;
    if (!frame) return nullptr;
    frame->SetParent(probremScreenTransform.Get(), false);
    const auto size = static_cast<float>(cellSize);
    frame->SetSizeDelta({size, size});
    // A pooled frame may still carry the scale and position of its last use, so both are written
    // afresh.
    frame->SetLocalScale(Engine::Vector3::One());
    frame->SetLocalPosition(Engine::Vector3::Zero());
    return frame;
}

const WordContainer::CellList& WordContainer::CreateProbremList(const std::vector<Model::CellData>& /*cellDatas*/,
                                                                int probremCellSize) {
    // Emptied before the root is checked, so a missing root answers an empty list. The caller gets
    // a reference to the member, whose contents change with the next call.
    probremCellList.clear();
    Engine::Transform* root = probremRoot.Get();
    if (!root) return probremCellList;
    const int w = cellMapSize.x;
    const int h = cellMapSize.y;
    const int c = probremCellSize;
    const int half = c / 2;
    const Engine::Vector3 rootPos = root->LocalPosition();
    // The centre of the top left cell, chosen so that the grid is centred on the root's position.
    // For 4 x 3 cells of 50 the offset is (-75, 50): columns run from -75 to 75 and rows from 50
    // down to -50.
    const Engine::Vector2 origin{rootPos.x + static_cast<float>(-w * half + half),
                                 rootPos.y + static_cast<float>(h * half - half)};
    // Row by row, so that cell (x, y) lands at index x + width * y, as GetProbremCell expects. A
    // cell that couldn't be made still takes its place as a null entry, which keeps the later
    // indexes right.
    for (int i = 0; i < h; ++i) {
        for (int j = 0; j < w; ++j) {
            const Engine::Vector2 pos = origin + Engine::Vector2{static_cast<float>(j * c), static_cast<float>(-i * c)};
            probremCellList.emplace_back(_CreateWordCellContainer(root, pos, c, j, i));
        }
    }
    return probremCellList;
}

float WordContainer::StockCellSize(int cellNum) const {
    return Client::Framework::Core::AMath::Liner(static_cast<float>(cellNum), static_cast<float>(cellNumMin),
                                                 static_cast<float>(cellNumMax), static_cast<float>(cellSizeMax),
                                                 static_cast<float>(cellSizeMin));
}

const WordContainer::CellList& WordContainer::CreateStockList(const std::vector<Model::CellData>& cellDatas) {
    stockCellList.clear();
    Engine::Transform* root = stockRoot.Get();
    if (!root || !stockScreenTransform || cellDatas.empty()) return stockCellList;
    const auto n = static_cast<int>(cellDatas.size());
    const Engine::Rect rect = stockScreenTransform->GetRect();
    float size = StockCellSize(n);
    // Rows come first, and the columns are fitted with the size this leaves. From size 30, a
    // height of 100 gives 4 rows of 25; a width of 110 then gives 5 columns of 22. The second step
    // can only shrink the tiles, so the rows still fit.
    const int rows = size > 0 ? FitCount(rect.height, size) : 0;
    const int cols = rows > 0 ? FitCount(rect.width, size) : 0;
    if (rows <= 0 || cols <= 0) {
        Engine::Log::Warning(fmt::format("WordContainer: no room for {} tiles in the stock", n));
        return stockCellList;
    }
    // The centre of the top left tile: half a tile in from the left edge and half a tile down from
    // the top, with y pointing up.
    const Engine::Vector2 first = Engine::Vector2{rect.xMin(), rect.yMax()} + Engine::Vector2{1, -1} * (size / 2);
    const int tileSize = static_cast<int>(size);
    // Bounded by the number of tiles, not by rows. cols is at least 1 here and a null entry counts
    // too, so each pass adds to the list and the loop ends.
    for (int i = 0; static_cast<int>(stockCellList.size()) < n; ++i) {
        for (int j = 0; j < cols && static_cast<int>(stockCellList.size()) < n; ++j) {
            const Engine::Vector2 pos = first + Engine::Vector2{static_cast<float>(j), static_cast<float>(-i)} * size;
            stockCellList.emplace_back(_CreateWordCellContainer(root, pos, tileSize, j, i));
        }
    }
    return stockCellList;
}

std::vector<WordContainer::WordCellContainer*> WordContainer::GetProbremLinkWordList(Engine::Vector2Int entryPos,
                                                                                     int length,
                                                                                     Engine::Vector2Int direction) const {
    std::vector<WordCellContainer*> cells;
    // From (2, 1) with direction (1, 0) and length 3 this visits (2, 1), (3, 1) and (4, 1).
    // Positions without a cell are left out, so the result can be shorter than length and its
    // indexes need not match k.
    for (int k = 0; k < length; ++k) {
        const Engine::Vector2Int pos = entryPos + direction * k;
        if (WordCellContainer* cell = GetProbremCell(pos)) {
            cells.push_back(cell);
        } else {
            Engine::Log::Warning(fmt::format("WordContainer: no board cell at ({}, {})", pos.x, pos.y));
        }
    }
    return cells;
}

WordContainer::WordCellContainer* WordContainer::GetProbremCell(Engine::Vector2Int pos) const {
    // x and y are tested separately because the index alone can't tell: on a board 4 wide, (4, 0)
    // would give index 4, which is the cell (0, 1). The size test below covers a list that hasn't
    // been built yet.
    if (pos.x < 0 || pos.y < 0 || pos.x >= cellMapSize.x || pos.y >= cellMapSize.y) return nullptr;
    const auto index = static_cast<std::size_t>(pos.x + cellMapSize.x * pos.y);
    return index < probremCellList.size() ? probremCellList[index].Get() : nullptr;
}

WordContainer::WordCellContainer* WordContainer::_CreateWordCellContainer(Engine::Transform* parent,
                                                                          Engine::Vector2 localPos, int cellSize,
                                                                          int x, int y) {
    // The id is used up even when no copy is made, so the ids of the others hold.
    const int id = cellId++;
    auto* cell = ObjectPool::Instance()->CreateGameObject<WordCellContainer>(cellPrefab);
    if (!cell) return nullptr;
    cell->GetTransform()->SetParent(parent, false);
    cell->SetState(WordCellContainer::States::Space);
    cell->Initialize(id, x, y, cellSize, localPos);
    return cell;
}

}  // namespace Client::Game::Containers
