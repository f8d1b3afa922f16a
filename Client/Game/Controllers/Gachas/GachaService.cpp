/*
 * Prices a gacha draw, checks the matching wallet, then spends and grants inside one save
 * transaction. Price does the validation for CanAfford and Draw: once it returns 0 or more, the
 * gacha exists and has a type, so both dereference them without another check. Draw picks the ids
 * before it opens the transaction and fills the result lists after the commit, so a result that is
 * not Drawn carries no ids.
 */
#include "Client/Game/Controllers/Gachas/GachaService.h"

#include <algorithm>

#include <fmt/format.h>

#include "Client/Framework/Core/DateTimeEx.h"
#include "Client/Framework/Servers/CoinManager.h"
#include "Client/Framework/Servers/GemManager.h"
#include "Client/Game/Controllers/Items/EquipmentController.h"
#include "engine/core/log.h"
#include "engine/prefs/pref_transaction.h"

namespace Client::Game::Controllers::Gachas {

using Client::Framework::Servers::CoinManager;
using Client::Framework::Servers::GemManager;
using GachaType = Model::Master::GachaModel::GachaType;

namespace {
long long Balance(GachaType type) {
    return type == GachaType::Coin ? CoinManager::Instance()->Coins() : GemManager::Instance()->Gems();
}
}  // namespace

long long GachaService::Price(int gachaId, int count) const {
    const auto* gacha = gachas.Get(gachaId);
    if (!gacha) {
        Engine::Log::Warning(fmt::format("GachaService: no gacha {}", gachaId));
        return -1;
    }
    if (!Client::Framework::Core::DateTimeEx::IsOpen(gacha->openAt, gacha->closeAt)) {
        Engine::Log::Warning(fmt::format("GachaService: gacha {} is not open", gachaId));
        return -1;
    }
    if (!gacha->GetType()) return -1;   // logged by GetType
    if (gacha->cost < 0) {
        Engine::Log::Warning(fmt::format("GachaService: gacha {} has a negative cost", gachaId));
        return -1;
    }
    if (count != 1 && count != 11) {
        Engine::Log::Warning(fmt::format("GachaService: {} draws asked; only 1 or 11 are sold", count));
        return -1;
    }
    // Eleven draws cost ten: with cost 300, count 1 gives 300 and count 11 gives 3000. The cost is
    // widened before the multiplication, so the product is not computed in int. A cost of 0 gives
    // price 0, which is a valid price and not a refusal.
    return static_cast<long long>(gacha->cost) * (count == 11 ? 10 : 1);
}

bool GachaService::CanAfford(int gachaId, int count) const {
    const long long price = Price(gachaId, count);
    return price >= 0 && Balance(*gachas.Get(gachaId)->GetType()) >= price;
}

DrawResult GachaService::Draw(int gachaId, int count) {
    DrawResult result;
    const long long price = Price(gachaId, count);
    if (price < 0) return result;
    const GachaType type = *gachas.Get(gachaId)->GetType();
    if (Balance(type) < price) {
        Engine::Log::Info(fmt::format("GachaService: the wallet holds less than the price of gacha {}", gachaId));
        result.status = DrawResult::Status::ShortOfFunds;
        return result;
    }
    // Drawing comes before the transaction and the spend, so an empty draw returns with the wallet
    // untouched.
    auto ids = gachas.Lot(gachaId, count);
    if (ids.empty()) return result;   // logged by Lot

    auto* equipment = Items::EquipmentController::Instance();
    Engine::PrefTransaction tx;
    if (type == GachaType::Coin)
        CoinManager::Instance()->Add(static_cast<int>(-price));
    else
        GemManager::Instance()->Add(static_cast<int>(-price), true);
    // Acquire answers false for an id that has no level entry yet. With neither id owned, the
    // draws 5, 7, 5 give newIds 5, 7, and item 5 ends at level 2.
    std::vector<int> fresh;
    for (const int id : ids)
        if (!equipment->Acquire(id, 1) && std::find(fresh.begin(), fresh.end(), id) == fresh.end()) fresh.push_back(id);
    if (!tx.Commit()) {
        Engine::Log::Warning(fmt::format("GachaService: the draw of gacha {} was not saved; nothing kept", gachaId));
        // The wallets and the owned counts have read their stored values back;
        // the levels follow the owned counts.
        equipment->Initialize();
        result.status = DrawResult::Status::NotSaved;
        return result;
    }
    result.status = DrawResult::Status::Drawn;
    result.ids = std::move(ids);
    result.newIds = std::move(fresh);
    return result;
}

}  // namespace Client::Game::Controllers::Gachas
