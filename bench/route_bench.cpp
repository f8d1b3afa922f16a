// The route search corner to corner on open square layers: RouteController
// (each tile queued once) beside the literal search, which queues a tile
// once for every shortest route to it (tests/route/literal_route_search.h).
//
// BM_SerchRoute/<n> and BM_LiteralSerchRoute/<n>: one search per iteration
// on an open n x n layer; counter peak: the most tiles queued at once.
// Target: the open 13 x 13 search under 50 us.

#include <benchmark/benchmark.h>

#include <vector>

#include "Client/Game/Controllers/RouteController.h"
#include "engine/core/log.h"
#include "tests/route/literal_route_search.h"

using Client::Game::Controllers::RouteController;
using Client::Game::Controllers::Tile;

namespace {

void OpenLayer(RouteController& routes, int n) {
    routes.CreateWorld(n, n, 0, 2, 1);
    routes.CreateFloor(std::vector<int>(static_cast<std::size_t>(n * n), 1), 0);
}

void BM_SerchRoute(benchmark::State& state) {
    Engine::Log::SetEnabled(false);
    const int n = static_cast<int>(state.range(0));
    RouteController routes;
    OpenLayer(routes, n);
    std::vector<Tile*> route;
    for (auto _ : state) {
        route.clear();
        benchmark::DoNotOptimize(routes.SerchRoute(routes.GetTile(0, 0, 0), routes.GetTile(n - 1, n - 1, 0), route));
    }
    state.counters["peak"] = static_cast<double>(routes.LastSearchQueuePeak());
}

void BM_LiteralSerchRoute(benchmark::State& state) {
    Engine::Log::SetEnabled(false);
    const int n = static_cast<int>(state.range(0));
    RouteController routes;
    OpenLayer(routes, n);
    std::vector<Tile*> route;
    RouteTest::LiteralSearch last;
    for (auto _ : state) {
        route.clear();
        last = RouteTest::LiteralSerchRoute(routes, routes.GetTile(0, 0, 0), routes.GetTile(n - 1, n - 1, 0), route);
        benchmark::DoNotOptimize(last.found);
    }
    state.counters["peak"] = static_cast<double>(last.peak);
}

BENCHMARK(BM_SerchRoute)->Arg(7)->Arg(9)->Arg(11)->Arg(13)->Arg(20)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LiteralSerchRoute)->Arg(7)->Arg(9)->Arg(11)->Arg(13)->Unit(benchmark::kMicrosecond);

}  // namespace
