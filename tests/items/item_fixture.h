/*
 * Gives item tests a fixed clock, known tables and a store whose commits can be counted. SetUp
 * runs in a needed order: the store and tables go in first, then the service singletons are reset
 * so that they start from them, then the coin wallet is opened. TearDown resets the services again
 * and puts a plain memory store back. Test classes derive from ItemEconomy and call its SetUp
 * before adding their own.
 */
#pragma once
// A fresh item economy per test: a world, a recording memory store, the
// wallets, and small item and product tables that show each rule.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Client/Framework/Core/PlayerPrefsEx.h"
#include "Client/Framework/Dao/Heap.h"
#include "Client/Framework/Servers/CoinManager.h"
#include "Client/Framework/Servers/GemManager.h"
#include "Client/Game/Controllers/Items/ItemInventory.h"
#include "Client/Game/Controllers/Items/ItemPossession.h"
#include "Client/Game/Controllers/Items/ProductController.h"
#include "Client/Game/Model/Master/EquipmentMaster.h"
#include "Client/Game/Model/Master/ItemMaster.h"
#include "Client/Game/Model/Master/ProductMaster.h"
#include "engine/prefs/prefs.h"
#include "engine/testing/harness.h"
#include "tests/support/master_tables.h"
#include "tests/support/pref_store_wrappers.h"

namespace ItemsTest {

using Client::ItemInventory;
using Client::ItemPossession;
using Client::Framework::Core::PlayerPrefsEx;
using Client::Framework::Servers::CoinManager;
using Client::Framework::Servers::GemManager;
using Client::Game::Controllers::Items::ProductController;
namespace Master = Client::Game::Model::Master;

constexpr double kNow = 1'718'000'000;   // 2024-06-10 06:13:20 UTC, a Monday

using Testing::Table;

inline void InstallTables() {
    // Type "Weapon" matches no item type and 999 has no row at all: two different ways for a grant
    // to be refused.
    Table<Master::ItemMaster>(R"([
        {"id": 10, "type": "Gem", "name": "ジェム", "thumbnail": "gem"},
        {"id": 20, "type": "Coin", "name": "コイン", "thumbnail": "coin"},
        {"id": 42, "type": "Ability", "name": "答え", "thumbnail": ""},
        {"id": 201, "type": "Ability", "name": "縦ライン", "thumbnail": ""},
        {"id": 300, "type": "Ability", "name": "ハート", "thumbnail": ""},
        {"id": 400, "type": "Chara", "name": "ねこ", "thumbnail": "cat"},
        {"id": 500, "type": "Weapon", "name": "型が無い"},
        {"id": 1001, "type": "Equipment", "name": "帽子", "thumbnail": ""},
        {"id": 2001, "type": "Equipment", "name": "リボン", "thumbnail": "ribbon"}
    ])");
    Table<Master::EquipmentMaster>(R"([
        {"id": 1, "itemId": 1001, "equipmentType": "Hat"},
        {"id": 2, "itemId": 2001, "equipmentType": "Neck"}
    ])");
    // Product 5 mixes coins, an owned item and the heart. Product 7 starts with a line that could
    // be granted and ends with the missing item 999, which tests that nothing is granted in part.
    Table<Master::ProductMaster>(R"([
        {"id": 1, "productId": 1, "itemId": 20, "count": 100, "name": "コイン100枚", "thumbnail": "pack_coin"},
        {"id": 2, "productId": 5, "itemId": 20, "count": 100, "name": "おたのしみ", "comment": "おまけ付き", "thumbnail": "pack"},
        {"id": 3, "productId": 5, "itemId": 201, "count": 2},
        {"id": 4, "productId": 5, "itemId": 300, "count": 1},
        {"id": 5, "productId": 6, "itemId": 201, "count": 1, "gemCost": 3, "thumbnail": ""},
        {"id": 6, "productId": 6, "itemId": 10, "count": 5, "gemCost": 9, "name": "二行目", "comment": "二行目の説明", "thumbnail": "row2"},
        {"id": 7, "productId": 7, "itemId": 20, "count": 50},
        {"id": 8, "productId": 7, "itemId": 999, "count": 1},
        {"id": 9, "productId": 8, "itemId": 10, "count": 5, "name": "ジェム5個"},
        {"id": 10, "productId": 9, "itemId": 400, "count": 1, "name": "ねこ"},
        {"id": 11, "productId": 10, "itemId": 500, "count": 1}
    ])");
}

class ItemEconomy : public ::testing::Test {
protected:
    void SetUp() override {
        h.SetUnixTime(kNow);
        h.SetTimeZone("UTC");
        // The store shares the record with the fixture, so tests can still read commits and set
        // failCommits after handing the store over.
        Engine::Prefs::Use(std::make_unique<Testing::RecordingPrefStore>(record));
        InstallTables();
        Fresh();
        CoinManager::Instance()->Initialize("com.tolvane.word");
        // Drops the commits made so far, so a test's first count holds only its own.
        record->CommitsSinceLastCall();
    }
    void TearDown() override {
        Fresh();
        Client::Framework::Dao::Heap::Instance()->AllClear();
        Engine::Prefs::UseMemory();
    }
    // The economy's services as a new process makes them (the wallets go with
    // the world).
    static void Fresh() {
        ItemInventory::ResetInstanceForTests();
        ItemPossession::ResetInstanceForTests();
        ProductController::ResetInstanceForTests();
    }
    // Reads the stored number and not the wallet's, with 0 when none is stored. It therefore works
    // even while the wallet is destroyed.
    int Coins() { return PlayerPrefsEx::GetInt("Coins", 0); }

    Engine::Testing::Harness h;
    std::shared_ptr<Testing::PrefStoreRecord> record = std::make_shared<Testing::PrefStoreRecord>();
};

}  // namespace ItemsTest
