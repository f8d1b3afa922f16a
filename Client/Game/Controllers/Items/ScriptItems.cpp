/*
 * Carries script item grants to the game's own item services through an object handed to the
 * script side by Install. It keeps no state, and both grants pass save as true, so a script needs
 * no separate save call.
 */
#include "Client/Game/Controllers/Items/ScriptItems.h"

#include <memory>

#include "Client/Framework/Dao/MasterManager.h"
#include "Client/Game/Controllers/Items/ItemInventory.h"
#include "Client/Game/Controllers/Items/ItemPossession.h"
#include "Client/Game/Model/Master/ItemMaster.h"

namespace Client::Game::Controllers::Items {

bool ScriptItems::IsItem(int itemId) const {
    const auto* items = Client::Framework::Dao::MasterManager::Get<Model::Master::ItemMaster>();
    // Also false while the item table is not loaded.
    return items && items->Get(itemId);
}

void ScriptItems::AddToInventory(int itemId, int count, const std::string& comment, int periodDay) {
    ItemInventory::Instance()->Add(itemId, count, comment, periodDay, true);
}

void ScriptItems::AddToPossession(int itemId, int count) { ItemPossession::Instance()->Add(itemId, count, true); }

void ScriptItems::Install() { ScriptItemGrant::Install(std::make_shared<ScriptItems>()); }

}  // namespace Client::Game::Controllers::Items
