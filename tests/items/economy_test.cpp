// Owned counts, the gift box and purchases: what each operation grants and
// saves, and that each is one commit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Client/Framework/Core/DateTimeEx.h"
#include "Client/Game/Controllers/Timer/LifeCountController.h"
#include "engine/core/log.h"
#include "tests/items/item_fixture.h"

namespace ItemsTest {
namespace {

using Client::Game::Controllers::Timer::LifeCountController;
using Client::Game::Model::ItemInventoryModel;
using ItemType = Master::ItemModel::ItemType;

using Possession = ItemEconomy;

// The saved form is "id:count" pieces joined by commas. Each piece is judged alone, so a bad one
// costs only itself: in the third case "x:1", "7", "8:1:2", "9:" and ":4" are dropped, and the
// failed "9:" does not stop the later "9:3". A negative count is kept as it stands.
TEST_F(Possession, SavedTextLoadsSkippingEmptyAndBadPieces) {
    struct Case {
        const char* text;
        std::vector<std::pair<int, int>> owned;
    } const cases[] = {
        {"", {}},
        {",,5:2,,7:1,", {{5, 2}, {7, 1}}},
        {"5:2,x:1,7,8:1:2,9:,:4,9:3", {{5, 2}, {9, 3}}},
        {"5:2,5:8", {{5, 8}}},                        // a repeated id keeps its last count
        {"5:99999999999,6:-3", {{6, -3}}},            // beyond the int range: a bad piece
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        PlayerPrefsEx::SetString("ItemPossession", c.text, true);
        // The reset drops what the previous case loaded, so Initialize has only the text just
        // stored to work from.
        ItemPossession::ResetInstanceForTests();
        ItemPossession::Instance()->Initialize();
        EXPECT_EQ(ItemPossession::Instance()->itemDict, c.owned);
    }
}

TEST_F(Possession, AddAndDestorySaveTheCountsInOrderOfFirstOwning) {
    auto* owned = ItemPossession::Instance();
    owned->Add(201, 2, true);
    owned->Add(42, 1, true);
    // Adding to an owned id raises its count in place: 201 goes from 2 to 5 and stays ahead of 42.
    owned->Add(201, 3, true);
    EXPECT_EQ(PlayerPrefsEx::GetString("ItemPossession"), "201:5,42:1");
    EXPECT_EQ(record->CommitsSinceLastCall(), 3);

    owned->Destory(201, 9, true);  // more than owned: the item is gone
    EXPECT_EQ(owned->GetItemCount(201), 0);
    EXPECT_EQ(PlayerPrefsEx::GetString("ItemPossession"), "42:1");
    owned->Destory(7, 1, true);    // not owned: nothing changes or is saved
    // The counter restarts at each read, so this 1 is the removal of 201 alone.
    EXPECT_EQ(record->CommitsSinceLastCall(), 1);

    owned->Add(42, 4, false);      // not saved until asked
    EXPECT_EQ(PlayerPrefsEx::GetString("ItemPossession"), "42:1");
    owned->Save();
    EXPECT_EQ(PlayerPrefsEx::GetString("ItemPossession"), "42:5");

    // 42 already has 5, so a plain int sum would overflow; the count stops at INT_MAX instead.
    owned->Add(42, INT_MAX, true);
    EXPECT_EQ(owned->GetItemCount(42), INT_MAX);
}

TEST_F(Possession, IdListByTypeLeavesOutIdsTheMasterLacks) {
    auto* owned = ItemPossession::Instance();
    // The ids are added out of numeric order to show that each list keeps the order of owning: 201
    // comes before 42. 999 has no item row, so its type is unknown.
    for (int id : {1001, 201, 999, 2001, 42}) owned->Add(id, 1, false);
    EXPECT_EQ(owned->GetItemIdList(ItemType::Equipment), (std::vector<int>{1001, 2001}));
    EXPECT_EQ(owned->GetItemIdList(ItemType::Ability), (std::vector<int>{201, 42}));
    EXPECT_TRUE(owned->GetItemIdList(ItemType::Gem).empty());
}

// SavedPending and SavedHistory read the stored lists rather than the box's own, so they prove
// what was written. A test that calls Fresh() gets new service instances, without this callback
// and without assembled products.
class GiftBox : public ItemEconomy {
protected:
    void SetUp() override {
        ItemEconomy::SetUp();
        ProductController::Instance()->Initialize();
        box()->onUpdateInventory = [this](int n) { counts.push_back(n); };
    }
    static ItemInventory* box() { return ItemInventory::Instance(); }
    static std::vector<ItemInventoryModel> SavedPending() {
        return PlayerPrefsEx::GetList<ItemInventoryModel>("ItemInventoryList");
    }
    static std::vector<ItemInventoryModel> SavedHistory() {
        return PlayerPrefsEx::GetList<ItemInventoryModel>("RecievedItemInventoryList");
    }
    std::vector<int> counts;
};

TEST_F(GiftBox, AProductBecomesOneGiftPerLineInOneCommit) {
    // Four arguments add a product (id, comment, days, save); the five-argument form used further
    // down adds a single item with its count. Product 5 has three rows, so three gifts arrive and
    // the callback hears the pending count after each, but the store is committed once.
    box()->Add(5, "", 7, true);
    EXPECT_EQ(record->CommitsSinceLastCall(), 1);
    const auto pending = SavedPending();
    ASSERT_EQ(pending.size(), 3u);
    EXPECT_EQ(pending[1].itemId, 201);
    EXPECT_EQ(pending[1].count, 2);
    EXPECT_EQ(pending[1].comment, "おたのしみ");   // the product's name
    EXPECT_EQ(pending[1].periodDay, 7);
    EXPECT_EQ(pending[1].createdAt, "2024/06/10 6:13:20");
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3}));

    // A comment passed in wins over the product's name. Product 1 has one row, making four gifts
    // in all, and the unknown product 77 below adds none.
    box()->Add(1, "お詫び", 0, true);
    EXPECT_EQ(SavedPending().back().comment, "お詫び");

    Engine::LogCapture cap;
    box()->Add(77, "", 0, true);
    EXPECT_TRUE(cap.Contains("[ItemInvetory] productId[77]がマスターにありません"));
    EXPECT_EQ(SavedPending().size(), 4u);
}

TEST_F(GiftBox, ReceivingGrantsByTypeAndMovesTheGiftToTheHistory) {
    // Item 300 is an Ability row like 201, yet it is paid out as a life and not as an owned item.
    // A gift that grants nothing is still received: it leaves the pending list and enters the
    // history like the rest.
    struct Case {
        const char* name;
        int itemId, count;
        int coins, gems, owned201, lives;
    } const cases[] = {
        {"coins", 20, 30, 30, 0, 0, 0},
        {"gems", 10, 4, 0, 4, 0, 0},
        {"an owned item", 201, 2, 0, 0, 2, 0},
        {"the heart gives one life whatever its count", 300, 5, 0, 0, 0, 1},
        {"a character grants nothing", 400, 1, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case needs an empty store and new wallets, or the 30 coins of the first case would
        // show up in the second. The wallets live in the world, so Fresh() does not touch them and
        // they are destroyed by hand.
        Engine::Prefs::Use(std::make_unique<Testing::RecordingPrefStore>(record));
        Fresh();
        Engine::Destroy(CoinManager::Instance()->GetGameObject());
        Engine::Destroy(GemManager::Instance()->GetGameObject());
        if (LifeCountController::HasInstance()) Engine::Destroy(LifeCountController::Instance()->GetGameObject());
        h.Step();
        CoinManager::Instance()->Initialize("com.tolvane.word");
        // Starting from a stored 0 makes one granted life read as 1; the -1 default in the check
        // below would tell a missing key from a 0.
        PlayerPrefsEx::SetInt("LifeCount", 0, true);

        box()->Add(c.itemId, c.count, "お祝い", 0, true);
        // The clock moves on an hour so that the history can show the time of receipt and not of
        // sending. The read after it throws away the commits made while setting up, leaving only
        // those of Recieve.
        h.SetUnixTime(kNow + 3600);
        record->CommitsSinceLastCall();
        EXPECT_TRUE(box()->Recieve(0, true));
        EXPECT_EQ(record->CommitsSinceLastCall(), 1);
        EXPECT_EQ(Coins(), c.coins);
        EXPECT_EQ(PlayerPrefsEx::GetInt("FreeGems", 0), c.gems);
        EXPECT_EQ(ItemPossession::Instance()->GetItemCount(201), c.owned201);
        EXPECT_EQ(PlayerPrefsEx::GetInt("LifeCount", -1), c.lives);
        EXPECT_TRUE(SavedPending().empty());
        const auto history = SavedHistory();
        ASSERT_EQ(history.size(), 1u);
        EXPECT_EQ(history[0].itemId, c.itemId);
        EXPECT_EQ(history[0].createdAt, "2024/06/10 7:13:20");   // the time of receipt
        h.SetUnixTime(kNow);
    }
}

// The save flag does not hold back a receipt: a grant stored without the matching removal could be
// received twice after a restart.
TEST_F(GiftBox, ReceivingWithoutSaveStillCommitsTheGrantWithBothLists) {
    box()->Add(20, 30, "", 0, true);
    record->CommitsSinceLastCall();
    EXPECT_TRUE(box()->Recieve(0, false));
    EXPECT_EQ(record->CommitsSinceLastCall(), 1);
    Fresh();  // what a new process reads: the coins and the gift moved together
    EXPECT_EQ(Coins(), 30);
    EXPECT_TRUE(box()->GetItemInventryList().empty());
    EXPECT_EQ(box()->GetRecievedInventryList().size(), 1u);
}

TEST_F(GiftBox, GiftsThatCannotBeReceivedStayPending) {
    box()->Add(999, 1, "", 0, true);   // the item master lacks it
    box()->Add(500, 1, "", 0, true);   // its type names no item type
    box()->Add(20, 10, "", 0, true);
    // Clears what the three Adds left behind, so the checks below show that a refusal neither
    // commits nor calls the callback. Index 0 is the missing item, 1 the one without a type, 2 the
    // coins; -1 and 3 lie outside the list.
    counts.clear();
    record->CommitsSinceLastCall();
    EXPECT_FALSE(box()->Recieve(0, true));
    EXPECT_FALSE(box()->Recieve(1, true));
    EXPECT_FALSE(box()->Recieve(-1, true));
    EXPECT_FALSE(box()->Recieve(3, true));
    EXPECT_EQ(record->CommitsSinceLastCall(), 0);
    EXPECT_TRUE(counts.empty());

    // Coins before the coin wallet is ready would be lost: refused.
    Engine::Destroy(CoinManager::Instance()->GetGameObject());
    h.Step();
    EXPECT_FALSE(box()->Recieve(2, true));
    EXPECT_EQ(box()->GetItemInventryList().size(), 3u);

    CoinManager::Instance()->Initialize("com.tolvane.word");
    // Only the coins go through. The two refused gifts keep their order and stay at the front of
    // the list.
    box()->AllRecieve();   // passes over what cannot be received, in one commit
    EXPECT_EQ(record->CommitsSinceLastCall(), 1);
    EXPECT_EQ(Coins(), 10);
    ASSERT_EQ(SavedPending().size(), 2u);
    EXPECT_EQ(SavedPending()[0].itemId, 999);
    EXPECT_EQ(SavedPending()[1].itemId, 500);
}

TEST_F(GiftBox, TheHistoryKeepsTheLastThirtyOldestFirst) {
    // The counts 1 to 31 serve as labels, and item 400 grants nothing, so only the lists change.
    // Index 0 is received each time, one second apart: the gift with count 1 drops out, leaving
    // count 2 at second 1 up to count 31 at second 30.
    for (int i = 0; i < 31; ++i) box()->Add(400, i + 1, "", 0, true);
    for (int i = 0; i < 31; ++i) {
        h.SetUnixTime(kNow + i);
        ASSERT_TRUE(box()->Recieve(0, true));
    }
    const auto history = SavedHistory();
    ASSERT_EQ(history.size(), 30u);
    EXPECT_EQ(history.front().count, 2);
    EXPECT_EQ(history.front().createdAt, "2024/06/10 6:13:21");
    EXPECT_EQ(history.back().count, 31);
    EXPECT_EQ(history.back().createdAt, "2024/06/10 6:13:50");
}

TEST_F(GiftBox, AFailedCommitLeavesTheGiftPendingAndTheWalletAsSaved) {
    box()->Add(20, 30, "", 0, true);
    // Set after the Add, so the gift itself is saved and only the receipt fails.
    record->failCommits = true;
    Engine::LogCapture quiet;
    EXPECT_FALSE(box()->Recieve(0, true));
    // The grant must not linger in memory either, or the wallet would show 30 coins that a restart
    // takes away.
    EXPECT_EQ(CoinManager::Instance()->Coins(), 0);
    EXPECT_EQ(box()->GetItemInventryList().size(), 1u);
    EXPECT_TRUE(box()->GetRecievedInventryList().empty());
    EXPECT_EQ(counts.back(), 1);   // told the count read back
}

// Uses no economy fixture, so it needs its own harness to fix the clock and zone that createdAt is
// taken from.
TEST(GiftModel, DatesAndText) {
    Engine::Testing::Harness h;
    h.SetTimeZone("UTC");
    h.SetUnixTime(kNow);
    ItemInventoryModel gift(201, 3, "理由", 7);
    EXPECT_EQ(gift.ToString(), "itemId[201] count[3] comment[理由] createdAt[2024/06/10 6:13:20] periodDay[7]");
    EXPECT_EQ(gift.GetEndedAt().ToDateTimeString(), "2024/06/17 6:13:20");
    // Seven days end on the 17th at the same time of day. With 0 days the end is a fixed far date,
    // not the creation time.
    gift.periodDay = 0;
    EXPECT_EQ(gift.GetEndedAt().ToDateTimeString(), "2038/01/01 0:00:00");
    EXPECT_EQ(ItemInventoryModel().createdAt, "2024/06/10 6:13:20");
}

// SavedLog reads the stored log, so it shows what a later process would find and not what the
// controller holds in memory.
class Purchases : public ItemEconomy {
protected:
    void SetUp() override {
        ItemEconomy::SetUp();
        products()->Initialize();
    }
    static ProductController* products() { return ProductController::Instance(); }
    static std::vector<ProductController::ProductLog> SavedLog() {
        return PlayerPrefsEx::GetList<ProductController::ProductLog>("ProductLogList");
    }
};

TEST_F(Purchases, ProductsAreAssembledFromTheirRowsInFileOrder) {
    const auto* mixed = products()->Get(5);
    // Rows sharing a productId make one product; each row gives one line, here coins, item 201 and
    // the heart.
    ASSERT_NE(mixed, nullptr);
    ASSERT_EQ(mixed->itemDataList.size(), 3u);
    EXPECT_EQ(mixed->itemDataList[1].itemId, 201);
    EXPECT_EQ(mixed->itemDataList[1].count, 2);
    // The first row has no name: the second row's is taken; prices and
    // thumbnail stay the first row's.
    const auto* second = products()->Get(6);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->name, "二行目");
    EXPECT_EQ(second->comment, "二行目の説明");
    EXPECT_EQ(second->thumbnail, "");
    EXPECT_EQ(second->gemCost, 3);
    EXPECT_EQ(products()->Get(77), nullptr);

    // The products are rebuilt, not appended to: three lines, where appending would give six.
    products()->Initialize();  // again: the same products, lines not doubled
    EXPECT_EQ(products()->Get(5)->itemDataList.size(), 3u);
}

TEST_F(Purchases, BuyLogsThePurchaseAndGrantsEveryLineInOneCommit) {
    // Each line goes where its type belongs: coins to the wallet, 201 to the owned items, the
    // heart to the gift box. That gift carries the product's comment, whereas a product added
    // straight to the box carries its name.
    EXPECT_TRUE(products()->Buy(5));
    EXPECT_EQ(record->CommitsSinceLastCall(), 1);
    EXPECT_EQ(Coins(), 100);
    EXPECT_EQ(ItemPossession::Instance()->GetItemCount(201), 2);
    const auto pending = PlayerPrefsEx::GetList<ItemInventoryModel>("ItemInventoryList");
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].itemId, 300);
    EXPECT_EQ(pending[0].count, 1);
    EXPECT_EQ(pending[0].comment, "おまけ付き");
    EXPECT_EQ(pending[0].periodDay, 0);
    ASSERT_EQ(SavedLog().size(), 1u);
    EXPECT_EQ(SavedLog()[0].productId, 5);
    EXPECT_EQ(SavedLog()[0].createdAt, "2024/06/10 6:13:20");
    EXPECT_EQ(products()->GetLastBuyDay(5), "2024/06/10 6:13:20");
    // A product never bought gives an empty text.
    EXPECT_EQ(products()->GetLastBuyDay(1), "");

    EXPECT_TRUE(products()->Buy(8));   // gems go to the free pool
    EXPECT_EQ(PlayerPrefsEx::GetInt("FreeGems", 0), 5);
    EXPECT_TRUE(products()->Buy(9));   // a character grants nothing but is logged
    EXPECT_EQ(SavedLog().size(), 3u);
}

TEST_F(Purchases, BuyRefusesWhatItCannotGrantWhole) {
    Engine::LogCapture cap;
    EXPECT_FALSE(products()->Buy(77));   // not assembled
    // Its first row is 50 coins, which could be granted. All lines are checked before any is paid,
    // so the missing item on the second row leaves the coins at 0, as the checks below confirm.
    EXPECT_FALSE(products()->Buy(7));    // coins, then an item the master lacks
    EXPECT_FALSE(products()->Buy(10));   // an item whose type names no item type
    Engine::Destroy(CoinManager::Instance()->GetGameObject());
    h.Step();
    EXPECT_FALSE(products()->Buy(1));    // coins before the coin wallet is ready
    EXPECT_TRUE(cap.Contains("coins wait until the coin wallet is ready"));
    EXPECT_EQ(record->CommitsSinceLastCall(), 0);
    EXPECT_TRUE(SavedLog().empty());
    EXPECT_EQ(Coins(), 0);
}

TEST_F(Purchases, AFailedCommitGrantsNothingAndTheServicesReadTheSavedStateBack) {
    // One good purchase first sets the state to fall back to. Had the failed one stuck in memory,
    // the values below would be 200 coins, 4 items, 2 gifts and 2 log entries.
    ASSERT_TRUE(products()->Buy(5));
    record->failCommits = true;
    Engine::LogCapture quiet;
    EXPECT_FALSE(products()->Buy(5));
    record->failCommits = false;
    EXPECT_EQ(CoinManager::Instance()->Coins(), 100);
    EXPECT_EQ(ItemPossession::Instance()->GetItemCount(201), 2);
    EXPECT_EQ(ItemInventory::Instance()->GetItemInventryList().size(), 1u);
    EXPECT_EQ(products()->productLogList.size(), 1u);
    EXPECT_EQ(products()->GetTodayBuyCount(5), 1);
}

TEST_F(Purchases, TheLogKeepsTheLastFifty) {
    // Ids 0 to 50 make 51 entries, so the oldest, 0, drops out. RegistLog takes any id, with or
    // without a product.
    for (int i = 0; i < 51; ++i) products()->RegistLog(i);
    const auto log = SavedLog();
    ASSERT_EQ(log.size(), 50u);
    EXPECT_EQ(log.front().productId, 1);
    EXPECT_EQ(log.back().productId, 50);
}

TEST_F(Purchases, TodaysCountSeesOnlyThatProductOnTodaysDate) {
    std::vector<ProductController::ProductLog> saved;
    // Only the date counts, not the hour: 23:59:59 is later than the test's clock, yet it is
    // today. With 0:00:00 that makes two for product 5. The same day of another month, one second
    // before midnight and the text that is no date are left out.
    for (const auto& [id, time] : std::vector<std::pair<int, std::string>>{
             {5, "2024/06/10 23:59:59"}, {5, "2024/05/10 12:00:00"}, {6, "2024/06/10 1:00:00"},
             {5, "not a date"}, {5, "2024/06/10 0:00:00"}, {5, "2024/06/09 23:59:59"}}) {
        saved.emplace_back(id);
        saved.back().createdAt = time;
    }
    PlayerPrefsEx::SetList("ProductLogList", saved, true);
    ProductController::ResetInstanceForTests();
    products()->Initialize();
    EXPECT_EQ(products()->GetTodayBuyCount(5), 2);
    EXPECT_EQ(products()->GetTodayBuyCount(6), 1);
    EXPECT_EQ(products()->GetTodayBuyCount(7), 0);
    // Sorted by purchase time; the entry that is no date sorts first, as 0.
    std::vector<std::string> times;
    for (const auto& log : products()->productLogList) times.push_back(log.createdAt);
    EXPECT_EQ(times, (std::vector<std::string>{"not a date", "2024/05/10 12:00:00", "2024/06/09 23:59:59",
                                               "2024/06/10 0:00:00", "2024/06/10 1:00:00", "2024/06/10 23:59:59"}));
}

TEST_F(Purchases, ClearingTheLogAlsoForgetsItInMemory) {
    products()->RegistLog(5);
    products()->RegistLog(5);
    products()->ClearRegistList();
    EXPECT_EQ(products()->GetTodayBuyCount(5), 0);
    // The next entry shows whether memory was cleared too: had the two old ones remained there,
    // this save would bring them back and store three.
    products()->RegistLog(6);
    ASSERT_EQ(SavedLog().size(), 1u);
    EXPECT_EQ(SavedLog()[0].productId, 6);
}

TEST_F(Purchases, ALogWrittenBeforeInitializeKeepsTheSavedOne) {
    products()->RegistLog(5);
    ProductController::ResetInstanceForTests();
    // The saved log has to be loaded before the new entry is added; otherwise this save would
    // replace the entry for 5 and leave just one.
    products()->RegistLog(6);   // a new process, before Initialize
    EXPECT_EQ(SavedLog().size(), 2u);
}

}  // namespace
}  // namespace ItemsTest
