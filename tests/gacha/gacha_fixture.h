/*
 * Builds the state that the gacha tests start from and removes it after each test. SetUp fixes the
 * clock, swaps in the recording store, installs the tables, and only then starts the wallets and
 * the controller, which work on top of them. The record is held by both the fixture and the store,
 * so a test can count commits or make them fail from outside. Singletons outlive a single test,
 * which is why item possession is reset at both ends and the heap and store are put back in
 * TearDown.
 */
#pragma once
// A world with a recording memory store, the wallets, and small item,
// equipment and gacha tables.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Client/Framework/Core/PlayerPrefsEx.h"
#include "Client/Framework/Dao/Heap.h"
#include "Client/Framework/Servers/CoinManager.h"
#include "Client/Framework/Servers/GemManager.h"
#include "Client/Game/Controllers/Gachas/GachaController.h"
#include "Client/Game/Controllers/Items/EquipmentController.h"
#include "Client/Game/Controllers/Items/ItemPossession.h"
#include "Client/Game/Model/Master/EquipmentMaster.h"
#include "Client/Game/Model/Master/GachaMaster.h"
#include "Client/Game/Model/Master/ItemMaster.h"
#include "engine/prefs/prefs.h"
#include "engine/testing/harness.h"
#include "tests/support/master_tables.h"
#include "tests/support/pref_store_wrappers.h"

namespace GachaTest {

using Client::ItemPossession;
using Client::Framework::Core::PlayerPrefsEx;
using Client::Framework::Servers::CoinManager;
using Client::Framework::Servers::GemManager;
using Client::Game::Controllers::Gachas::GachaController;
using Client::Game::Controllers::Items::EquipmentController;
namespace Master = Client::Game::Model::Master;

using Testing::Table;

// Hats 10, 20, 30 (rarities 3, 3, 1), necks 40 and 50 (rarities 4, 5).
inline void InstallTables() {
    // Item 60 is the only one that is not equipment, so lists that forget to filter by type show
    // it.
    Table<Master::ItemMaster>(R"([
        {"id": 10, "type": "Equipment", "name": "麦わら帽子"}, {"id": 20, "type": "Equipment", "name": "王冠"},
        {"id": 30, "type": "Equipment", "name": "シルクハット"}, {"id": 40, "type": "Equipment", "name": "リボン"},
        {"id": 50, "type": "Equipment", "name": "マフラー"}, {"id": 60, "type": "Ability", "name": "ボム"}])");
    // Two rows are odd on purpose: item 30 names two slots but one sprite, and the sprite name of
    // item 50 is a relative path and not a plain name.
    Table<Master::EquipmentMaster>(R"([
        {"id": 1, "itemId": 10, "equipmentType": "Hat", "rarity": 3, "attachSlot": "hat", "spriteName": "hat_straw"},
        {"id": 2, "itemId": 20, "equipmentType": "Hat", "rarity": 3, "attachSlot": "hat", "spriteName": "hat_crown"},
        {"id": 3, "itemId": 30, "equipmentType": "Hat", "rarity": 1, "attachSlot": "hat;band", "spriteName": "hat_silk"},
        {"id": 4, "itemId": 40, "equipmentType": "Neck", "rarity": 4, "attachSlot": "neck;neck_front",
         "spriteName": "neck_bowtie;neck_bowtie_knot"},
        {"id": 5, "itemId": 50, "equipmentType": "Neck", "rarity": 5, "attachSlot": "neck", "spriteName": "../neck"}])");
    // File order and dispOrder differ, and gachas 1 and 4 tie at 3, so sorting and its ties can be
    // seen. Gacha 3 has ended, and gacha 4 is paid with neither coins nor gems.
    Table<Master::GachaMaster>(R"([
        {"id": 1, "gachaId": 1, "gachaType": "Coin", "dispOrder": 3, "cost": 30,
         "openAt": "2020/01/01 0:00:00", "closeAt": "2099/12/31 23:59:59"},
        {"id": 2, "gachaId": 2, "gachaType": "Gem", "dispOrder": 1, "cost": 5,
         "openAt": "2020/01/01 0:00:00", "closeAt": "2099/12/31 23:59:59"},
        {"id": 3, "gachaId": 3, "gachaType": "Coin", "dispOrder": 0, "cost": 10,
         "openAt": "2019/01/01 0:00:00", "closeAt": "2019/12/31 23:59:59"},
        {"id": 4, "gachaId": 4, "gachaType": "Ticket", "dispOrder": 3, "cost": 1,
         "openAt": "2020/01/01 0:00:00", "closeAt": "2099/12/31 23:59:59"},
        {"id": 5, "gachaId": 5, "gachaType": "Coin", "dispOrder": 9, "cost": 1,
         "openAt": "2020/01/01 0:00:00", "closeAt": "2099/12/31 23:59:59"}])");
    // Gacha 5 is open but has no rows here, which is the case of an open gacha with nothing to
    // draw. The equal weights of gacha 1 give its three items the same chance.
    Table<Master::GachaLotMaster>(R"([
        {"id": 1, "gachaId": 1, "itemId": 10, "lot": 1}, {"id": 2, "gachaId": 1, "itemId": 20, "lot": 1},
        {"id": 3, "gachaId": 1, "itemId": 40, "lot": 1}, {"id": 4, "gachaId": 2, "itemId": 30, "lot": 1},
        {"id": 5, "gachaId": 4, "itemId": 10, "lot": 1}])");
}

class GachaWorld : public ::testing::Test {
protected:
    void SetUp() override {
        // Falls inside the periods that run from 2020 to 2099 and after the one that ended in
        // 2019.
        h.SetUnixTime(1'718'000'000);   // 2024-06-10
        h.SetTimeZone("UTC");
        // Comes before the wallets and the controller start, so that what they read and write goes
        // through the recording store.
        Engine::Prefs::Use(std::make_unique<Testing::RecordingPrefStore>(record));
        InstallTables();
        // Drops possessions that an earlier test in the same process may have left.
        ItemPossession::ResetInstanceForTests();
        CoinManager::Instance()->Initialize("com.tolvane.word");
        GemManager::Instance()->Initialize("com.tolvane.word");
        controller = Engine::GameObject::Create("Gacha")->AddComponent<GachaController>();
        controller->Initialize();
    }
    void TearDown() override {
        ItemPossession::ResetInstanceForTests();
        Client::Framework::Dao::Heap::Instance()->AllClear();
        // Puts a plain memory store in place of the recording one, so later tests do not add to
        // this record.
        Engine::Prefs::UseMemory();
    }
    static EquipmentController* Equip() { return EquipmentController::Instance(); }

    Engine::Testing::Harness h;
    // Shared ownership keeps the record readable even after the store that writes to it has been
    // replaced.
    std::shared_ptr<Testing::PrefStoreRecord> record = std::make_shared<Testing::PrefStoreRecord>();
    // Null until SetUp. The component belongs to its game object, so the fixture does not delete
    // it.
    GachaController* controller = nullptr;
};

}  // namespace GachaTest
