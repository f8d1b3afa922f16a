#pragma once
// The route search done literally: every walkable neighbour of a taken tile
// that is not yet taken gets its "route" entry and is queued again, so a
// tile is queued once for each shortest route to it. Kept as the reference
// that RouteController::SerchRoute must write the same entries as (tests)
// and as the cost it avoids (benchmarks). appendLimit stops a search that
// would not fit in memory (found false, limitHit true).

#include <cstddef>
#include <deque>
#include <limits>
#include <vector>

#include "Client/Framework/Core/Dir.h"
#include "Client/Game/Controllers/RouteController.h"

namespace RouteTest {

struct LiteralSearch {
    bool found = false;
    bool limitHit = false;
    std::size_t appends = 0;
    std::size_t peak = 0;
};

inline LiteralSearch LiteralSerchRoute(Client::Game::Controllers::RouteController& routes,
                                       Client::Game::Controllers::Tile* startBlock,
                                       Client::Game::Controllers::Tile* endBlock,
                                       std::vector<Client::Game::Controllers::Tile*>& moveBlocks,
                                       std::size_t appendLimit = std::numeric_limits<std::size_t>::max()) {
    using Client::Game::Controllers::RouteController;
    using Client::Game::Controllers::Tile;
    LiteralSearch out;
    const int stamp = ++routes.s_depthCount;
    std::deque<Tile*> queue{endBlock};
    out.peak = 1;
    bool found = false;
    for (int ring = 1; !found; ++ring) {
        if (queue.empty()) return out;
        const std::size_t count = queue.size();
        for (std::size_t i = 0; i < count && !found; ++i) {
            Tile* tile = queue.front();
            queue.pop_front();
            tile->depthCount = stamp;
            for (int dir = 0; dir < 4; ++dir) {
                Tile* next = tile->GetNextTile(dir);
                if (!next || !next->isMove || next->depthCount == stamp) continue;
                next->SetDepth(RouteController::DEPTH_KEY, RouteController::_calcDepth(ring, dir));
                if (next == startBlock) {
                    found = true;
                    break;
                }
                if (++out.appends > appendLimit) {
                    out.limitHit = true;
                    return out;
                }
                queue.push_back(next);
                out.peak = std::max(out.peak, queue.size());
            }
        }
    }
    Tile* current = startBlock;
    while (current) {
        moveBlocks.push_back(current);
        if (current == endBlock) {
            out.found = true;
            return out;
        }
        const int dir = current->GetDepth(RouteController::DEPTH_KEY) & 15;
        current = dir == 15 ? current->warpTargetTile
                            : current->GetNextTile(Client::Framework::Core::Dir::RevDir(dir));
    }
    return out;
}

}  // namespace RouteTest
