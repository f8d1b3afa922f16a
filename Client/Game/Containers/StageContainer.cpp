/*
 * Builds a stage's blocks from a flat row-by-row map of Size * Size cells and remembers them in
 * _blocks for their return to the pool. CreateStage appends without clearing, so ReleaseBlocks has
 * to come before a stage is built anew.
 */
#include "Client/Game/Containers/StageContainer.h"

#include <fmt/format.h>

#include "Client/Framework/Pools/ObjectPool.h"

namespace Client::Game::Containers {

void StageContainer::CreateStage(const std::vector<int>& mapData, const std::vector<Template>& prefabList) {
    auto* pool = Framework::Pools::ObjectPool::Instance();
    bool warned = false;
    for (int row = 0; row < Size; ++row)
        for (int col = 0; col < Size; ++col) {
            const auto index = static_cast<std::size_t>(row * Size + col);
            // Indexes only grow, so once the map runs out no later cell has data either.
            if (index >= mapData.size()) return;
            // Only the last two digits choose the block: 302 gives ground 2.
            const int ground = mapData[index] % 100;
            if (ground == 0) continue;
            // A negative map value keeps its sign under %, so it is caught before the cast to an
            // unsigned index.
            if (ground < 0 || static_cast<std::size_t>(ground) >= prefabList.size() || !prefabList[static_cast<std::size_t>(ground)]) {
                if (!warned) Engine::Log::Warning(fmt::format("StageContainer: no block template for ground {}", ground));
                warned = true;
                continue;
            }
            Engine::GameObject* block = pool->CreateGameObject(prefabList[static_cast<std::size_t>(ground)]);
            if (!block) continue;
            block->GetTransform()->SetParent(cachedTransform(), false);
            // Subtracting 6 centres the 13 cells on the origin: index 30 is row 2, column 4,
            // placed at x = -4, z = -2.
            block->GetTransform()->SetLocalPosition(
                {static_cast<float>(row - 6), ground == 2 ? 0.5f : -0.5f, static_cast<float>(col - 6)});
            _blocks.emplace_back(block);
        }
}

void StageContainer::ReleaseBlocks() {
    auto* pool = Framework::Pools::ObjectPool::Instance();
    for (const auto& block : _blocks)
        if (Engine::GameObject* go = block.Get()) pool->DestroyPool(go);
    _blocks.clear();
}

}  // namespace Client::Game::Containers
