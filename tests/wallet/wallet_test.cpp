/*
 * Checks the coin and gem wallets against the preference store: what they load, save, report to
 * their listener and do when a commit fails. The store and both wallets are process-wide, so a
 * test first picks and seeds a store, then gets a wallet that has not yet read anything, changes
 * it, and compares the wallet, the saved keys and the heard values. Coins load in Initialize, gems
 * without such a call. A recording store adds the order of writes and can make commits fail.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "Client/Framework/Core/PlayerPrefsEx.h"
#include "Client/Framework/Servers/CoinManager.h"
#include "Client/Framework/Servers/GemManager.h"
#include "engine/core/log.h"
#include "engine/prefs/pref_transaction.h"
#include "engine/prefs/prefs.h"
#include "engine/testing/harness.h"
#include "tests/support/pref_store_wrappers.h"
#include "tests/support/temp_dir.h"

using Client::Framework::Core::PlayerPrefsEx;
using Client::Framework::Servers::CoinManager;
using Client::Framework::Servers::GemManager;

namespace {

// The store outlives a test, so it is swapped for a memory store both before and after each one.
// Otherwise a recording or file store chosen by one test would still be in use in the next.
class Wallets : public ::testing::Test {
protected:
    void SetUp() override { Engine::Prefs::UseMemory(); }
    void TearDown() override { Engine::Prefs::UseMemory(); }
    // A new wallet, as a new process would make it.
    template <class Wallet>
    Wallet* Fresh() {
        // HasInstance is asked first because Instance() makes a wallet when there is none. The
        // frame after Destroy lets the old one go; without it the call below could hand back the
        // wallet that still holds the old balance.
        if (Wallet::HasInstance()) {
            Engine::Destroy(Wallet::Instance()->GetGameObject());
            h.Step();
        }
        return Wallet::Instance();
    }
    // The saved values (not the companions), in write order.
    std::vector<std::string> SavedValues() const {
        // Companion keys are told apart by the underscore in their name. The "flush" entry has
        // none and stays in the list, so a test can see where the commit falls among the writes.
        std::vector<std::string> out;
        for (const auto& w : record->events)
            if (w.find('_') == std::string::npos) out.push_back(w);
        return out;
    }

    Engine::Testing::Harness h;
    // Shared with the store: Prefs takes ownership of the store itself, and the test goes on
    // reading events and setting failCommits through this pointer.
    std::shared_ptr<Testing::PrefStoreRecord> record = std::make_shared<Testing::PrefStoreRecord>();
    std::vector<int> heard;
    std::function<void(int)> listener = [this](int v) { heard.push_back(v); };
};

TEST_F(Wallets, CoinsChangeNothingBeforeInitialize) {
    CoinManager* coins = CoinManager::Instance();
    coins->SetChangeFunction(listener);
    // -1 tells "never called" from a call with 0, which is what the callback gets once the wallet
    // is initialized.
    int compensation = -1;
    coins->Add(30);
    coins->Set(5);
    coins->CompensationCheck([&](int v) { compensation = v; });
    EXPECT_EQ(coins->Coins(), 0);
    EXPECT_FALSE(PlayerPrefsEx::HasKey("Coins"));
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(compensation, -1);
}

TEST_F(Wallets, CoinsInitializeOnceFromTheSavedBalance) {
    PlayerPrefsEx::SetInt("Coins", 250, true);
    CoinManager* coins = CoinManager::Instance();
    // Set before Initialize, so the loaded balance is heard as the first value.
    coins->SetChangeFunction(listener);
    coins->Initialize("com.tolvane.word");
    EXPECT_EQ(coins->Coins(), 250);
    EXPECT_EQ(heard, std::vector<int>{250});

    // Changes the saved balance behind the wallet's back. A second Initialize that loaded again
    // would show 999 and be heard a second time.
    PlayerPrefsEx::SetInt("Coins", 999, true);
    coins->Initialize("another.bundle");
    EXPECT_EQ(coins->Coins(), 250);
    EXPECT_EQ(heard.size(), 1u);

    int compensation = -1;
    coins->CompensationCheck([&](int v) { compensation = v; });
    EXPECT_EQ(compensation, 0);
}

TEST_F(Wallets, CoinChangesAreSavedAndHeard) {
    struct Case {
        int start, add, balance;
    };
    // A balance may go below zero (10 - 30 = -20), and a sum outside the int range stops at its
    // end: INT_MAX - 1 + 5 gives INT_MAX instead of wrapping round.
    const Case cases[] = {{10, -30, -20}, {0, 100, 100}, {INT_MAX - 1, 5, INT_MAX}, {INT_MIN + 1, -5, INT_MIN}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        Engine::Prefs::UseMemory();
        PlayerPrefsEx::SetInt("Coins", c.start, true);
        heard.clear();
        CoinManager* coins = Fresh<CoinManager>();
        coins->Initialize("com.tolvane.word");
        // Attached after Initialize here, so heard holds the result of Add alone.
        coins->SetChangeFunction(listener);
        coins->Add(c.add);
        EXPECT_EQ(coins->Coins(), c.balance);
        // No case ends at 12345, so a key that was not saved can't pass for a right balance.
        EXPECT_EQ(PlayerPrefsEx::GetInt("Coins", 12345), c.balance);
        EXPECT_EQ(heard, std::vector<int>{c.balance});
    }
    CoinManager::Instance()->SetChangeFunction(nullptr);  // silenced, not broken
    CoinManager::Instance()->Set(7);
    EXPECT_EQ(PlayerPrefsEx::GetInt("Coins", 0), 7);
}

TEST_F(Wallets, GemChangesTakeTheFreePoolFirst) {
    struct Case {
        const char* name;
        int free, paid;
        bool set;  // Set instead of Add
        int value;
        bool freeFlag;
        int freeAfter, paidAfter;
    };
    // A spend empties the free pool and takes the rest from the paid one: 3 free and 10 paid less
    // 5 leave 0 and 8. The paid pool has no floor, 2 - 5 = -3. For gains and Set the flag picks
    // the pool, and the other one stays as it was.
    const Case cases[] = {
        {"spend more than the free pool", 3, 10, false, -5, false, 0, 8},
        {"the flag plays no part in a spend", 10, 0, false, -5, true, 5, 0},
        {"paid pool below zero", 0, 2, false, -5, false, 0, -3},
        {"free gain", 4, 6, false, 7, true, 11, 6},
        {"paid gain", 4, 6, false, 7, false, 4, 13},
        {"set the free pool", 4, 6, true, 9, true, 9, 6},
        {"set the paid pool", 4, 6, true, 9, false, 4, 9},
        {"gain at the top of the range", 0, INT_MAX, false, 1, false, 0, INT_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        heard.clear();
        record = std::make_shared<Testing::PrefStoreRecord>();
        Engine::Prefs::Use(std::make_unique<Testing::RecordingPrefStore>(record));
        PlayerPrefsEx::SetInt("FreeGems", c.free, true);
        PlayerPrefsEx::SetInt("Gems", c.paid, true);
        // Drops the writes of the seeding above, so the events checked below are the wallet's own.
        record->events.clear();
        GemManager* gems = Fresh<GemManager>();
        gems->onChangeValueFunction = listener;
        if (c.set) gems->Set(c.value, c.freeFlag);
        else gems->Add(c.value, c.freeFlag);
        EXPECT_EQ(PlayerPrefsEx::GetInt("FreeGems", 12345), c.freeAfter);
        EXPECT_EQ(PlayerPrefsEx::GetInt("Gems", 12345), c.paidAfter);
        // One report with the sum of the pools, even when a spend touches both. Both keys are
        // written in each case, also when just one pool changed.
        EXPECT_EQ(heard, std::vector<int>{c.freeAfter + c.paidAfter});
        // Both pools in one commit.
        EXPECT_EQ(SavedValues(), (std::vector<std::string>{"FreeGems", "Gems", "flush"}));
    }
}

TEST_F(Wallets, AFreshProcessReadsTheSavedGems) {
    Testing::TempDir dir;
    const auto file = dir / "prefs.db";
    ASSERT_TRUE(Engine::Prefs::UseFile(file));
    PlayerPrefsEx::SetInt("Gems", 40, true);
    PlayerPrefsEx::SetInt("FreeGems", 5, true);

    for (int run = 0; run < 2; ++run) {
        ASSERT_TRUE(Engine::Prefs::UseFile(file));  // the file opened again
        GemManager* gems = Fresh<GemManager>();
        if (run == 0) {
            EXPECT_EQ(gems->Gems(), 45);
            gems->Add(1, false);
            EXPECT_EQ(gems->Gems(), 46);
        } else {
            // The wallet that held 46 in memory was destroyed by Fresh, so this 46 has come
            // through the file: 41 paid and 5 free.
            EXPECT_EQ(gems->Gems(), 46);
            EXPECT_EQ(PlayerPrefsEx::GetInt("Gems", 0), 41);
            EXPECT_EQ(PlayerPrefsEx::GetInt("FreeGems", 0), 5);
        }
    }
}

// A grant of both currencies in one save transaction whose commit fails:
// the saved balances stay and both wallets read them back.
TEST_F(Wallets, AFailedCommitLeavesTheSavedBalancesAndTheWalletsReadThemBack) {
    Engine::Prefs::Use(std::make_unique<Testing::RecordingPrefStore>(record));
    PlayerPrefsEx::SetInt("Coins", 50, true);
    PlayerPrefsEx::SetInt("Gems", 7, true);
    PlayerPrefsEx::SetInt("FreeGems", 3, true);
    CoinManager* coins = Fresh<CoinManager>();
    coins->Initialize("com.tolvane.word");
    coins->SetChangeFunction(listener);
    GemManager* gems = Fresh<GemManager>();
    std::vector<int> gemsHeard;
    gems->onChangeValueFunction = [&](int v) { gemsHeard.push_back(v); };

    // Set after the seeding and loading, which need their commits to succeed.
    record->failCommits = true;
    {
        Engine::LogCapture quiet;
        Engine::PrefTransaction tx;
        // Inside the transaction the wallets change and report at once, 50 + 20 = 70 and 10 + 5 =
        // 15, while the saving waits for Commit.
        coins->Add(20);
        gems->Add(5, true);
        EXPECT_FALSE(tx.Commit());
        gems->Add(-4, false);  // a change of its own fails the same way
    }
    EXPECT_EQ(coins->Coins(), 50);
    EXPECT_EQ(gems->Gems(), 10);
    // Every failed commit reloads both wallets.
    EXPECT_EQ(heard, (std::vector<int>{70, 50, 50}));
    // 15 comes from the grant, the first 10 from its failed commit and the second from the failed
    // spend. The spend's own result, 10 - 4 = 6, is not heard.
    EXPECT_EQ(gemsHeard, (std::vector<int>{15, 10, 10}));
    record->failCommits = false;
    EXPECT_EQ(PlayerPrefsEx::GetInt("Coins", 0), 50);
    EXPECT_EQ(PlayerPrefsEx::GetInt("FreeGems", 0), 3);
    EXPECT_EQ(PlayerPrefsEx::GetInt("Gems", 0), 7);
}

}  // namespace
