#pragma once
// One tile of the route grid (RouteController.h): its cell id and grid
// position, whether it is walkable, its four neighbours in the same layer,
// named depth entries written by searches, and per-tile state of the action
// stages (flags, the characters standing on it, stop and fall markers).
//
// The character lists hold weak handles: a character that is destroyed
// drops out of them by itself. AddChara sorts a character by its side, which
// it asks through TileChara (the battle's characters implement it).

#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/math/vector.h"
#include "engine/render/renderer.h"

namespace Client::Game::Controllers {

// What a tile needs to know of a character standing on it.
class TileChara {
public:
    virtual ~TileChara() = default;
    virtual bool IsAllyChara() const = 0;   // true for an ally, false for an enemy
};

class Tile {
public:
    enum Flag : int {
        FlagNone = 0,
        FlagRoom = 1,
        FlagRoute = 2,
        FlagDoor = 4,
        FlagExit = 8,
        FlagCut = 16,
        FlagExitNear = 32,
        FlagDoorNear = 64,
        FlagDoor2Near = 128,
        FlagFallCount = 256,
        FlagEscapeZone = 512,
        FlagWarp = 1024,
    };

    // A tile without neighbours, depth entries or characters; a walkable one
    // (move) also gets its viewTileDict.
    Tile(int x, int y, int z, int id, bool move);

    int id = 0;
    Engine::Vector3 position;            // grid coordinates (x, y, z)
    bool isMove = false;                 // walkable
    int moveNum = 0;                     // walkable neighbours
    std::array<Tile*, 4> nextTile{};     // per Dir code 0-3; null at the edge
    int flag = FlagNone;
    int count = 0;
    int RoomIndex = 0;
    int DoorIndex = 0;
    bool hasViewTileDict = false;                          // created walkable
    std::map<int, std::vector<Tile*>> viewTileDict;        // tiles seen at each distance
    std::map<int, std::vector<Tile*>> roomCenterRouteDict;
    std::map<std::string, int> depth;    // named depth entries ("route", an id in decimal, ...)
    int depthDictCount = 0;              // distinct keys ever written
    int depthCount = 0;                  // stamp of the route search that last expanded it

    // Presentation state of the action stages, held for callers.
    Engine::Ref<Engine::GameObject> stopPoint;
    Engine::Ref<Engine::GameObject> stopObject;
    Engine::Ref<Engine::GameObject> fallObject;
    std::vector<Engine::Ref<Engine::GameObject>> stopPointList;
    float time = 0;
    Engine::Ref<Engine::SpriteRenderer> arrowSprite;
    bool updateArrowColor = false;
    Tile* beforeArrowTile = nullptr;
    Tile* warpTargetTile = nullptr;      // where a warp tile leads
    bool falling = false;
    float fallSpeed = 0;
    float height = 0;

    std::vector<Engine::Ref<Engine::Object>> charaWhiteList;   // allies standing here
    std::vector<Engine::Ref<Engine::Object>> charaBlackList;   // enemies standing here
    std::array<float, 7> decelerationRate = {1.0f, 0.95f, 0.9f, 0.85f, 0.8f, 0.75f, 0.7f};

    Tile* GetNextTile(int dir) const;    // null outside 0-3
    void SetNextTile(int dir, Tile* tile);
    int GetDepth(const std::string& key) const;   // 0 when absent
    void SetDepth(const std::string& key, int value);
    // Into charaWhiteList for an ally, charaBlackList otherwise, unless it is
    // there already; an object that is no TileChara is refused (logged).
    void AddChara(Engine::Object* actor);
    void RemoveChara(Engine::Object* actor);
    // 0.8 (FlagDoorNear) or 0.9 (FlagDoor2Near) times decelerationRate of the
    // number of live allies here (at most 6); 1.0 on other tiles.
    float GetSpeed() const;
    void SetId(int newId) { id = newId; }
    // Not walkable, falling; hides the stop and fall markers.
    void StartFall();
    // "Tile[x,y] Id[id] Depth[entry "Entry"]".
    std::string ToString() const;

private:
    static int LiveCount(const std::vector<Engine::Ref<Engine::Object>>& list);
};

}  // namespace Client::Game::Controllers
