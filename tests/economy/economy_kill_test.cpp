// The economy's operations are whole across a killed process: a child runs a
// fixed sequence of operations on a save file and the desktop purchase
// store's receipts, and is killed at random moments and at each moment of
// the save path (before every write, after every commit). A fresh process
// then opens the stores and initialises the purchase store, as a scene
// start does; its state must be that of the first n or n + 1 operations of
// the same sequence run on a memory store, n being the operations the child
// had reported done. On the memory store each operation is one commit.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <csignal>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "Client/Framework/Core/PlayerPrefsEx.h"
#include "Client/Framework/Dao/Heap.h"
#include "Client/Framework/Dao/MasterManager.h"
#include "Client/Framework/Servers/CoinManager.h"
#include "Client/Framework/Servers/GemManager.h"
#include "Client/Framework/UI/Dialog/DialogManager.h"
#include "Client/Game/Controllers/Gachas/GachaService.h"
#include "Client/Game/Controllers/Items/AreaClearBonusController.h"
#include "Client/Game/Controllers/Items/ItemInventory.h"
#include "Client/Game/Controllers/Items/ItemPossession.h"
#include "Client/Game/Controllers/Items/LoginBonusController.h"
#include "Client/Game/Controllers/Items/ProductController.h"
#include "Client/Game/Controllers/PurchaserController.h"
#include "Client/Game/Controllers/SkinAchievementController.h"
#include "Client/Game/Controllers/Timer/LifeCountController.h"
#include "Client/Game/Dialog/InventoryDialog.h"
#include "Client/Game/Dialog/ShopDialog.h"
#include "Client/Game/GameConfig.h"
#include "Client/Game/Model/Master/GameMasters.h"
#include "Client/Scenes/Scenes.h"
#include "Client/Scenes/StandardDialogs.h"
#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/platform/purchase_store.h"
#include "engine/prefs/pref_transaction.h"
#include "engine/prefs/prefs.h"
#include "engine/resources/resources.h"
#include "engine/testing/fake_purchase_store.h"
#include "engine/testing/harness.h"
#include "tests/support/pref_store_wrappers.h"
#include "tests/support/temp_dir.h"
#include "tests/support/ui_canvas.h"

namespace {

using Client::ItemInventory;
using Client::ItemPossession;
using Client::Framework::Core::PlayerPrefsEx;
using Client::Framework::Servers::CoinManager;
using Client::Framework::Servers::GemManager;
using Client::Framework::UI::Dialog::DialogManager;
using Client::Game::Controllers::PurchaserController;
using Client::Game::Controllers::Items::AreaClearBonusController;
using Client::Game::Controllers::Items::LoginBonusController;
using Client::Game::Controllers::Items::ProductController;
using Client::Game::Controllers::Timer::LifeCountController;
using Client::Game::Dialog::InventoryDialog;
using Client::Game::Dialog::ShopDialog;
using Engine::Testing::ScriptedConfirmer;

constexpr double kStart = 1'718'000'000;   // 2024-06-10 06:13:20 UTC
constexpr double kOperationSeconds = 60;    // each operation starts a minute after the last

// The day operation n runs on, counted from the sequence's first (the clock
// only moves forward, so no life timer starts over).
int DayOfOperation(int n);

// One process of the economy: a world with a fixed clock, the packaged item,
// shop and bonus tables, the wallets, the products, the desktop purchase
// store on the data folder (its confirmations scripted), a scene's purchase
// controller, started (the store is initialised and the receipts it
// delivered again are handled), the area-clear record loaded, and the shop
// and gift box over the standard dialogs (no animations: they open and close
// at once). The save store is the one installed.
class EconomyRig {
public:
    explicit EconomyRig(const std::filesystem::path& dataFolder) {
        h.SetUnixTime(kStart);
        h.SetTimeZone("UTC");
        Engine::Application::SetPersistentDataPath(dataFolder);
        auto* heap = Client::Framework::Dao::Heap::Instance();
        heap->AllClear();
        Client::Game::Model::Master::RegisterGameMasters();
        for (const char* table : {"ItemMaster", "ProductMaster", "EquipmentMaster", "GachaMaster", "GachaLotMaster",
                                  "CollectionMaster", "ShopMaster", "LoginBonusMaster", "AreaClearBonusMaster"}) {
            const auto text = Engine::Resources::LoadText(std::string("Texts/Master/") + table);
            ok = ok && text &&
                 Client::Framework::Dao::MasterManager::Instance()->CreateHeap(
                     table, text->text, Client::Framework::Dao::MasterManager::gameMasterNamespace);
        }
        ResetServices();
        Engine::PurchaseStore::Use(Engine::MakeDesktopPurchaseStore(ScriptedConfirmer::Make(&confirmer)));
        CoinManager::Instance()->Initialize(std::string(Client::Game::GameConfig::BundleId));
        ProductController::Instance()->Initialize();
        controller = Engine::GameObject::Create("PurchaserController")->AddComponent<PurchaserController>();
        gachas = Engine::GameObject::Create("GachaController")->AddComponent<Client::Game::Controllers::Gachas::GachaController>();
        AreaClearBonusController::Instance()->Initialize();
        Client::Scenes::RegisterStandardDialogTemplates();
        manager = Client::Scenes::AddStandardDialogs(Testing::BuildCanvas());
        shop = Engine::GameObject::Create("ShopDialog")->AddComponent<ShopDialog>();
        shop->shopConfirmDialog = Engine::GameObject::Create("ShopConfirmDialog")
                                      ->AddComponent<Client::Framework::UI::Dialog::ShopConfirmDialog>();
        gifts = Engine::GameObject::Create("InventoryDialog")->AddComponent<InventoryDialog>();
        ok = ok && StepUntil([] { return Engine::PurchaseStore::Get().IsInitialized(); });
        h.Step(3);
    }
    ~EconomyRig() {
        Engine::World::Reset();
        Engine::PurchaseStore::Use(nullptr);
        ResetServices();
        Client::Framework::Dao::Heap::Instance()->AllClear();
        Engine::Application::SetPersistentDataPath({});
    }
    EconomyRig(const EconomyRig&) = delete;
    EconomyRig& operator=(const EconomyRig&) = delete;

    bool StepUntil(const std::function<bool()>& done) { return h.StepUntil(done, 120); }
    // The clock at the start of operation n, so every run stamps the same times.
    void AtOperation(int n) { h.SetUnixTime(kStart + kOperationSeconds * (n + 1) + 86'400.0 * DayOfOperation(n)); }

    bool ok = true;
    Engine::Testing::Harness h;
    ScriptedConfirmer* confirmer = nullptr;
    PurchaserController* controller = nullptr;
    Client::Game::Controllers::Gachas::GachaController* gachas = nullptr;
    DialogManager* manager = nullptr;
    ShopDialog* shop = nullptr;
    InventoryDialog* gifts = nullptr;

private:
    static void ResetServices() {
        ItemInventory::ResetInstanceForTests();
        ItemPossession::ResetInstanceForTests();
        ProductController::ResetInstanceForTests();
    }
};

struct Operation {
    std::string name;
    std::function<bool(EconomyRig&)> run;
    bool purchase = false;   // ends in a receipt of the purchase store
    int day = 0;             // from this operation on, the clock is this many days later
};

// ---- The kinds of operation ---------------------------------------------------

// A product paid in coins: the grant and the charge in one transaction.
Operation ChargedGrant(int productId, int coins) {
    return {"buy product " + std::to_string(productId) + " for " + std::to_string(coins) + " coins",
            [=](EconomyRig&) {
                Engine::PrefTransaction tx;
                if (!ProductController::Instance()->Buy(productId)) return false;
                CoinManager::Instance()->Add(-coins);
                return tx.Commit();
            }};
}

Operation GiftProduct(int productId) {
    return {"gift product " + std::to_string(productId), [=](EconomyRig&) {
                const auto before = ItemInventory::Instance()->GetItemInventryList().size();
                ItemInventory::Instance()->Add(productId, "", 0, true);
                return ItemInventory::Instance()->GetItemInventryList().size() > before;
            }};
}

Operation ReceiveGift(int index) {
    return {"receive gift " + std::to_string(index),
            [=](EconomyRig&) { return ItemInventory::Instance()->Recieve(index, true); }};
}

Operation SpendLives(int count) {
    return {"spend " + std::to_string(count) + " lives",
            [=](EconomyRig&) { return LifeCountController::Instance()->DecLife(count); }};
}

// A pack bought through the purchase controller; the confirmation says buy.
Operation BuyPack(const std::string& key) {
    return {"buy pack " + key,
            [=](EconomyRig& rig) {
                rig.confirmer->Then(Engine::PurchaseConfirmer::Answer::Buy);
                bool bought = false;
                rig.controller->Buy(key, [&](const std::string&) { bought = true; });
                return rig.StepUntil([&] { return bought; });
            },
            true};
}

// A paid gacha draw; the generator is seeded by the operation, so every run
// draws the same items.
Operation GachaDraw(int gachaId, int count, std::uint32_t seed) {
    return {"draw gacha " + std::to_string(gachaId) + " x" + std::to_string(count), [=](EconomyRig& rig) {
                Engine::Random::InitState(seed);
                return Client::Game::Controllers::Gachas::GachaService(*rig.gachas).Draw(gachaId, count).ok();
            }};
}

// A collection value that unlocks an animal: the value and the unlock.
Operation CollectionValue(int value) {
    return {"login value " + std::to_string(value), [=](EconomyRig&) {
                using Kind = Client::Game::Model::Master::CollectionModel::AchieveType;
                return Client::Game::Controllers::SkinAchievementController::Instance()->SetValue(Kind::Login, value,
                                                                                                   false) >= 0;
            }};
}

// Presses the standard dialog's OK once it has opened; false when none opens.
bool PressOk(EconomyRig& rig) {
    auto* ok = rig.manager->okDialog.Get();
    if (!rig.StepUntil([&] { return ok->IsActive(); })) return false;
    rig.h.Step(20);   // the open animation
    ok->OnClick();
    return rig.StepUntil([&] { return !ok->IsActive(); });
}

// A shop row bought through the shop's confirmation: Yes, then OK.
Operation ShopPurchase(int shopId, bool coinTab) {
    return {"shop row " + std::to_string(shopId), [=](EconomyRig& rig) {
                auto* products = ProductController::Instance();
                const auto before = products->productLogList.size();
                rig.shop->currentShopType = coinTab ? ShopDialog::ShopType::CoinShop : ShopDialog::ShopType::GemShop;
                rig.shop->OnClickButtons(shopId);
                rig.shop->shopConfirmDialog->OnClickedYes();
                return PressOk(rig) && !rig.shop->openDialog && products->productLogList.size() > before;
            }};
}

// A gift received through the gift box: its row's tap, Yes, then OK.
Operation ReceiveThroughGiftBox(int index) {
    return {"gift box: receive " + std::to_string(index), [=](EconomyRig& rig) {
                auto* box = ItemInventory::Instance();
                const auto before = box->GetItemInventryList().size();
                rig.gifts->OnClickButtons(index, "gift");
                auto* yesNo = rig.manager->yesNoDialog.Get();
                if (!rig.StepUntil([&] { return yesNo->IsActive(); })) return false;
                rig.h.Step(20);   // the open animation
                yesNo->OnClickedYes();
                return PressOk(rig) && box->GetItemInventryList().size() < before;
            }};
}

// The login bonus checked `days` after the sequence's first day (no dialog:
// the completion comes a frame later).
Operation LoginBonusOn(int days) {
    return {"login bonus on day " + std::to_string(days),
            [](EconomyRig& rig) {
                bool completed = false;
                LoginBonusController::Instance()->Check([&] { completed = true; });
                return rig.StepUntil([&] { return completed; });
            },
            false, days};
}

// Full lives, so the days passing regenerate none.
Operation RefillLives() {
    return {"refill lives",
            [](EconomyRig&) {
                LifeCountController::Instance()->AddLife(LifeCountController::MaxLife);
                return true;
            }};
}

Operation AreaClear(int areaId, int level) {
    return {"area clear " + std::to_string(areaId) + "-" + std::to_string(level),
            [=](EconomyRig&) { return AreaClearBonusController::Instance()->Give(areaId, level); }};
}

// The fixed sequence. A later kind of operation joins with a line here (and,
// when it keeps state under a new key, that key in StateKeys).
const std::vector<Operation>& Sequence() {
    static const std::vector<Operation> operations{
        {"starting balance",
         [](EconomyRig&) {
             Engine::PrefTransaction tx;
             CoinManager::Instance()->Set(1000);
             GemManager::Instance()->Add(20, true);
             LifeCountController::Instance()->AddLife(LifeCountController::MaxLife);
             return tx.Commit();
         }},
        ChargedGrant(4, 100),      // two vertical lines
        GiftProduct(10),           // coins, two vertical lines and a heart: three gifts
        SpendLives(1),
        BuyPack("com.tolvane.brackmere.item0"),
        ReceiveGift(2),            // the heart: a life back
        ChargedGrant(11, 500),     // ten gems
        ReceiveGift(0),            // the coins
        SpendLives(2),
        BuyPack("com.tolvane.brackmere.item2"),
        ReceiveGift(0),            // the vertical lines
        BuyPack("com.tolvane.brackmere.item0"),
        GachaDraw(1, 11, 5),       // 300 coins
        CollectionValue(3),        // the first login animal
        GachaDraw(2, 1, 6),        // 5 gems
        GachaDraw(1, 1, 7),        // 30 coins
        CollectionValue(5),        // the second
        ShopPurchase(11, true),    // coins for product 4
        LoginBonusOn(0),
        ShopPurchase(1, false),    // gems for product 1
        ReceiveThroughGiftBox(0),
        AreaClear(0, 1),
        RefillLives(),
        LoginBonusOn(1),
        ReceiveThroughGiftBox(0),
        LoginBonusOn(4),
        AreaClear(1, 0),
        ShopPurchase(11, true),
    };
    return operations;
}

int DayOfOperation(int n) {
    int day = 0;
    for (int i = 0; i <= n && i < static_cast<int>(Sequence().size()); ++i)
        day = std::max(day, Sequence()[static_cast<std::size_t>(i)].day);
    return day;
}

// Every key the sequence changes.
const std::vector<std::string>& StateKeys() {
    static const std::vector<std::string> keys{
        "Coins",         "Gems",         "FreeGems",       "ItemPossession", "ItemInventoryList",
        "RecievedItemInventoryList",    "ProductLogList", "LifeCount",      "LifeCountTimer",
        "FastItemCount", "PurchaserBuyCount201",          "PurchaserBuyCount203",
        "SkinAchievementLogin",      "SkinCollectionAchieved1",  "SkinCollectionAchieved2",
        "LastLoginBonusDay",            "LoginBonusIndex", "AreaClearBonus",
    };
    return keys;
}

using State = std::map<std::string, std::string>;

State ReadState() {
    State state;
    for (const auto& key : StateKeys())
        state[key] = PlayerPrefsEx::HasKey(key) ? std::to_string(PlayerPrefsEx::GetInt(key, INT_MIN)) + "|" +
                                                      PlayerPrefsEx::GetString(key)
                                                : "-";
    return state;
}

std::string Describe(const State& state) {
    std::string text;
    for (const auto& [key, value] : state) text += "\n  " + key + " = " + value.substr(0, 80);
    return text;
}

// Receipts in the receipts file: all, and those not finished.
std::pair<int, int> CountReceipts(const std::filesystem::path& dataFolder) {
    sqlite3* db = nullptr;
    std::pair<int, int> counts{-1, -1};
    const auto file = dataFolder / "store" / "receipts.sqlite3";
    if (!std::filesystem::exists(file)) return {0, 0};
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT count(*), count(*) - sum(finished) FROM receipts", -1, &st, nullptr) ==
                SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            counts = {sqlite3_column_int(st, 0), sqlite3_column_int(st, 1)};
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return counts;
}

// The reference: the sequence on a memory store, the state before any
// operation and after each, and the commits of each.
struct Reference {
    std::vector<State> states;
    std::vector<int> commits;
    std::vector<int> purchasesBefore;   // pack purchases among the first n operations
    std::chrono::steady_clock::duration runTime{};
};

Reference RunReference() {
    Reference ref;
    Testing::TempDir data;
    auto record = std::make_shared<Testing::PrefStoreRecord>();
    Engine::Prefs::Use(std::make_unique<Testing::RecordingPrefStore>(record));
    {
        const auto begin = std::chrono::steady_clock::now();
        EconomyRig rig(data.Path());
        EXPECT_TRUE(rig.ok);
        ref.states.push_back(ReadState());
        ref.purchasesBefore.push_back(0);
        record->CommitsSinceLastCall();
        for (std::size_t i = 0; i < Sequence().size(); ++i) {
            const Operation& op = Sequence()[i];
            rig.AtOperation(static_cast<int>(i));
            EXPECT_TRUE(op.run(rig)) << op.name;
            ref.commits.push_back(record->CommitsSinceLastCall());
            ref.states.push_back(ReadState());
            ref.purchasesBefore.push_back(ref.purchasesBefore.back() + (op.purchase ? 1 : 0));
        }
        ref.runTime = std::chrono::steady_clock::now() - begin;
    }
    Engine::Prefs::UseMemory();
    return ref;
}

// The child: the sequence on the save file, reporting '+' on the pipe after
// each operation; exitAt > 0 ends it at that moment of the save path.
[[noreturn]] void RunChild(const std::filesystem::path& dataFolder, long exitAt, int report) {
    alarm(60);
    auto file = Engine::OpenPrefFile(dataFolder / "prefs.sqlite3");
    if (!file) _exit(2);
    Engine::Prefs::Use(std::make_unique<Testing::ExitingPrefStore>(std::move(file), exitAt));
    EconomyRig rig(dataFolder);
    if (!rig.ok) _exit(4);
    const char ready = 'r';
    if (write(report, &ready, 1) != 1) _exit(5);
    for (std::size_t i = 0; i < Sequence().size(); ++i) {
        rig.AtOperation(static_cast<int>(i));
        if (!Sequence()[i].run(rig)) _exit(3);
        const char done = '+';
        if (write(report, &done, 1) != 1) _exit(5);
    }
    _exit(0);
}

struct Reports {
    bool ready = false;
    int done = 0;
    // Reads what the child sent until the deadline (none: until the pipe closes).
    void Read(int fd, std::optional<std::chrono::steady_clock::time_point> until) {
        for (;;) {
            int wait = -1;
            if (until) {
                const auto left =
                    std::chrono::duration_cast<std::chrono::milliseconds>(*until - std::chrono::steady_clock::now());
                if (left.count() <= 0) return;
                wait = static_cast<int>(left.count());
            }
            pollfd p{fd, POLLIN, 0};
            if (poll(&p, 1, wait) <= 0) return;
            char c = 0;
            if (read(fd, &c, 1) != 1) return;
            if (c == 'r') ready = true;
            if (c == '+') ++done;
            if (until && c == 'r') return;   // the caller starts its clock at ready
        }
    }
};

// The fresh process after a kill: the stores opened, the purchase store
// initialised; its state is n or n + 1 whole operations.
void ExpectWholeOperations(const std::filesystem::path& dataFolder, const Reference& ref, int done) {
    ASSERT_TRUE(Engine::Prefs::UseFile(dataFolder / "prefs.sqlite3"));
    State state;
    {
        EconomyRig rig(dataFolder);
        ASSERT_TRUE(rig.ok);
        rig.AtOperation(static_cast<int>(Sequence().size()));
        state = ReadState();
    }
    Engine::Prefs::UseMemory();
    int whole = -1;
    for (int n = done; n <= done + 1 && n < static_cast<int>(ref.states.size()); ++n)
        if (state == ref.states[static_cast<std::size_t>(n)]) whole = n;
    ASSERT_GE(whole, 0) << done << " operations reported done; the state matches neither " << done << " nor "
                        << done + 1 << " whole operations:" << Describe(state) << "\nexpected after " << done << ":"
                        << Describe(ref.states[static_cast<std::size_t>(done)]);
    const auto [receipts, unfinished] = CountReceipts(dataFolder);
    EXPECT_EQ(unfinished, 0);
    EXPECT_EQ(receipts, ref.purchasesBefore[static_cast<std::size_t>(whole)]);
}

// The owned count of the equipment items in a saved "ItemPossession" text.
int OwnedEquipment(const std::string& saved) {
    int n = 0;
    for (const char* id : {"1001:", "1002:", "1003:", "2001:", "2002:", "2003:"}) {
        const auto at = saved.find(id);
        if (at != std::string::npos && (at == 0 || saved[at - 1] == ',' || saved[at - 1] == '|'))
            n += std::stoi(saved.substr(at + std::char_traits<char>::length(id)));
    }
    return n;
}

// In the reference run each draw spends cost x draws (x 10 for eleven) and
// owns one item more per draw; each unlock comes with its value.
void ExpectDrawsPaidAndOwned(const Reference& ref) {
    const auto value = [&](std::size_t state, const char* key) {
        const std::string& v = ref.states[state].at(key);
        return v == "-" ? 0 : std::stoi(v.substr(0, v.find('|')));
    };
    const auto owned = [&](std::size_t state) {
        const std::string& v = ref.states[state].at("ItemPossession");
        return OwnedEquipment(v.substr(v.find('|') + 1));
    };
    for (std::size_t i = 0; i < Sequence().size(); ++i) {
        SCOPED_TRACE(Sequence()[i].name);
        const std::string& name = Sequence()[i].name;
        if (name == "draw gacha 1 x11") {
            EXPECT_EQ(value(i, "Coins") - value(i + 1, "Coins"), 300);
            EXPECT_EQ(owned(i + 1) - owned(i), 11);
        } else if (name == "draw gacha 1 x1") {
            EXPECT_EQ(value(i, "Coins") - value(i + 1, "Coins"), 30);
            EXPECT_EQ(owned(i + 1) - owned(i), 1);
        } else if (name == "draw gacha 2 x1") {
            EXPECT_EQ(value(i, "Gems") + value(i, "FreeGems") - value(i + 1, "Gems") - value(i + 1, "FreeGems"), 5);
            EXPECT_EQ(owned(i + 1) - owned(i), 1);
        }
        if (value(i + 1, "SkinCollectionAchieved1") == 1) {
            EXPECT_GE(value(i + 1, "SkinAchievementLogin"), 3);
        }
        if (value(i + 1, "SkinCollectionAchieved2") == 1) {
            EXPECT_GE(value(i + 1, "SkinAchievementLogin"), 5);
        }
    }
}

TEST(EconomyKill, StateIsWholeOperationsAfterEveryKill) {
    Engine::Prefs::UseMemory();
    const Reference ref = RunReference();
    ASSERT_EQ(ref.commits.size(), Sequence().size());
    for (std::size_t i = 0; i < Sequence().size(); ++i) EXPECT_EQ(ref.commits[i], 1) << Sequence()[i].name;
    for (std::size_t i = 1; i < ref.states.size(); ++i)
        ASSERT_NE(ref.states[i], ref.states[i - 1]) << Sequence()[i - 1].name << " changes nothing";
    ExpectDrawsPaidAndOwned(ref);
    Engine::PurchaseStore::Use(nullptr);   // the children must not share the parent's stores
    Engine::Prefs::UseMemory();
    Testing::TempDir root;

    auto runChild = [&](long exitAt, const std::function<void(pid_t, int, Reports&)>& wait) {
        const auto data = root / "run";
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        int fds[2];
        EXPECT_EQ(pipe(fds), 0);
        const pid_t pid = fork();
        EXPECT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            RunChild(data, exitAt, fds[1]);
        }
        close(fds[1]);
        Reports reports;
        wait(pid, fds[0], reports);
        int status = 0;
        EXPECT_EQ(waitpid(pid, &status, 0), pid);
        reports.Read(fds[0], std::nullopt);
        close(fds[0]);
        return std::pair{status, reports.done};
    };

    // An exit at every moment of the save path, until a run completes.
    long moment = 1;
    for (;; ++moment) {
        SCOPED_TRACE("exit at moment " + std::to_string(moment));
        const auto [status, done] = runChild(moment, [](pid_t, int, Reports&) {});
        ASSERT_TRUE(WIFEXITED(status)) << status;
        const int code = WEXITSTATUS(status);
        ASSERT_TRUE(code == 0 || code == Testing::ExitingPrefStore::kExitCode) << code;
        ExpectWholeOperations(root / "run", ref, done);
        if (code == 0) {
            EXPECT_EQ(done, static_cast<int>(Sequence().size()));
            break;
        }
        ASSERT_LT(moment, 5000);
    }
    EXPECT_GT(moment, static_cast<long>(2 * Sequence().size()));   // every operation wrote and committed

    // SIGKILL at random moments of the run.
    Engine::RandomStream moments(20240623);
    const auto span = std::chrono::duration_cast<std::chrono::microseconds>(ref.runTime).count();
    int killedMidway = 0;
    for (int kill = 0; kill < 20; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        const auto [status, done] = runChild(0, [&](pid_t pid, int fd, Reports& reports) {
            reports.Read(fd, std::chrono::steady_clock::now() + std::chrono::seconds(20));   // until ready
            std::this_thread::sleep_for(std::chrono::microseconds(moments.Range(0, static_cast<int>(span))));
            ::kill(pid, SIGKILL);
        });
        ASSERT_TRUE(WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) == 0)) << status;
        killedMidway += WIFSIGNALED(status) && done < static_cast<int>(Sequence().size()) ? 1 : 0;
        ExpectWholeOperations(root / "run", ref, done);
    }
    EXPECT_GT(killedMidway, 0);
}

}  // namespace
