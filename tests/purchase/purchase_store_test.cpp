// The purchase store: the desktop form on a real data folder (catalogue,
// scripted confirmations, the receipts database), the null form and the
// test fake.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/platform/purchase_store.h"
#include "engine/testing/fake_purchase_store.h"
#include "engine/testing/harness.h"
#include "tests/support/temp_dir.h"

namespace {

using Engine::PurchaseConfirmer;
using Engine::PurchaseReceipt;
using Engine::PurchaseStore;
using Engine::StoreProduct;
using Engine::Testing::ScriptedConfirmer;
using Answer = PurchaseConfirmer::Answer;

const std::string kItem0 = "com.tolvane.brackmere.item0";
const std::string kItem1 = "com.tolvane.brackmere.item1";
// The ids in the order they are asked for, which is also the order in which the store reports
// them.
const std::vector<std::string> kPacks{kItem0, kItem1, "com.tolvane.brackmere.item2", "com.tolvane.brackmere.item3"};

// Every event the store delivered, as text, and the last receipts.
struct Heard {
    std::vector<std::string> events;
    std::vector<PurchaseReceipt> receipts;
    std::vector<StoreProduct> products;

    // The callbacks hold a pointer to this object, so it has to stay in place for as long as a
    // store can still deliver to it.
    Engine::PurchaseStoreListener Listener() {
        return {
            [this](const std::vector<StoreProduct>& p) {
                products = p;
                std::string ids;
                // Keeps the last five characters of each id, so "com.tolvane.brackmere.item0" is
                // noted as "item0". An id shorter than five characters would make substr throw;
                // "noads" just fits.
                for (const auto& product : p) ids += (ids.empty() ? "" : ",") + product.id.substr(product.id.size() - 5);
                events.push_back("initialized:" + ids);
            },
            [this](const std::string& reason) { events.push_back("init failed:" + reason); },
            [this](const PurchaseReceipt& r) {
                // Receipts pile up over the whole test, also across Take, so back() is the latest
                // one and an index counts from the first delivery.
                receipts.push_back(r);
                events.push_back("purchased:" + r.productId);
            },
            [this](const std::string& id, const std::string& reason) { events.push_back("failed:" + id + ":" + reason); },
            [this](bool ok) { events.push_back(ok ? "restored" : "restore failed"); },
        };
    }
    // Hands over the events and leaves the list empty, so each check sees only what came since the
    // last one. Products and receipts are kept.
    std::vector<std::string> Take() { return std::exchange(events, {}); }
};

// Runs the desktop store on a temporary data folder with answers scripted in advance. The store
// delivers its events on a later step, so the tests act, step the harness and then compare what
// was heard.
class DesktopStore : public ::testing::Test {
protected:
    void SetUp() override {
        h.SetUnixTime(1'718'000'000);
        // The store keeps its files below this path, so it is set before the first store is made.
        Engine::Application::SetPersistentDataPath(data.Path());
        Open();
    }
    // Drops the store while `heard` and the temporary folder still exist, since its listener
    // points to the one and its receipts file lies in the other.
    void TearDown() override { PurchaseStore::Use(nullptr); }

    // A new store, as a new process makes it.
    void Open() {
        // Make also writes the new confirmer's address into `confirmer`. Answers queued on an
        // earlier one do not carry over, so a test scripts them after Open.
        PurchaseStore::Use(Engine::MakeDesktopPurchaseStore(ScriptedConfirmer::Make(&confirmer)));
        store().SetListener(heard.Listener());
    }
    static Engine::PurchaseStoreService& store() { return PurchaseStore::Get(); }
    void Initialize(std::vector<std::string> nonConsumables = {}) {
        // The packs go in as consumables and the argument as non-consumables. The step then
        // delivers the outcome, along with any unfinished receipts.
        store().Initialize(kPacks, nonConsumables);
        h.Step();
    }
    // A catalogue in the data folder is used in place of the packaged one. It is read at each
    // Initialize, so a test can change it between two calls.
    void WriteCatalogue(const std::string& text) const { data.Write("store/catalogue.json", text); }
    std::filesystem::path ReceiptsFile() const { return data / "store/receipts.sqlite3"; }
    // Rows of the receipts file read by another connection: "product:finished".
    std::vector<std::string> StoredReceipts() const {
        sqlite3* db = nullptr;
        std::vector<std::string> rows;
        // Opened read-only, so the check itself cannot create the file: before the first receipts
        // file exists, this gives an empty list.
        if (sqlite3_open_v2(ReceiptsFile().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* s = nullptr;
            sqlite3_prepare_v2(db, "SELECT product_id, finished FROM receipts ORDER BY rowid", -1, &s, nullptr);
            // If the query could not be prepared, `s` is still null and the loop is skipped;
            // finalizing null does nothing.
            while (s && sqlite3_step(s) == SQLITE_ROW)
                rows.push_back(std::string(reinterpret_cast<const char*>(sqlite3_column_text(s, 0))) + ":" +
                               std::to_string(sqlite3_column_int(s, 1)));
            sqlite3_finalize(s);
        }
        // SQLite usually hands out a handle even when opening fails, so it is closed on both
        // paths.
        sqlite3_close(db);
        return rows;
    }

    Engine::Testing::Harness h;
    Testing::TempDir data;
    ScriptedConfirmer* confirmer = nullptr;
    Heard heard;
};

// The products come in the order they were asked for, not the catalogue's, and an id the catalogue
// lacks is left out without failing the rest. That is why item0 is at index 1 below.
TEST_F(DesktopStore, InitializeOffersTheAskedProductsOfThePackagedCatalogueOnALaterFrame) {
    store().Initialize({kItem1, "com.tolvane.brackmere.missing", kItem0}, {});
    // Nothing is delivered from inside the call, so a caller can finish its own set-up before the
    // listener runs.
    EXPECT_TRUE(heard.events.empty());
    EXPECT_FALSE(store().IsInitialized());
    h.Step();
    EXPECT_EQ(heard.Take(), std::vector<std::string>{"initialized:item1,item0"});
    EXPECT_TRUE(store().IsInitialized());
    ASSERT_EQ(heard.products.size(), 2u);
    EXPECT_EQ(heard.products[1].title, "アイテムパック S");
    EXPECT_EQ(heard.products[1].priceText, "¥120");
    EXPECT_EQ(heard.products[1].price, 120);
    EXPECT_EQ(heard.products[1].isoCurrencyCode, "JPY");
    EXPECT_TRUE(heard.products[1].consumable);
    EXPECT_EQ(store().Products().size(), 2u);
}

TEST_F(DesktopStore, ACatalogueThatCannotServeFailsWithNoProducts) {
    // A complete, valid entry. In the row that is too large it shows that the size alone causes
    // the failure, and in the last row it is the only entry to survive.
    const std::string good = R"({"id": "com.tolvane.brackmere.item0", "title": "t", "description": "d",
                                 "price": 1, "priceText": "1", "currency": "JPY"})";
    // The unusable catalogues all end in the same reason, whether they are broken, too deep, too
    // big or without an asked id. In the last row a number, a title that is no text and an id with
    // a space and slashes are skipped one by one, which leaves item0.
    struct Case {
        const char* name;
        std::string text;
        const char* heard;
    } const cases[] = {
        {"not JSON", "{\"products\": [", "init failed:NoProductsAvailable"},
        {"no product list", R"({"items": []})", "init failed:NoProductsAvailable"},
        {"nested too deep", "{\"products\": [" + std::string(100, '[') + std::string(100, ']') + "]}",
         "init failed:NoProductsAvailable"},
        {"too large", R"({"products": [)" + good + "], \"pad\": \"" + std::string(300 * 1024, 'x') + "\"}",
         "init failed:NoProductsAvailable"},
        {"none of the asked ids", R"({"products": [{"id": "other", "title": "t", "description": "d",
                                     "price": 1, "priceText": "1", "currency": "JPY"}]})",
         "init failed:NoProductsAvailable"},
        {"bad entries are left out",
         R"({"products": [7, {"id": "com.tolvane.brackmere.item1", "title": 5, "description": "d", "price": 1,
             "priceText": "1", "currency": "JPY"}, {"id": "bad id/..", "title": "t", "description": "d", "price": 1,
             "priceText": "1", "currency": "JPY"}, )" + good + "]}",
         "initialized:item0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteCatalogue(c.text);
        // Made anew for each row, to take in what the store logs about the bad catalogue.
        Engine::LogCapture quiet;
        Initialize();
        EXPECT_EQ(heard.Take(), std::vector<std::string>{c.heard});
    }
    // Relies on the last row being the one that succeeds; a new failing row belongs above it.
    EXPECT_TRUE(store().IsInitialized());
    WriteCatalogue("{");
    Engine::LogCapture quiet;
    Initialize();   // a failure after a success: no longer initialised
    EXPECT_FALSE(store().IsInitialized());
    // The products offered before are not enough to buy: the failed Initialize took the store back
    // to its uninitialised state, and Purchase refuses at once.
    EXPECT_FALSE(store().Purchase(kItem0));
}

TEST_F(DesktopStore, ABuyWritesTheReceiptBeforeItIsDelivered) {
    Initialize();
    heard.Take();
    // The answer is queued before it is needed, so the purchase is confirmed within the Purchase
    // call and no step is required for the receipt to be written.
    confirmer->Then(Answer::Buy);
    EXPECT_TRUE(store().Purchase(kItem0));
    EXPECT_EQ(confirmer->asked, std::vector<std::string>{kItem0});
    // The 0 is the finished flag. Were the event sent before the row is stored, a crash in between
    // could lose a purchase the game had already heard of.
    EXPECT_EQ(StoredReceipts(), std::vector<std::string>{kItem0 + ":0"});   // on disk already
    EXPECT_TRUE(heard.events.empty());
    h.Step();
    EXPECT_EQ(heard.Take(), std::vector<std::string>{"purchased:" + kItem0});
    const PurchaseReceipt r = heard.receipts.back();
    EXPECT_EQ(r.productId, kItem0);
    // The receipt carries the harness clock set in SetUp.
    EXPECT_EQ(r.time, 1'718'000'000);
    // An id is 32 lower-case hex digits, which is 128 bits.
    ASSERT_EQ(r.transactionId.size(), 32u);
    EXPECT_EQ(r.transactionId.find_first_not_of("0123456789abcdef"), std::string::npos);

    confirmer->Then(Answer::Buy);
    store().Purchase(kItem0);
    h.Step();
    EXPECT_NE(heard.receipts[1].transactionId, r.transactionId);
}

// Purchase returns false only when the store is not initialised, and then no event follows. In the
// other cases here it returns true and the outcome comes through the listener, even for an unknown
// product.
TEST_F(DesktopStore, PurchasesThatDoNotEndInAReceipt) {
    EXPECT_FALSE(store().Purchase(kItem0));   // not initialised: nothing asked, nothing delivered
    h.Step();
    EXPECT_TRUE(heard.events.empty());
    EXPECT_TRUE(confirmer->asked.empty());

    Initialize();
    heard.Take();
    // Answers are used up in order: the cancel goes to item0 and the failure to item1. The unknown
    // product is turned down without asking, so after it the queue is empty and the next purchase
    // of item0 stays open.
    confirmer->Then(Answer::Cancel);
    confirmer->Then(Answer::Fail, "PaymentDeclined");
    EXPECT_TRUE(store().Purchase(kItem0));
    EXPECT_TRUE(store().Purchase(kItem1));
    EXPECT_TRUE(store().Purchase("com.tolvane.brackmere.unknown"));
    // While a question is open, another purchase waits for nothing.
    EXPECT_TRUE(store().Purchase(kItem0));
    ASSERT_TRUE(confirmer->Waiting());
    EXPECT_TRUE(store().Purchase(kItem1));
    // Answered last, so its event comes last as well: item1's ExistingPurchasePending was queued
    // while item0 was still waiting.
    EXPECT_TRUE(confirmer->Decide(Answer::Cancel));
    h.Step();
    EXPECT_EQ(heard.Take(), (std::vector<std::string>{
                                "failed:" + kItem0 + ":UserCancelled", "failed:" + kItem1 + ":PaymentDeclined",
                                "failed:com.tolvane.brackmere.unknown:ProductUnavailable",
                                "failed:" + kItem1 + ":ExistingPurchasePending", "failed:" + kItem0 + ":UserCancelled"}));
    EXPECT_TRUE(StoredReceipts().empty());
}

TEST_F(DesktopStore, EveryInitializeDeliversTheUnfinishedReceiptsAgain) {
    Initialize();
    confirmer->Then(Answer::Buy);
    confirmer->Then(Answer::Buy);
    store().Purchase(kItem0);
    store().Purchase(kItem1);
    h.Step();
    heard.Take();
    // Receipts arrive in the order of the purchases, so this is item0's.
    const std::string first = heard.receipts[0].transactionId;
    // Finishing sets the flag and keeps the row, so the file still knows the purchase but no
    // longer delivers it.
    store().Finish(first);
    EXPECT_EQ(StoredReceipts(), (std::vector<std::string>{kItem0 + ":1", kItem1 + ":0"}));

    Initialize();
    // The products are announced before the receipts, so a listener knows them when a purchase
    // from an earlier run arrives.
    EXPECT_EQ(heard.Take(), (std::vector<std::string>{"initialized:item0,item1,item2,item3", "purchased:" + kItem1}));
    Open();   // a new process: the receipt is still there
    Initialize();
    EXPECT_EQ(heard.Take(), (std::vector<std::string>{"initialized:item0,item1,item2,item3", "purchased:" + kItem1}));
    EXPECT_EQ(store().UnfinishedReceipts().size(), 1u);
    // The last receipt heard is item1's, delivered again under its original id, so finishing it
    // stops any further delivery.
    store().Finish(heard.receipts.back().transactionId);
    Initialize();
    EXPECT_EQ(heard.Take(), std::vector<std::string>{"initialized:item0,item1,item2,item3"});

    Engine::LogCapture cap;
    // Two refusals with different messages: a well-formed id that the store has no receipt for,
    // and a text that cannot be an id at all.
    store().Finish("no-such-receipt");
    store().Finish("bad id;DROP TABLE receipts");
    EXPECT_TRUE(cap.Contains("does not hold"));
    EXPECT_TRUE(cap.Contains("no transaction id"));
    // Neither call touched the table; both rows are still there, now finished.
    EXPECT_EQ(StoredReceipts().size(), 2u);
}

TEST_F(DesktopStore, NonConsumablesAreOwnedOnceAndRestored) {
    // item1 is in both lists, since kPacks goes in as the consumable one, and it stays a
    // consumable.
    Initialize({kItem1});   // asked as both: the first list decides
    EXPECT_TRUE(heard.products[1].consumable);
    Initialize({"com.tolvane.brackmere.item9"});   // not in the catalogue: left out
    EXPECT_EQ(heard.products.size(), 4u);

    WriteCatalogue(R"({"products": [{"id": "noads", "title": "広告なし", "description": "d", "price": 250,
                                     "priceText": "¥250", "currency": "JPY"}]})");
    store().Initialize({}, {"noads"});
    h.Step();
    ASSERT_EQ(heard.products.size(), 1u);
    EXPECT_FALSE(heard.products[0].consumable);
    // Nothing has been bought yet; the flag is read again at the end, after a new Initialize.
    EXPECT_FALSE(heard.products[0].owned);
    confirmer->Then(Answer::Buy);
    store().Purchase("noads");
    h.Step();
    // A finished receipt still counts as ownership for a non-consumable; for a consumable it would
    // only end the delivery.
    store().Finish(heard.receipts.back().transactionId);
    heard.Take();
    store().Purchase("noads");   // owned already
    store().Restore();
    h.Step();
    // The second purchase fails without a question. Restore delivers the finished receipt again
    // and then reports its own end, so "restored" comes after the purchases.
    EXPECT_EQ(heard.Take(), (std::vector<std::string>{"failed:noads:ProductUnavailable", "purchased:noads", "restored"}));
    store().Initialize({}, {"noads"});
    h.Step();
    EXPECT_TRUE(heard.products[0].owned);
}

TEST_F(DesktopStore, AnUnreadableReceiptsFileIsMovedAsideAndHostileRowsAreLeftOut) {
    std::filesystem::create_directories(ReceiptsFile().parent_path());
    // The temporary stream is flushed and closed at the end of the statement, so the whole file is
    // on disk before the store opens it. A run of 'g' has no SQLite header.
    std::ofstream(ReceiptsFile(), std::ios::binary) << std::string(4096, 'g');
    Engine::LogCapture cap;
    Initialize();
    // Initialisation still succeeds: the store goes on with a new, empty receipts file.
    EXPECT_EQ(heard.Take(), std::vector<std::string>{"initialized:item0,item1,item2,item3"});
    EXPECT_TRUE(cap.Contains("not a readable database"));
    // The old file must be renamed and not deleted. The rfind with position 0 tests for the name's
    // prefix, and the size of 4096 shows that nothing was cut off.
    bool kept = false;
    for (const auto& entry : std::filesystem::directory_iterator(ReceiptsFile().parent_path()))
        kept |= entry.path().filename().string().rfind("receipts.sqlite3.corrupt-", 0) == 0 &&
                std::filesystem::file_size(entry.path()) == 4096;
    EXPECT_TRUE(kept);

    // Rows another program put in: ids that are no store ids never reach the game.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(ReceiptsFile().c_str(), &db), SQLITE_OK);
    // The rows leave out the finished flag, and "ok.1" is delivered below, so the column's default
    // counts as unfinished. "../x" is refused for its transaction id, although its product is a
    // real one.
    sqlite3_exec(db,
                 "INSERT INTO receipts (transaction_id, product_id, time) VALUES ('../x', 'com.tolvane.brackmere.item0', 1),"
                 "('ok.1', 'com.tolvane.brackmere.item0', 2)",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* s = nullptr;
    // WAL mode is stored in the database file itself, so this second connection sees the mode that
    // the store chose.
    sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &s, nullptr);
    ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), "wal");
    sqlite3_finalize(s);
    sqlite3_close(db);
    Initialize();
    EXPECT_EQ(heard.Take(), (std::vector<std::string>{"initialized:item0,item1,item2,item3", "purchased:" + kItem0}));
    EXPECT_EQ(heard.receipts.back().transactionId, "ok.1");
}

TEST_F(DesktopStore, AReplacedStoresEventsAreDropped) {
    Initialize();
    // No answer is scripted, so the question stays open when the store is replaced.
    store().Purchase(kItem0);   // waits for the player
    ScriptedConfirmer* old = confirmer;
    ASSERT_TRUE(old->Waiting());
    store().Purchase(kItem1);   // queues ExistingPurchasePending
    // The fake gets the same listener, so an event that outlived the old store would be heard
    // here.
    Engine::Testing::FakePurchaseStore::Install()->SetListener(heard.Listener());
    // Clears what was heard before the replacement, which leaves only events that arrive on the
    // step below.
    heard.Take();
    h.Step();
    EXPECT_TRUE(heard.events.empty());   // the replaced store's events are dropped
}

// With no store set, calls still work: Purchase is refused at once, and Initialize reports its
// failure through the listener like any other store.
TEST(NullStore, HasNoStore) {
    Engine::Testing::Harness h;
    PurchaseStore::Use(nullptr);
    Heard heard;
    PurchaseStore::Get().SetListener(heard.Listener());
    PurchaseStore::Get().Initialize({kItem0}, {});
    EXPECT_FALSE(PurchaseStore::Get().Purchase(kItem0));
    h.Step();
    EXPECT_EQ(heard.Take(), std::vector<std::string>{"init failed:PurchasingUnavailable"});
}

TEST(FakeStore, ScriptsOutcomesAndRedeliversInjectedReceipts) {
    Engine::Testing::Harness h;
    auto* fake = Engine::Testing::FakePurchaseStore::Install();
    Heard heard;
    fake->SetListener(heard.Listener());
    // Only the id is given for each product; the other fields keep their defaults.
    fake->products = {{kItem0}, {kItem1}};
    fake->FailNextInitialize("AppNotKnown");
    fake->Initialize({kItem0}, {});
    h.Step();
    fake->InjectReceipt({"left.1", kItem0, 5});
    fake->Initialize({kItem0}, {});
    h.Step();
    // Applies to the next purchase only: the first of the two below fails with "Foo" and the
    // second succeeds.
    fake->FailNextPurchase("Foo");
    fake->Purchase(kItem0);
    fake->Purchase(kItem0);
    h.Step();
    EXPECT_EQ(heard.Take(), (std::vector<std::string>{"init failed:AppNotKnown", "initialized:item0",
                                                      "purchased:" + kItem0, "failed:" + kItem0 + ":Foo",
                                                      "purchased:" + kItem0}));
    fake->Finish("left.1");
    fake->Initialize({kItem0}, {});
    h.Step();
    // left.1 is finished and stays away, while the receipt bought above was never finished and is
    // delivered again.
    EXPECT_EQ(heard.Take(), (std::vector<std::string>{"initialized:item0", "purchased:" + kItem0}));   // the bought one
    EXPECT_EQ(fake->FinishedIds(), std::vector<std::string>{"left.1"});
    // Both attempts count, the failed one too.
    EXPECT_EQ(fake->CallCount("Purchase"), 2);
    // The fake is installed globally and its listener points to the local `heard`, so it is taken
    // out before the test returns.
    PurchaseStore::Use(nullptr);
}

}  // namespace
