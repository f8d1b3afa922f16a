#include "Client/Game/Controllers/RouteController.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <set>

#include <fmt/format.h>

#include "Client/Framework/Core/AMath.h"
#include "Client/Framework/Core/Dir.h"
#include "engine/core/log.h"

namespace Client::Game::Controllers {

using Client::Framework::Core::AMath;
using Client::Framework::Core::Dir;

namespace {

constexpr int kStepX[4] = {0, 1, 0, -1};
constexpr int kStepY[4] = {-1, 0, 1, 0};

bool Walkable(const Tile* tile) { return tile && tile->isMove; }

// A recursive neighbour walk on an explicit stack, in the same order: for the
// top frame's next direction (0 to 3), enter(frame, neighbour) answers the
// frame of the call it would make, or none; a frame whose four directions
// are done returns.
struct Frame {
    Tile* tile;
    int depth;
    int dir;
};
template <class Enter>
void DepthFirst(Frame first, Enter enter) {
    std::vector<Frame> stack{first};
    while (!stack.empty()) {
        if (stack.back().dir == 4) {
            stack.pop_back();
            continue;
        }
        const Frame frame = stack.back();   // a copy: the push below may move the stack
        Tile* next = frame.tile->GetNextTile(stack.back().dir++);
        if (const std::optional<Frame> call = enter(frame, next)) stack.push_back(*call);
    }
}

}  // namespace

// ---- World and floors -----------------------------------------------------------

bool RouteController::CreateWorld(int width, int height, int depth, int wall, int floor) {
    if (width < 0 || height < 0 || depth < 0 ||
        static_cast<long long>(width) * height * (static_cast<long long>(depth) + 1) > std::numeric_limits<int>::max()) {
        Engine::Log::Error(fmt::format("RouteController: CreateWorld({}, {}, {}) is not a world size; refused", width,
                                       height, depth));
        return false;
    }
    wallId = wall;
    floorId = floor;
    world = {static_cast<float>(width), static_cast<float>(height), static_cast<float>(depth + 1)};
    routeTileList.clear();
    routeTileDict.clear();
    startTile = nullptr;
    mostDepthTile = nullptr;
    mostDepthBlock.clear();
    tiles.clear();
    tiles.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * static_cast<std::size_t>(depth + 1));
    queuedFirst_.assign(tiles.size(), 0);
    queuedLast_.assign(tiles.size(), 0);
    return true;
}

bool RouteController::CreateFloor(const std::vector<int>& mazeData, int mapZ, RouteType) {
    const int width = Width();
    const int height = Height();
    if (mapZ < 0 || mapZ >= Layers()) {
        Engine::Log::Error(fmt::format("RouteController: layer {} is outside the world ({} layers); no floor built", mapZ,
                                       Layers()));
        return false;
    }
    if (mazeData.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        Engine::Log::Error(fmt::format("RouteController: the floor data of layer {} has {} ids, {} needed; no floor built",
                                       mapZ, mazeData.size(), width * height));
        return false;
    }
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int id = mazeData[static_cast<std::size_t>(x + y * width)];
            auto& slot = tiles[static_cast<std::size_t>(x + width * (y + mapZ * height))];
            // An existing tile object is made afresh in place, so pointers to it stay valid.
            if (slot) {
                *slot = Tile(x, y, mapZ, id, id == floorId);
            } else {
                slot = std::make_unique<Tile>(x, y, mapZ, id, id == floorId);
            }
        }
    }
    _CreateLink();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            Tile* tile = GetTile(x, y, mapZ);
            tile->moveNum = 0;
            for (Tile* next : tile->nextTile) tile->moveNum += Walkable(next) ? 1 : 0;
        }
    }
    return true;
}

void RouteController::_CreateLink() {
    for (const auto& tile : tiles) {
        if (!tile) continue;
        const int x = static_cast<int>(tile->position.x);
        const int y = static_cast<int>(tile->position.y);
        const int z = static_cast<int>(tile->position.z);
        for (int dir = 0; dir < 4; ++dir) tile->SetNextTile(dir, GetTile(x + kStepX[dir], y + kStepY[dir], z));
    }
}

bool RouteController::CalcMobableArea(int index, int mapZ) {
    Tile* tile = GetTile(index, mapZ);
    if (!tile) {
        Engine::Log::Error(fmt::format("RouteController: CalcMobableArea({}, {}) names no tile; nothing flooded", index,
                                       mapZ));
        return false;
    }
    _SerchTile(tile);
    return true;
}

void RouteController::_SerchTile(Tile* tile) {
    tile->isMove = true;
    DepthFirst({tile, 0, 0}, [this](const Frame&, Tile* next) -> std::optional<Frame> {
        if (!next || next->isMove || next->id != floorId) return std::nullopt;
        next->isMove = true;
        return Frame{next, 0, 0};
    });
}

// ---- Lookups --------------------------------------------------------------------

Tile* RouteController::GetTile(int x, int y, int z) const {
    if (x < 0 || y < 0 || z < 0 || x >= Width() || y >= Height() || z >= Layers()) return nullptr;
    return tiles[static_cast<std::size_t>(x + Width() * (y + z * Height()))].get();
}

Tile* RouteController::GetTile(Engine::Vector3 p) const {
    return GetTile(AMath::RoundToInt(p.x), AMath::RoundToInt(p.y), AMath::RoundToInt(p.z));
}

Tile* RouteController::GetTile(int index, int z) const {
    if (index < 0 || index >= Width() * Height()) return nullptr;
    return GetTile(index % Width(), index / Width(), z);
}

int RouteController::GetTileIndex(const Tile* tile) const {
    const int x = static_cast<int>(tile->position.x);
    const int y = static_cast<int>(tile->position.y);
    const int z = static_cast<int>(tile->position.z);
    return x + Width() * (y + z * Height());
}

int RouteController::_GetFloorIndex(const Tile* tile) const {
    return static_cast<int>(tile->position.x) + static_cast<int>(tile->position.y) * Width();
}

int RouteController::GetRouteNum(int route) const {
    const auto it = routeNum.find(route);
    return it == routeNum.end() ? 0 : it->second;
}

// ---- Route search ---------------------------------------------------------------

bool RouteController::SerchRoute(Tile* startBlock, Tile* endBlock, std::vector<Tile*>& moveBlocks) {
    if (!startBlock || !endBlock) return false;
    if (!_serchRoute(startBlock, endBlock)) return false;
    // The walk back. A warp cycle could go on for ever: no route is longer
    // than the world has tiles.
    Tile* current = startBlock;
    for (std::size_t steps = 0; steps < tiles.size(); ++steps) {
        moveBlocks.push_back(current);
        if (current == endBlock) return true;
        const int dir = current->GetDepth(DEPTH_KEY) & 15;
        current = dir == 15 ? current->warpTargetTile : (dir < 4 ? current->GetNextTile(Dir::RevDir(dir)) : nullptr);
        if (!current) return false;
    }
    Engine::Log::Error("RouteController: the route from " + startBlock->ToString() + " does not reach " +
                       endBlock->ToString() + " within the world's tile count; stopped");
    return false;
}

// A search that queues every neighbour it reaches, and marks a tile only
// when it takes it, queues a tile once for each shortest route to it: on an
// open 13 x 13 layer, corner to corner, 2.7 million at once. This one queues
// each tile once and writes the same entry on every tile nearer endBlock
// than startBlock, and the same one on startBlock (of the last ring, which
// that search cuts short at startBlock, nothing else is written):
//  - the grid is bipartite, so all copies of a tile fall in one ring;
//  - the last write to a tile comes from the parent whose last copy is
//    latest, so a ring is expanded in last-copy order;
//  - the first write to startBlock comes from the parent whose first copy is
//    earliest, so startBlock is looked for in first-copy order;
//  - the next ring's first-copy order is by (parent's first-copy rank,
//    direction), lowest first; its last-copy order by (parent's last-copy
//    rank, direction) of the latest copy.
int* RouteController::QueueMark(std::vector<int>& marks, const Tile* tile) const {
    const int index = GetTileIndex(tile);   // a tile of another grid has none here
    return index >= 0 && static_cast<std::size_t>(index) < marks.size() ? &marks[static_cast<std::size_t>(index)] : nullptr;
}

bool RouteController::_serchRoute(Tile* startBlock, Tile* endBlock) {
    const int stamp = ++s_depthCount;
    std::vector<Tile*> first{endBlock};   // the ring's tiles in first-copy order
    std::vector<Tile*> last{endBlock};    // ... and in last-copy order
    std::vector<Tile*> nextFirst;
    std::vector<Tile*> nextLast;
    lastQueuePeak_ = 1;
    auto reachable = [stamp](Tile* next) { return next && next->isMove && next->depthCount != stamp; };
    for (int ring = 1; !first.empty(); ++ring) {
        for (Tile* tile : first) tile->depthCount = stamp;
        for (Tile* tile : first) {
            for (int dir = 0; dir < 4; ++dir) {
                Tile* next = tile->nextTile[static_cast<std::size_t>(dir)];
                if (next == startBlock && reachable(next)) {
                    next->SetDepth(DEPTH_KEY, _calcDepth(ring, dir));
                    return true;
                }
            }
        }
        nextFirst.clear();
        nextLast.clear();
        for (Tile* tile : last) {
            for (int dir = 0; dir < 4; ++dir) {
                Tile* next = tile->nextTile[static_cast<std::size_t>(dir)];
                if (reachable(next)) next->SetDepth(DEPTH_KEY, _calcDepth(ring, dir));
            }
        }
        for (Tile* tile : first) {
            for (int dir = 0; dir < 4; ++dir) {
                Tile* next = tile->nextTile[static_cast<std::size_t>(dir)];
                if (!reachable(next)) continue;
                int* mark = QueueMark(queuedFirst_, next);
                if (!mark || *mark == stamp) continue;
                *mark = stamp;
                nextFirst.push_back(next);
            }
        }
        // Latest copy first, then reversed.
        for (auto it = last.rbegin(); it != last.rend(); ++it) {
            for (int dir = 3; dir >= 0; --dir) {
                Tile* next = (*it)->nextTile[static_cast<std::size_t>(dir)];
                if (!reachable(next)) continue;
                int* mark = QueueMark(queuedLast_, next);
                if (!mark || *mark == stamp) continue;
                *mark = stamp;
                nextLast.push_back(next);
            }
        }
        std::reverse(nextLast.begin(), nextLast.end());
        lastQueuePeak_ = std::max(lastQueuePeak_, first.size() + nextFirst.size());   // this ring and the next
        first.swap(nextFirst);
        last.swap(nextLast);
    }
    return false;
}

// ---- Neighbourhoods and floods --------------------------------------------------

void RouteController::GetNearTiles(Tile* startBlock, int length, std::vector<Tile*>& blocks) const {
    if (!startBlock) return;
    std::map<const Tile*, int> firstDepth;   // the depth at each tile's first listing
    auto list = [&](Tile* tile, int depth) {
        blocks.push_back(tile);
        firstDepth.emplace(tile, depth);
    };
    list(startBlock, 0);
    if (1 > length) return;
    list(startBlock, 1);
    DepthFirst({startBlock, 1, 0}, [&](const Frame& at, Tile* next) -> std::optional<Frame> {
        if (!Walkable(next)) return std::nullopt;
        const auto seen = firstDepth.find(next);
        if (seen != firstDepth.end() && seen->second <= at.depth) return std::nullopt;
        if (at.depth + 1 > length) return std::nullopt;   // that visit would stop at once
        list(next, at.depth + 1);
        return Frame{next, at.depth + 1, 0};
    });
}

void RouteController::SerchFloorBlocks(std::vector<Tile*>& blocks) const {
    for (int y = 0; y < Height(); ++y)
        for (int x = 0; x < Width(); ++x)
            if (Tile* tile = GetTile(x, y, 0); Walkable(tile)) blocks.push_back(tile);
}

void RouteController::SerchDeadBlocks(std::vector<Tile*>& blocks) const {
    for (int y = 0; y < Height(); ++y)
        for (int x = 0; x < Width(); ++x)
            if (Tile* tile = GetTile(x, y, 0); Walkable(tile) && tile->moveNum == 1) blocks.push_back(tile);
}

void RouteController::UpdateMoveNum(Tile* tile, bool around_update) {
    if (!tile) return;
    tile->moveNum = 0;
    for (Tile* next : tile->nextTile) {
        if (!Walkable(next)) continue;
        ++tile->moveNum;
        if (around_update) UpdateMoveNum(next, false);
    }
}

void RouteController::_GetTileListById(Tile* start, int id, std::vector<Tile*>& tileList) const {
    if (!start) return;
    std::set<const Tile*> listed(tileList.begin(), tileList.end());
    tileList.push_back(start);
    listed.insert(start);
    DepthFirst({start, 0, 0}, [&](const Frame&, Tile* next) -> std::optional<Frame> {
        if (!Walkable(next) || next->id != id || !listed.insert(next).second) return std::nullopt;
        tileList.push_back(next);
        return Frame{next, 0, 0};
    });
}

void RouteController::_RegistDepth(Tile* tile, int depth, int id, int flag) {
    if (!tile) return;
    const std::string key = std::to_string(id);
    tile->SetDepth(key, depth);
    DepthFirst({tile, depth, 0}, [&](const Frame& at, Tile* next) -> std::optional<Frame> {
        if (!Walkable(next) || (next->flag & flag) == 0) return std::nullopt;
        const int entry = next->GetDepth(key);
        if (entry > 0 && entry <= at.depth) return std::nullopt;
        next->SetDepth(key, at.depth + 1);
        return Frame{next, at.depth + 1, 0};
    });
}

void RouteController::_RegistTile(Tile* tile, int length, int x, int y) {
    if (!tile || !tile->hasViewTileDict) return;
    Tile* target = GetTile(static_cast<int>(tile->position.x) + x, static_cast<int>(tile->position.y) + y,
                           static_cast<int>(tile->position.z));
    if (!Walkable(target)) return;
    for (int d = 0; d <= length; ++d) tile->viewTileDict.try_emplace(d);
    tile->viewTileDict[length].push_back(target);
}

// ---- Dumps ----------------------------------------------------------------------

void RouteController::Print() const {
    Engine::Log::Info("=============================");
    std::string text;
    for (int y = 0; y < Height(); ++y) {
        for (int x = 0; x < Width(); ++x) {
            const Tile* tile = GetTile(x, y, 0);
            text += (tile ? std::to_string(tile->id) : std::string()) + ",";
        }
        text += "\n";
    }
    Engine::Log::Info(text);
}

void RouteController::DumpTileData(const std::function<std::string(Tile*)>& func) const {
    for (int y = 0; y < Height(); ++y) {
        std::string line;
        for (int x = 0; x < Width(); ++x) line += (func ? func(GetTile(x, y, 0)) : std::string()) + ",";
        Engine::Log::Info(line);
    }
}

}  // namespace Client::Game::Controllers
