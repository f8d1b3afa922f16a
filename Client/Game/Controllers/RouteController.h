#pragma once
// A three-dimensional grid of tiles: layers of width x height tiles, each
// layer one floor built from a list of cell ids, each tile linked to its
// four neighbours in the same layer (Dir codes: Up (0,-1), Right (1,0),
// Down (0,1), Left (-1,0)). On it: flood fills, neighbourhood searches, a
// breadth-first route search whose result is written into the tiles (the
// depth entry DEPTH_KEY), and counts of walkable neighbours.
//
// Tiles are owned here. A floor built again over an existing layer reuses
// that layer's tile objects (each made afresh in place), so pointers that
// callers keep stay valid; CreateWorld starts a new world, and pointers to
// the old one's tiles end there.
//
// Route search (SerchRoute): breadth-first from endBlock in rings; ring r
// writes "route" = (r << 4) | dir on each walkable tile it reaches from a
// tile of the previous ring (dir: where the reached tile lies from it), and
// ends the search at the first write to startBlock. The walk back from
// startBlock follows the opposite of each entry's direction (15: the tile's
// warpTargetTile). Each tile is queued once per search, and the entries on
// the tiles nearer endBlock than startBlock are those of a search that
// queues a tile once for every shortest route to it, without its cost (see
// the .cpp).
//
// Depth-first procedures (_SerchTile, _GetTileListById, _RegistDepth,
// GetNearTiles) run on explicit stacks, in the order of a recursive walk.
// Bad arguments (tiles outside the world, short floor data) are logged and
// change nothing.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Client/Game/Controllers/Tile.h"
#include "engine/math/vector.h"

namespace Client::Game::Controllers {

class RouteController {
public:
    enum class RouteType { Right = 0, Left = 1, Depth = 2 };
    enum class CALC_TYPE { NONE = 0, AREA = 1, VALUE = 2 };
    static inline const std::string DEPTH_KEY = "route";

    Engine::Vector3 world;   // (width, height, layers)
    // Area extents for a caller's drawing; not computed here.
    float areaMaxSize = 0;
    Engine::Vector3 areaSize;
    Engine::Vector3 areaCenterPosition;
    float areaDrawMaxSize = 0;
    Engine::Vector3 areaDrawCenterPosition;
    int wallId = 0;
    int floorId = 0;
    // Index x + width * (y + z * height); a slot stays empty until its floor is built.
    std::vector<std::unique_ptr<Tile>> tiles;
    // Held for callers.
    std::vector<Tile*> routeTileList;
    std::map<int, std::vector<Tile*>> routeTileDict;
    Tile* startTile = nullptr;
    Tile* mostDepthTile = nullptr;
    std::map<std::string, Tile*> mostDepthBlock;
    std::map<int, int> routeNum;
    int s_depthCount = 0;   // stamp of the latest route search

    // ---- World and floors -------------------------------------------------------
    // world = (width, height, depth + 1) and as many empty slots. Negative
    // sizes are refused.
    bool CreateWorld(int width, int height, int depth, int wallId, int floorId);
    // Layer mapZ from mazeData (row-major, width x height ids; id == floorId
    // is walkable), then every layer linked and this layer's moveNum counted.
    // Refused for short data or a layer outside the world. routeType is not used.
    bool CreateFloor(const std::vector<int>& mazeData, int mapZ, RouteType routeType = RouteType::Right);
    // Makes the tile at floor index `index` of layer mapZ walkable and floods
    // from it over neighbours of the floor id. Refused outside the world.
    bool CalcMobableArea(int index, int mapZ);

    // ---- Lookups ----------------------------------------------------------------
    Tile* GetTile(int x, int y, int z) const;               // null outside the world
    Tile* GetTile(Engine::Vector3 position) const;          // coordinates by AMath::RoundToInt
    Tile* GetTile(int index, int z) const;                  // floor index x + y * width; null outside
    int GetTileIndex(const Tile* tile) const;
    int _GetFloorIndex(const Tile* tile) const;
    Engine::Vector3 WorldSize() const { return world; }
    int GetRouteNum(int route) const;

    // ---- Searches ---------------------------------------------------------------
    // Appends the route, startBlock first and endBlock last; true when found.
    // Unconnected tiles, and a tile to itself, fail and append nothing.
    bool SerchRoute(Tile* startBlock, Tile* endBlock, std::vector<Tile*>& moveBlocks);
    // startBlock with depth 0, then a depth-first visit from it with depth 1:
    // a visit at depth d > length stops; else it appends the tile and enters
    // each walkable neighbour unless that one is listed already with a first
    // depth not above d. A tile can be listed more than once.
    void GetNearTiles(Tile* startBlock, int length, std::vector<Tile*>& blocks) const;
    void SerchFloorBlocks(std::vector<Tile*>& blocks) const;   // walkable tiles of layer 0, row by row
    void SerchDeadBlocks(std::vector<Tile*>& blocks) const;    // ... whose moveNum is 1
    void UpdateMoveNum(Tile* tile, bool around_update);
    void _GetTileListById(Tile* startTile, int id, std::vector<Tile*>& tileList) const;
    void _RegistDepth(Tile* tile, int depth, int id, int flag);
    void _RegistTile(Tile* tile, int length, int x, int y);
    static int _calcDepth(int depth, int dir) { return (depth << 4) | dir; }

    // ---- Dumps (log lines) ------------------------------------------------------
    void Print() const;
    void DumpTileData(const std::function<std::string(Tile*)>& func) const;

    // The most distinct tiles the last SerchRoute held queued at once (a ring and the next).
    std::size_t LastSearchQueuePeak() const { return lastQueuePeak_; }

private:
    int Width() const { return static_cast<int>(world.x); }
    int Height() const { return static_cast<int>(world.y); }
    int Layers() const { return static_cast<int>(world.z); }
    void _CreateLink();
    void _SerchTile(Tile* tile);
    bool _serchRoute(Tile* startBlock, Tile* endBlock);
    int* QueueMark(std::vector<int>& marks, const Tile* tile) const;

    std::size_t lastQueuePeak_ = 0;
    // Per-search marks of the queued tiles, by tile index.
    std::vector<int> queuedFirst_;
    std::vector<int> queuedLast_;
};

}  // namespace Client::Game::Controllers
