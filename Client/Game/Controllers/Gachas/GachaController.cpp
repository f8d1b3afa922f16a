/*
 * Reads the gacha tables and draws weighted items from them. Lot is the main path: it confirms the
 * gacha exists, has GetLotDict merge the lot records into one weight per item, checks the sum, and
 * then draws. No state is kept between calls, and a missing table leads to null or empty answers.
 */
#include "Client/Game/Controllers/Gachas/GachaController.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include <fmt/format.h>

#include "Client/Framework/Core/AMath.h"
#include "Client/Framework/Dao/MasterManager.h"
#include "engine/core/log.h"

namespace Client::Game::Controllers::Gachas {

using Client::Framework::Dao::MasterManager;
using Model::Master::GachaLotMaster;
using Model::Master::GachaMaster;
using Model::Master::GachaModel;

// Only reports problems early; the other methods do not depend on this having run.
void GachaController::Initialize() {
    if (!MasterManager::Get<GachaMaster>()) Engine::Log::Warning("GachaController: no GachaMaster");
    if (!MasterManager::Get<GachaLotMaster>()) Engine::Log::Warning("GachaController: no GachaLotMaster");
}

GachaModel* GachaController::Get(int gachaId) const {
    const auto* master = MasterManager::Get<GachaMaster>();
    return master ? master->Get(gachaId) : nullptr;
}

std::vector<GachaModel*> GachaController::GetOpenGachaList() const {
    const auto* master = MasterManager::Get<GachaMaster>();
    if (!master) return {};
    auto open = master->GetOpenGachaList();
    // The sort is stable so that gachas with equal dispOrder keep the order the table gave them.
    std::stable_sort(open.begin(), open.end(), [](const GachaModel* a, const GachaModel* b) { return a->dispOrder < b->dispOrder; });
    return open;
}

std::vector<std::pair<int, int>> GachaController::GetLotDict(int gachaId) const {
    std::vector<std::pair<int, int>> lots;
    const auto* master = MasterManager::Get<GachaLotMaster>();
    if (!master) return lots;
    for (const auto* record : master->GetList(gachaId)) {
        int weight = record->lot;
        if (weight < 0) {
            Engine::Log::Warning(fmt::format("GachaLotMaster: lot {} has a negative weight; taken as 0", record->id));
            weight = 0;
        }
        // Records (item 5, weight 10), (7, 20), (5, 30) become (5, 30), (7, 20): item 5 keeps its
        // first place but takes the last weight. A later negative record therefore sets an item's
        // earlier weight to 0.
        auto it = std::find_if(lots.begin(), lots.end(), [&](const auto& e) { return e.first == record->itemId; });
        if (it != lots.end())
            it->second = weight;
        else
            lots.emplace_back(record->itemId, weight);
    }
    return lots;
}

std::vector<int> GachaController::Lot(int gachaId, int count) const {
    std::vector<int> drawn;
    if (count <= 0) return drawn;
    if (!Get(gachaId)) {
        Engine::Log::Warning(fmt::format("GachaController: no gacha {}; nothing drawn", gachaId));
        return drawn;
    }
    const auto lots = GetLotDict(gachaId);
    // Summed in 64 bits because int weights can overflow together: two of 2,000,000,000 make
    // 4,000,000,000, which the range check below can then reject.
    std::int64_t sum = 0;
    for (const auto& entry : lots) sum += entry.second;
    if (sum <= 0 || sum > INT_MAX) {
        Engine::Log::Warning(fmt::format("GachaController: gacha {} has {}; nothing drawn", gachaId,
                                         lots.empty() ? "no lots" : (sum <= 0 ? "only weights of 0" : "weights beyond the int range")));
        return drawn;
    }
    drawn.reserve(static_cast<std::size_t>(count));
    // The lots are not reduced between draws, so an id can come up repeatedly. A draw without a
    // result is skipped, which leaves the list shorter than count.
    for (int i = 0; i < count; ++i)
        if (const auto id = Client::Framework::Core::AMath::LotsDictonary(lots)) drawn.push_back(*id);
    return drawn;
}

}  // namespace Client::Game::Controllers::Gachas
