/*
 * Decides whether an item can be granted now and routes the grant to the wallet or count that
 * holds it. Callers ask GrantableType first and pass its answer to Grant, which does not repeat
 * the checks.
 */
#include "Client/Game/Controllers/Items/ItemGrant.h"

#include <fmt/format.h>

#include "Client/Framework/Dao/MasterManager.h"
#include "Client/Framework/Servers/CoinManager.h"
#include "Client/Framework/Servers/GemManager.h"
#include "Client/Game/Controllers/Item/ItemConfig.h"
#include "Client/Game/Controllers/Items/ItemPossession.h"

namespace Client::Game::Controllers::Items::ItemGrant {

using Client::Framework::Servers::CoinManager;
using Client::Framework::Servers::GemManager;

std::optional<ItemType> GrantableType(int itemId, std::string_view owner) {
    const auto* master = Client::Framework::Dao::MasterManager::Get<Model::Master::ItemMaster>();
    const auto* item = master ? master->Get(itemId) : nullptr;
    // A missing table, a missing item and an unreadable type all end as an empty type, so one test
    // covers the three.
    const auto type = item ? item->GetItemType() : std::nullopt;
    if (!type) {
        Engine::Log::Warning(fmt::format("{}: item {} is not known", owner, itemId));
        return std::nullopt;
    }
    // HasInstance is asked first, so Instance is not called while there is no coin wallet.
    if (*type == ItemType::Coin && !(CoinManager::HasInstance() && CoinManager::Instance()->IsInitialized())) {
        Engine::Log::Warning(fmt::format("{}: coins wait until the coin wallet is ready", owner));
        return std::nullopt;
    }
    return type;
}

bool Grant(ItemType type, int itemId, int count) {
    switch (type) {
        case ItemType::Gem: GemManager::Instance()->Add(count, true, true); return true;
        case ItemType::Coin: CoinManager::Instance()->Add(count, false); return true;
        case ItemType::Chara: return true;
        case ItemType::StartAbility:
        case ItemType::Ability:
        case ItemType::Equipment:
            // This test must stay ahead of the Add, or hearts would land in the owned counts.
            // False tells the caller to grant the heart its own way; Chara answers true although
            // nothing is stored.
            if (itemId == Item::ItemConfig::AbilityAddHeart) return false;
            ItemPossession::Instance()->Add(itemId, count, true);
            return true;
    }
    return true;
}

}  // namespace Client::Game::Controllers::Items::ItemGrant
