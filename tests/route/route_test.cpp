// The tile grid: world and floors, lookups, links and floods, the route
// search (against the literal search on open layers and random mazes), the
// depth-first procedures and per-tile state.
#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "Client/Game/Controllers/RouteController.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/testing/harness.h"
#include "tests/route/literal_route_search.h"

namespace RouteTest {
namespace {

using Client::Game::Controllers::RouteController;
using Client::Game::Controllers::Tile;
using Client::Game::Controllers::TileChara;

// CreateWorld takes the wall id before the floor id, the reverse of the order here.
constexpr int kFloor = 1;
constexpr int kWall = 2;

// A one-layer world from rows of '.' (floor) and '#' (wall).
void Build(RouteController& routes, const std::vector<std::string>& rows) {
    // The first row sets the width, so there must be at least one row and all must be equally
    // long; otherwise the id count does not fit the layer and CreateFloor refuses it.
    const int h = static_cast<int>(rows.size());
    const int w = static_cast<int>(rows[0].size());
    // The third argument is the highest layer, not the number of layers, so 0 makes one layer. A
    // failing ASSERT leaves just this helper; the calling test runs on.
    ASSERT_TRUE(routes.CreateWorld(w, h, 0, kWall, kFloor));
    std::vector<int> ids;
    // Row by row, so the tile at (x, y) gets id number x + w * y, and y grows downwards through
    // the strings.
    for (const auto& row : rows)
        for (char c : row) ids.push_back(c == '.' ? kFloor : kWall);
    ASSERT_TRUE(routes.CreateFloor(ids, 0));
}

std::vector<std::string> Open(int n) { return std::vector<std::string>(static_cast<std::size_t>(n), std::string(static_cast<std::size_t>(n), '.')); }

// Null gives "none", so a failed lookup can be compared like any other. The layer is left out, so
// tiles at the same x and y on different layers read alike.
std::string Cell(const Tile* t) {
    return t ? "(" + std::to_string(static_cast<int>(t->position.x)) + "," + std::to_string(static_cast<int>(t->position.y)) + ")" : "none";
}

// Keeps order and duplicates, as both matter in the lists compared below.
std::vector<std::string> Cells(const std::vector<Tile*>& tiles) {
    std::vector<std::string> out;
    for (const Tile* t : tiles) out.push_back(Cell(t));
    return out;
}

TEST(RouteWorld, SizeLookupsAndRounding) {
    RouteController routes;
    ASSERT_TRUE(routes.CreateWorld(13, 13, 10, 2, 1));
    EXPECT_EQ(routes.WorldSize(), (Engine::Vector3{13, 13, 11}));
    // Slots for all layers exist from the start: 13 * 13 * 11 = 1859. A lookup still gives null
    // until the layer has its floor.
    EXPECT_EQ(routes.tiles.size(), 1859u);
    EXPECT_EQ(routes.GetTile(0, 0, 0), nullptr);   // no floor built yet
    ASSERT_TRUE(routes.CreateFloor(std::vector<int>(169, 1), 0));
    struct Case {
        const char* what;
        Tile* got;
        const char* cell;
    };
    // Positions round to the nearest tile before the range check: 12.6 becomes 13 and falls
    // outside, -0.4 becomes 0 and is inside, 2.5 goes up to 3. Index 168 is 12 + 13 * 12, the last
    // tile of a layer. The lookups run as the table is filled, so it must come after CreateFloor.
    const Case cases[] = {
        {"x 13", routes.GetTile(13, 0, 0), "none"},
        {"x -1", routes.GetTile(-1, 0, 0), "none"},
        {"layer 11", routes.GetTile(0, 0, 11), "none"},
        {"layer 1 (not built)", routes.GetTile(0, 0, 1), "none"},
        {"(12.4, 0, 0)", routes.GetTile(Engine::Vector3{12.4f, 0, 0}), "(12,0)"},
        {"(12.6, 0, 0)", routes.GetTile(Engine::Vector3{12.6f, 0, 0}), "none"},
        {"(-0.4, 2.5, 0)", routes.GetTile(Engine::Vector3{-0.4f, 2.5f, 0}), "(0,3)"},
        {"index 168", routes.GetTile(168, 0), "(12,12)"},
        {"index 169", routes.GetTile(169, 0), "none"},
        {"index -1", routes.GetTile(-1, 0), "none"},
        {"index 0 of layer 11", routes.GetTile(0, 11), "none"},
    };
    for (const auto& c : cases) EXPECT_EQ(Cell(c.got), c.cell) << c.what;
    Tile* t = routes.GetTile(5, 7, 0);
    EXPECT_EQ(routes.GetTileIndex(t), 5 + 13 * 7);
    EXPECT_EQ(routes._GetFloorIndex(t), 5 + 13 * 7);
}

TEST(RouteWorld, BadFloorsAndFloodsAreRefused) {
    RouteController routes;
    ASSERT_TRUE(routes.CreateWorld(4, 4, 1, kWall, kFloor));
    // Opened after the valid CreateWorld, so the count below covers the refused calls.
    Engine::LogCapture log;
    EXPECT_FALSE(routes.CreateFloor(std::vector<int>(15, kFloor), 0));   // one id short
    // Layers 0 and 1 exist here, so 2 is the first one outside.
    EXPECT_FALSE(routes.CreateFloor(std::vector<int>(16, kFloor), 2));
    EXPECT_FALSE(routes.CreateFloor(std::vector<int>(16, kFloor), -1));
    EXPECT_FALSE(routes.CalcMobableArea(0, 0));    // no floor built
    // The 4 x 4 layer has indices 0 to 15.
    EXPECT_FALSE(routes.CalcMobableArea(16, 0));
    EXPECT_FALSE(routes.CreateWorld(-1, 4, 0, kWall, kFloor));
    // One line for each of the six refused calls above.
    EXPECT_EQ(log.Count("RouteController"), 6);
    EXPECT_EQ(routes.GetTile(0, 0, 0), nullptr);
}

TEST(RouteWorld, LinksStayInTheirLayerAndMoveNumCountsWalkableNeighbours) {
    RouteController routes;
    ASSERT_TRUE(routes.CreateWorld(3, 3, 1, kWall, kFloor));
    // Walls at (1,0) and (2,2), the rest floor.
    ASSERT_TRUE(routes.CreateFloor({1, 2, 1, 1, 1, 1, 1, 1, 2}, 0));
    ASSERT_TRUE(routes.CreateFloor(std::vector<int>(9, kFloor), 1));
    Tile* centre = routes.GetTile(1, 1, 0);
    // Directions run 0 up (y - 1), 1 right, 2 down (y + 1), 3 left. Links also lead to walls:
    // (1,0) is one. Whoever follows a link has to check isMove.
    EXPECT_EQ(Cell(centre->GetNextTile(0)), "(1,0)");
    EXPECT_EQ(Cell(centre->GetNextTile(1)), "(2,1)");
    EXPECT_EQ(Cell(centre->GetNextTile(2)), "(1,2)");
    EXPECT_EQ(Cell(centre->GetNextTile(3)), "(0,1)");
    EXPECT_EQ(centre->GetNextTile(4), nullptr);
    EXPECT_EQ(centre->GetNextTile(0)->position.z, 0);
    EXPECT_EQ(routes.GetTile(0, 0, 0)->GetNextTile(0), nullptr);
    EXPECT_EQ(routes.GetTile(1, 1, 1)->GetNextTile(0), routes.GetTile(1, 0, 1));
    EXPECT_EQ(centre->moveNum, 3);                       // the wall above is not counted
    EXPECT_EQ(routes.GetTile(2, 2, 0)->moveNum, 2);      // a wall counts its walkable neighbours too
    EXPECT_EQ(routes.GetTile(1, 1, 1)->moveNum, 4);
    // Floor tiles have the view dictionary, the wall at (1,0) does not.
    EXPECT_TRUE(centre->hasViewTileDict);
    EXPECT_FALSE(routes.GetTile(1, 0, 0)->hasViewTileDict);

    // A tile pointer survives a rebuild of its layer: the same object, made afresh.
    centre->SetDepth("route", 5);
    ASSERT_TRUE(routes.CreateFloor(std::vector<int>(9, kWall), 0));
    EXPECT_EQ(routes.GetTile(1, 1, 0), centre);
    EXPECT_FALSE(centre->isMove);
    // The 5 stored before the rebuild is gone, and a key without an entry reads as 0.
    EXPECT_EQ(centre->GetDepth("route"), 0);

    std::vector<Tile*> dead;
    ASSERT_TRUE(routes.CreateFloor({1, 1, 2, 2, 1, 2, 1, 1, 2}, 0));
    routes.SerchDeadBlocks(dead);
    // Dead ends are walkable tiles with one walkable neighbour. The wall at (2,0) also has just
    // one, (1,0), and is not listed.
    EXPECT_EQ(Cells(dead), (std::vector<std::string>{"(0,0)", "(0,2)"}));
    // Writing isMove directly recounts nothing, so the neighbours' moveNum stays old until
    // UpdateMoveNum is called.
    routes.GetTile(1, 1, 0)->isMove = false;
    routes.UpdateMoveNum(routes.GetTile(1, 0, 0), true);
    EXPECT_EQ(routes.GetTile(1, 0, 0)->moveNum, 1);
    EXPECT_EQ(routes.GetTile(0, 0, 0)->moveNum, 1);   // recounted as a walkable neighbour
    EXPECT_EQ(routes.GetTile(1, 2, 0)->moveNum, 2);   // not a neighbour of (1,0): stale
}

TEST(RouteWorld, TheFloodMakesItsStartAndConnectedFloorIdsWalkable) {
    RouteController routes;
    ASSERT_TRUE(routes.CreateWorld(6, 1, 0, kWall, kFloor));
    // The flood starts on the wall at 0, which becomes walkable itself. Tiles 1 and 2 are reached
    // and opened again. Tile 4 is walkable since CreateFloor, and tile 5, closed by hand behind
    // the wall, stays closed.
    ASSERT_TRUE(routes.CreateFloor({2, 1, 1, 2, 1, 1}, 0));
    routes.GetTile(1, 0, 0)->StartFall();
    routes.GetTile(2, 0, 0)->isMove = false;
    routes.GetTile(5, 0, 0)->isMove = false;
    ASSERT_TRUE(routes.CalcMobableArea(0, 0));
    std::string walkable;
    for (int x = 0; x < 6; ++x) walkable += routes.GetTile(x, 0, 0)->isMove ? 'W' : '-';
    EXPECT_EQ(walkable, "WWW-W-");   // the wall at 3 stops the flood
}

TEST(RouteSearch, TheCorridorWritesItsRingsAndWalksRight) {
    RouteController routes;
    Build(routes, {"....."});
    std::vector<Tile*> list{routes.GetTile(4, 0, 0)};   // appended to, not cleared
    ASSERT_TRUE(routes.SerchRoute(routes.GetTile(0, 0, 0), routes.GetTile(4, 0, 0), list));
    EXPECT_EQ(Cells(list), (std::vector<std::string>{"(4,0)", "(0,0)", "(1,0)", "(2,0)", "(3,0)", "(4,0)"}));
    // An entry is ring * 16 + direction, the ring counted from endBlock and the direction being
    // the step that reached the tile. (3,0) is ring 1 reached leftwards (3): 16 + 3 = 19. (0,0) is
    // ring 4: 64 + 3 = 67. The walk back takes the reverse direction, here 1, right.
    EXPECT_EQ(routes.GetTile(3, 0, 0)->GetDepth(RouteController::DEPTH_KEY), 19);
    EXPECT_EQ(routes.GetTile(0, 0, 0)->GetDepth(RouteController::DEPTH_KEY), 67);
}

TEST(RouteSearch, FailuresAppendNothing) {
    RouteController routes;
    Build(routes, {"..#..", "..#.."});
    Tile* left = routes.GetTile(0, 0, 0);
    std::vector<Tile*> list;
    // A route from a tile to itself counts as not found, even though the tile is walkable.
    EXPECT_FALSE(routes.SerchRoute(left, left, list));
    // The wall column at x = 2 parts the two sides.
    EXPECT_FALSE(routes.SerchRoute(left, routes.GetTile(4, 1, 0), list));
    EXPECT_FALSE(routes.SerchRoute(nullptr, left, list));
    EXPECT_TRUE(list.empty());
}

TEST(RouteSearch, AWalkBackThatCyclesStopsAfterTheWorldsTileCount) {
    RouteController routes;
    Build(routes, {"..."});
    Tile* start = routes.GetTile(0, 0, 0);
    // The search from (2,0) runs leftwards and does not use this link, so it still finds the
    // start. The walk back then takes direction 1 from the start and arrives at the start again.
    start->SetNextTile(1, start);   // a caller's link that leads back into itself
    std::vector<Tile*> list;
    Engine::LogCapture log;
    EXPECT_FALSE(routes.SerchRoute(start, routes.GetTile(2, 0, 0), list));
    // Unlike the failures above, this one leaves its steps in the list: the start three times, for
    // the three tiles.
    EXPECT_EQ(list.size(), routes.tiles.size());
    EXPECT_TRUE(log.Contains("within the world's tile count"));
}

// BFS distances from `from` over walkable tiles (-1: unreachable).
std::map<const Tile*, int> Distances(Tile* from) {
    // The map also serves as the visited set. The queue is first in, first out, so a tile's first
    // visit has its shortest distance. Tiles out of reach get no entry, so look them up with find
    // or count.
    std::map<const Tile*, int> dist{{from, 0}};
    std::deque<Tile*> queue{from};
    while (!queue.empty()) {
        Tile* t = queue.front();
        queue.pop_front();
        for (Tile* n : t->nextTile)
            if (n && n->isMove && !dist.count(n)) {
                dist[n] = dist[t] + 1;
                queue.push_back(n);
            }
    }
    return dist;
}

// Runs the same search on two identical grids, literally on one; the route,
// the answer and every "route" entry nearer endBlock than startBlock agree
// (every entry it reached when the search fails).
void ExpectSameAsLiteral(RouteController& ours, RouteController& literal, int sx, int sy, int ex, int ey) {
    SCOPED_TRACE("from (" + std::to_string(sx) + "," + std::to_string(sy) + ") to (" + std::to_string(ex) + "," +
                 std::to_string(ey) + ")");
    std::vector<Tile*> a, b;
    // Each search needs its own grid, since both leave stamps and depths on the tiles.
    const bool found = ours.SerchRoute(ours.GetTile(sx, sy, 0), ours.GetTile(ex, ey, 0), a);
    const LiteralSearch ref = LiteralSerchRoute(literal, literal.GetTile(sx, sy, 0), literal.GetTile(ex, ey, 0), b);
    ASSERT_EQ(found, ref.found);
    // Compared by coordinates, because the two grids hold different Tile objects.
    ASSERT_EQ(Cells(a), Cells(b));
    const auto dist = Distances(literal.GetTile(ex, ey, 0));
    const auto startDist = dist.find(literal.GetTile(sx, sy, 0));
    // When the start is out of reach, the limit is larger than any distance, so all reached tiles
    // are compared. With the start 4 steps away, rings 1 to 3 are compared.
    const int limit = startDist == dist.end() ? 1 << 30 : startDist->second;
    for (std::size_t i = 0; i < ours.tiles.size(); ++i) {
        // The distances are keyed by the literal grid's tiles, so the lookup must use that grid;
        // the same index in the other grid is the same cell.
        const Tile* t = literal.tiles[i].get();
        const auto d = dist.find(t);
        // Only this search's rings count: endBlock itself is never written, tiles
        // it doesn't reach keep older entries, and the last ring is cut short
        // where startBlock is found.
        if (d == dist.end() || d->second == 0 || d->second >= limit) continue;
        ASSERT_EQ(ours.tiles[i]->GetDepth("route"), t->GetDepth("route")) << Cell(t);
    }
}

TEST(RouteSearch, WritesWhatTheLiteralSearchWritesOnAnOpenLayer) {
    RouteController ours, literal;
    Build(ours, Open(7));
    Build(literal, Open(7));
    // All 49 starts with every third end, 17 of them: 833 searches on the same two grids. The
    // layer is small because the literal search queues a tile once per shortest route, and corner
    // to corner already has 924.
    for (int s = 0; s < 49; ++s)
        for (int e = 0; e < 49; e += 3) ExpectSameAsLiteral(ours, literal, s % 7, s / 7, e % 7, e / 7);
}

TEST(RouteSearch, WritesWhatTheLiteralSearchWritesOnRandomMazes) {
    // The fixed seed repeats the same mazes on each run with the same standard library, so a
    // failure can be reproduced.
    std::mt19937 random(1859);
    for (int maze = 0; maze < 300; ++maze) {
        std::vector<std::string> rows(9, std::string(9, '.'));
        // Three of ten values give a wall, so about 30 percent of the tiles are closed.
        for (auto& row : rows)
            for (char& c : row) c = std::uniform_int_distribution<int>(0, 9)(random) < 3 ? '#' : '.';
        RouteController ours, literal;
        Build(ours, rows);
        Build(literal, rows);
        // Several searches on the same grids: stamps and earlier entries carry over.
        for (int search = 0; search < 10; ++search) {
            // Start and end may be walls or the same tile; both searches must then agree on the
            // failure too.
            const int s = std::uniform_int_distribution<int>(0, 80)(random);
            const int e = std::uniform_int_distribution<int>(0, 80)(random);
            ExpectSameAsLiteral(ours, literal, s % 9, s / 9, e % 9, e / 9);
            // A failing ASSERT inside ExpectSameAsLiteral leaves only that function, so the loops
            // have to be stopped here.
            if (HasFatalFailure()) return;
        }
    }
}

TEST(RouteSearch, TheOpenThirteenLayerQueuesEachTileOnce) {
    RouteController routes;
    Build(routes, Open(13));
    std::vector<Tile*> list;
    ASSERT_TRUE(routes.SerchRoute(routes.GetTile(0, 0, 0), routes.GetTile(12, 12, 0), list));
    // 12 steps right, 12 down, and the start itself.
    EXPECT_EQ(list.size(), 25u);
    // 13 * 13 = 169: a queue that takes each tile once cannot grow beyond the layer.
    EXPECT_LE(routes.LastSearchQueuePeak(), 169u);
    // The literal search would have to hold millions of copies at once.
    RouteController literal;
    Build(literal, Open(13));
    std::vector<Tile*> unused;
    // The far corner alone has C(24,12) = 2704156 shortest routes, so the limit of 100000 ends the
    // search long before that.
    const LiteralSearch ref = LiteralSerchRoute(literal, literal.GetTile(0, 0, 0), literal.GetTile(12, 12, 0), unused, 100000);
    EXPECT_TRUE(ref.limitHit);
}

TEST(RouteProcedures, DepthFirstWalksKeepTheRecursiveOrder) {
    RouteController routes;
    Build(routes, Open(3));
    std::vector<Tile*> list;
    routes._GetTileListById(routes.GetTile(1, 1, 0), kFloor, list);
    // Each step tries up, right, down, left and goes on from the first tile not yet listed. From
    // the centre that is up, right, twice down, twice left and twice up.
    EXPECT_EQ(Cells(list), (std::vector<std::string>{"(1,1)", "(1,0)", "(2,0)", "(2,1)", "(2,2)", "(1,2)", "(0,2)",
                                                     "(0,1)", "(0,0)"}));

    std::vector<Tile*> near;
    routes.GetNearTiles(routes.GetTile(1, 1, 0), 1, near);
    // The start is listed twice, and range 1 adds no neighbour. Range 2 below reaches the tiles
    // next to it, right before left.
    EXPECT_EQ(Cells(near), (std::vector<std::string>{"(1,1)", "(1,1)"}));
    RouteController corridor;
    Build(corridor, {"..."});
    near.clear();
    corridor.GetNearTiles(corridor.GetTile(1, 0, 0), 2, near);
    EXPECT_EQ(Cells(near), (std::vector<std::string>{"(1,0)", "(1,0)", "(2,0)", "(0,0)"}));

    // Depths by key, along tiles that share a flag bit.
    RouteController line;
    Build(line, {"......"});
    for (int x = 0; x < 6; ++x) line.GetTile(x, 0, 0)->flag = x == 4 ? Tile::FlagDoor : Tile::FlagRoom | Tile::FlagRoute;
    line._RegistDepth(line.GetTile(1, 0, 0), 1, 7, Tile::FlagRoom);
    std::string depths;
    for (int x = 0; x < 6; ++x) depths += std::to_string(line.GetTile(x, 0, 0)->GetDepth("7"));
    // The start gets 1 and each step adds 1. Tile 4 lacks the FlagRoom bit, so it stays 0 and cuts
    // off tile 5. The number 7 is stored under the key "7".
    EXPECT_EQ(depths, "212300");

    Tile* t = line.GetTile(0, 0, 0);
    line._RegistTile(t, 2, 3, 0);
    line._RegistTile(t, 2, 9, 0);   // outside: nothing
    // Lists 0 to 2 exist, and the tile went into list 2.
    ASSERT_EQ(t->viewTileDict.size(), 3u);
    EXPECT_EQ(Cells(t->viewTileDict[2]), (std::vector<std::string>{"(3,0)"}));
    EXPECT_TRUE(t->viewTileDict[0].empty());
}

// A battle character as far as a tile knows it.
class StubChara : public Engine::Component, public TileChara {
public:
    bool ally = true;
    // AddChara sorts by this answer: true goes to charaWhiteList, false to charaBlackList.
    bool IsAllyChara() const override { return ally; }
};

TEST(RouteTile, SpeedFallsWithTheAlliesNearADoor) {
    Engine::Testing::Harness h;
    auto chara = [](bool ally) {
        auto* c = Engine::GameObject::Create("chara")->AddComponent<StubChara>();
        c->ally = ally;
        return c;
    };
    struct Case {
        int flag, allies, enemies;
        float speed;
    };
    // Nine allies near a door bring the speed down to 0.56, while three enemies leave it at 0.8,
    // the speed with nobody there. Without a door flag, five allies change nothing.
    const Case cases[] = {
        {Tile::FlagDoorNear, 9, 0, 0.56f},  {Tile::FlagDoorNear, 0, 3, 0.8f},
        {Tile::FlagDoor2Near, 2, 1, 0.81f}, {Tile::FlagNone, 5, 0, 1.0f},
        {Tile::FlagDoorNear | Tile::FlagDoor2Near, 1, 0, 0.76f},
    };
    for (const auto& c : cases) {
        // A new tile for each case, so no characters carry over.
        Tile tile(0, 0, 0, kFloor, true);
        tile.flag = c.flag;
        for (int i = 0; i < c.allies; ++i) tile.AddChara(chara(true));
        for (int i = 0; i < c.enemies; ++i) tile.AddChara(chara(false));
        EXPECT_NEAR(tile.GetSpeed(), c.speed, 1e-6f) << c.flag << " " << c.allies;
    }

    Tile tile(3, 4, 0, kFloor, true);
    StubChara* ally = chara(true);
    StubChara* enemy = chara(false);
    tile.AddChara(ally);
    tile.AddChara(ally);
    tile.AddChara(enemy);
    // The ally was added twice but is listed once.
    EXPECT_EQ(tile.charaWhiteList.size(), 1u);
    EXPECT_EQ(tile.charaBlackList.size(), 1u);
    Engine::LogCapture log;
    tile.AddChara(Engine::GameObject::Create("not a character"));
    EXPECT_TRUE(log.Contains("not a battle character"));
    tile.RemoveChara(enemy);
    EXPECT_TRUE(tile.charaBlackList.empty());
    // A destroyed ally no longer slows anyone down.
    tile.flag = Tile::FlagDoorNear;
    Engine::Destroy(ally->GetGameObject());
    // The tile is not told of the destruction through RemoveChara; after the step, GetSpeed has to
    // leave the ally out by itself.
    h.Step();
    EXPECT_FLOAT_EQ(tile.GetSpeed(), 0.8f);

    tile.SetDepth("Entry", 12);
    tile.SetDepth("Entry", 13);
    tile.SetDepth("route", 1);
    // Setting "Entry" again replaces its value, so there are two keys. ToString shows the 13 from
    // "Entry", not the 1 from "route".
    EXPECT_EQ(tile.depthDictCount, 2);
    EXPECT_EQ(tile.ToString(), "Tile[3,4] Id[1] Depth[13]");
}

}  // namespace
}  // namespace RouteTest
