// The login bonus, the login streak and the area-clear bonus: what each
// grants and records, over changing days, and what bad data leaves alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Client/Game/Controllers/Items/AreaClearBonusController.h"
#include "Client/Game/Controllers/Items/ItemThumbnailController.h"
#include "Client/Game/Controllers/Items/LoginBonusController.h"
#include "Client/Game/Controllers/LoginController.h"
#include "Client/Game/Dialog/LoginBonusDialog.h"
#include "Client/Game/Model/Master/AreaClearBonusMaster.h"
#include "Client/Game/Model/Master/LoginBonusMaster.h"
#include "engine/core/log.h"
#include "tests/items/item_fixture.h"

namespace ItemsTest {
namespace {

using Client::Game::Controllers::LoginController;
using Client::Game::Controllers::Items::AreaClearBonusController;
using Client::Game::Controllers::Items::LoginBonusController;
using Client::Game::Dialog::LoginBonusDialog;

// Runs the bonus and login controllers against small tables written here, with a clock that the
// tests move by whole days. The fixtures build on each other: the tables go in first, then the
// product controller is initialized, and the login bonus tests add a dialog built by hand. Results
// are read from the item inventory and the stored preferences, and commit counts show whether a
// change was saved in one go.
constexpr double kDay = 86'400;

// Calendar 1: seven days, day d granting product 100 + d (coins d + 1, with
// day 3 also a second line). Area pairs: (0, 2) product 200 (two lines), (1,
// 0) product 201 (its second line names an item the master lacks).
void InstallBonusTables() {
    // Rows with the same productId form one product: ids 103 and 110 both belong to product 103,
    // which so grants coins and item 201.
    std::string products = R"([)";
    // Each row ends in a comma, which is valid only because more rows are appended after the loop.
    for (int d = 0; d < 7; ++d)
        products += R"({"id": )" + std::to_string(100 + d) + R"(, "productId": )" + std::to_string(100 + d) +
                    R"(, "itemId": 20, "count": )" + std::to_string(d + 1) + R"(, "comment": "ログボ"},)";
    products += R"({"id": 110, "productId": 103, "itemId": 201, "count": 1},
        {"id": 120, "productId": 200, "itemId": 10, "count": 5},
        {"id": 121, "productId": 200, "itemId": 201, "count": 2},
        {"id": 122, "productId": 201, "itemId": 20, "count": 50},
        {"id": 123, "productId": 201, "itemId": 999, "count": 1}])";
    Table<Master::ProductMaster>(products);
    std::string calendar = "[";
    // Here the comma goes before each row but the first, as nothing follows the last one.
    for (int d = 0; d < 7; ++d)
        calendar += (d ? "," : "") + std::string(R"({"id": )") + std::to_string(d + 1) + R"(, "bonusId": 1, "day": )" +
                    std::to_string(d) + R"(, "productId": )" + std::to_string(100 + d) + "}";
    Table<Master::LoginBonusMaster>(calendar + "]");
    Table<Master::AreaClearBonusMaster>(R"([
        {"id": 1, "areaId": 0, "level": 2, "productId": 200},
        {"id": 2, "areaId": 1, "level": 0, "productId": 201}
    ])");
}

// Shared base of the bonus and streak tests: the item fixture with the bonus tables installed.
class Bonus : public ItemEconomy {
protected:
    void SetUp() override {
        ItemEconomy::SetUp();
        InstallBonusTables();
        // Comes after the tables, so that the controller starts with the products defined above.
        ProductController::Instance()->Initialize();
    }
    // The fixture's time (a Monday morning, UTC) n days later.
    void OnDay(int n) { h.SetUnixTime(kNow + n * kDay); }
};

// --- Login bonus -------------------------------------------------------------

class LoginBonus : public Bonus {
protected:
    void SetUp() override {
        Bonus::SetUp();
        dialogObject = Engine::GameObject::Create("LoginBonusDialog");
        dialog = dialogObject->AddComponent<LoginBonusDialog>();
        // One image for each of the calendar's seven days.
        for (int i = 0; i < 7; ++i)
            dialog->loginBonusImageList.emplace_back(
                Engine::GameObject::Create("Day" + std::to_string(i))->AddComponent<Engine::Image>());
        // The dialog starts closed, since Check takes an active dialog to mean that the controller
        // opened it.
        dialogObject->SetActive(false);
        controller()->dialog = dialog;
        // The packaged thumbnail sheet has the fixture items' sprites.
        auto* thumbnails = Client::Game::Controllers::Items::ItemThumbnailController::Instance();
        thumbnails->Initialize();
        // The sheet takes some frames to load. The wait is limited to 60 frames, and the assertion
        // below reports a sheet that never arrives.
        for (int i = 0; i < 60 && !thumbnails->IsReady(); ++i) h.Step();
        ASSERT_TRUE(thumbnails->IsReady());
    }
    static LoginBonusController* controller() { return LoginBonusController::Instance(); }
    // A Check whose completion is counted; the dialog (without an animation,
    // so it opens and closes at once) is closed when it opened.
    void Check() {
        controller()->Check([this] { ++completed; });
        // The pointer is null in the test that destroys the dialog, and the dialog stays inactive
        // when there is nothing to grant.
        if (dialog && dialog->IsActive()) dialog->OnClickClose();
    }
    // A missing key reads as 0, the first day, so tests that need to know whether anything was
    // stored ask HasKey instead.
    static int Index() { return PlayerPrefsEx::GetInt("LoginBonusIndex", 0); }
    // The counts of the coin gifts, in order.
    static std::vector<int> CoinGifts() {
        std::vector<int> counts;
        // Item 20 is the coin; a second line with another item, as on day 3, is left out of the
        // counts.
        for (const auto& g : ItemInventory::Instance()->GetItemInventryList())
            if (g.itemId == 20) counts.push_back(g.count);
        return counts;
    }

    Engine::GameObject* dialogObject = nullptr;
    LoginBonusDialog* dialog = nullptr;
    // Counts completions over the whole test, so a callback that runs twice shows up.
    int completed = 0;
};

TEST_F(LoginBonus, OncePerDayInOneCommitAndTheSecondCheckOnlyCompletes) {
    Check();
    EXPECT_EQ(completed, 1);
    // A fresh index of 0 leads to product 100, which is one coin.
    EXPECT_EQ(CoinGifts(), std::vector<int>{1});
    EXPECT_EQ(ItemInventory::Instance()->GetItemInventryList()[0].comment, "ログボ");
    EXPECT_EQ(PlayerPrefsEx::GetString("LastLoginBonusDay"), "2024/06/10");
    EXPECT_EQ(Index(), 1);
    // Gift, date and index are saved together, so a crash can't leave the gift without its record.
    EXPECT_EQ(record->CommitsSinceLastCall(), 1);
    // The calendar shows each day's product.
    EXPECT_NE(dialog->loginBonusImageList[6]->GetSprite(), nullptr);

    // On the same day the caller is still told that the check is over, but nothing is granted or
    // saved.
    Check();
    EXPECT_EQ(completed, 2);
    EXPECT_EQ(CoinGifts(), std::vector<int>{1});
    EXPECT_EQ(record->CommitsSinceLastCall(), 0);
}

TEST_F(LoginBonus, TheCalendarLoopsAndMissedDaysDoNotAdvanceIt) {
    // An index beyond the calendar wraps by its seven rows: 9 % 7 = 2, product 102, three coins.
    PlayerPrefsEx::SetInt("LoginBonusIndex", 9, true);
    Check();
    EXPECT_EQ(CoinGifts(), std::vector<int>{3});   // day 2
    OnDay(5);                                      // four days missed
    Check();
    // The index moved on by one grant, not by the five days: 10 % 7 = 3, four coins.
    EXPECT_EQ(CoinGifts(), (std::vector<int>{3, 4}));   // day 3 with its second line
    EXPECT_EQ(ItemInventory::Instance()->GetItemInventryList().back().itemId, 201);
    // The stored index keeps counting and is wrapped only for the lookup.
    EXPECT_EQ(Index(), 11);
    EXPECT_EQ(completed, 2);
}

TEST_F(LoginBonus, WithTheDialogGoneTheGiftsArriveAndCompletionWaitsAFrame) {
    Engine::Destroy(dialogObject);
    // Cleared by hand, because Check would otherwise use a pointer to the destroyed dialog.
    dialog = nullptr;
    h.Step();
    Check();
    EXPECT_EQ(CoinGifts(), std::vector<int>{1});
    // The gift is there at once, but the callback must not have run inside Check itself; it
    // follows in the next frame.
    EXPECT_EQ(completed, 0);
    h.Step();
    EXPECT_EQ(completed, 1);
}

TEST_F(LoginBonus, ACalendarWithoutTheDaysRowGrantsAndRecordsNothing) {
    struct Case {
        const char* name;
        const char* calendar;
    } const cases[] = {
        {"empty", "[]"},
        {"no row for day 0", R"([{"id": 1, "bonusId": 1, "day": 1, "productId": 101}])"},
        {"no product", R"([{"id": 1, "bonusId": 1, "day": 0, "productId": 555}])"},
        {"another calendar only", R"([{"id": 1, "bonusId": 2, "day": 0, "productId": 100}])"},
    };
    // The cases break the lookup at different points: no rows, no row for day 0, a product missing
    // from the product table, and rows of calendar 2 only.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Table<Master::LoginBonusMaster>(c.calendar);
        const int before = completed;
        Engine::LogCapture log;
        Check();
        // Completion has to come even without a bonus, or the caller would wait for ever.
        EXPECT_EQ(completed, before + 1);
        EXPECT_TRUE(CoinGifts().empty());
        // With neither the date nor the index written, the failed check doesn't use up the day.
        EXPECT_FALSE(PlayerPrefsEx::HasKey("LastLoginBonusDay"));
        EXPECT_FALSE(PlayerPrefsEx::HasKey("LoginBonusIndex"));
        EXPECT_TRUE(log.Contains("no bonus"));
        EXPECT_FALSE(dialog->IsActive());
    }
}

TEST_F(LoginBonus, FewerImagesThanDaysShowsThoseThereAreAndLogs) {
    // Three images for seven rows: the first three are filled and the shortage is logged instead
    // of reading past the list.
    dialog->loginBonusImageList.resize(3);
    Engine::LogCapture log;
    Check();
    EXPECT_EQ(completed, 1);
    EXPECT_NE(dialog->loginBonusImageList[2]->GetSprite(), nullptr);
    EXPECT_TRUE(log.Contains("calendar 1 has 7 rows and 3 images"));
}

TEST_F(LoginBonus, ASecondCloseDuringTheCloseCompletesOnce) {
    // Calls the controller directly, since the Check helper would already close the dialog.
    controller()->Check([this] { ++completed; });
    ASSERT_TRUE(dialog->IsActive());
    dialog->OnClickClose();
    dialog->OnClickClose();
    EXPECT_EQ(completed, 1);
}

// --- Login streak ------------------------------------------------------------

TEST_F(Bonus, StreakOverDaysAndASecondLoginOnTheSameDay) {
    // Login answers true only when the streak grows. The first login gives 0, the next day 1, and
    // a repeat on day 2 answers false but keeps the count and saves nothing. Skipping day 4 sets
    // the count back to 0 on day 5.
    struct Step {
        int day;
        bool answer;
        int count;
        int commits;
    } const steps[] = {{1, false, 0, 1}, {2, true, 1, 1}, {2, false, 1, 0},
                       {3, true, 2, 1},  {5, false, 0, 1}, {6, true, 1, 1}};
    auto* login = LoginController::Instance();
    for (const auto& s : steps) {
        SCOPED_TRACE(s.day);
        OnDay(s.day);
        // The difference of the running total gives the commits of this login alone.
        const int commitsBefore = record->commits;
        EXPECT_EQ(login->Login(), s.answer);
        EXPECT_EQ(login->GetLoginContinueCount(), s.count);
        EXPECT_EQ(record->commits - commitsBefore, s.commits);
    }
    // Day 6 counted from the fixture's 10 June.
    EXPECT_EQ(PlayerPrefsEx::GetString("LoginCurrentTime"), "2024/06/16");
    EXPECT_EQ(PlayerPrefsEx::GetString("LoginContinueTime"), "2024/06/16");
}

TEST_F(Bonus, StreakAcrossADaylightSavingChangeAndMonthEnds) {
    // Europe/Berlin's spring change: 2024-03-31 has 23 hours of local time,
    // so 24 hours before 2024-04-01 00:30 is still 2024-03-30.
    h.SetTimeZone("Europe/Berlin");
    auto* login = LoginController::Instance();
    // Stands for a login on the day before the change, so the first login below continues a
    // streak.
    PlayerPrefsEx::SetString("LoginCurrentTime", "2024/03/30", true);
    h.SetUnixTime(1'711'839'600 + 30 * 60);   // 2024-03-31 00:30 local
    EXPECT_TRUE(login->Login());
    // Only 82,800 seconds, 23 hours, after the login before. Taking 24 hours off would give 30
    // March and break the streak, so the day before has to be found by calendar date.
    h.SetUnixTime(1'711'924'200);   // 2024-04-01 00:30 local
    EXPECT_TRUE(login->Login());
    EXPECT_EQ(login->GetLoginContinueCount(), 2);
}

TEST_F(Bonus, AStoredLoginThatIsNoDateBreaksTheStreakAndIsWrittenOver) {
    // Read as month, day and year this would be yesterday, yet it isn't in the stored
    // year/month/day form, so the streak of 4 ends.
    PlayerPrefsEx::SetString("LoginCurrentTime", "6/9/2024", true);
    PlayerPrefsEx::SetInt("LoginContinueCount", 4, true);
    EXPECT_FALSE(LoginController::Instance()->Login());
    EXPECT_EQ(LoginController::Instance()->GetLoginContinueCount(), 0);
    EXPECT_EQ(PlayerPrefsEx::GetString("LoginCurrentTime"), "2024/06/10");
}

// --- Area-clear bonus --------------------------------------------------------

class AreaClear : public Bonus {
protected:
    static AreaClearBonusController* controller() {
        auto* c = AreaClearBonusController::Instance();
        // Initialize loads the stored records, so a test that writes the preference does so before
        // calling this.
        c->Initialize();
        return c;
    }
};

TEST_F(AreaClear, GiveGrantsEveryLineWithTheStarCommentAndRecordsThePair) {
    auto* area = controller();
    EXPECT_FALSE(area->IsGetted(0, 2));
    EXPECT_TRUE(area->Give(0, 2));
    const auto& gifts = ItemInventory::Instance()->GetItemInventryList();
    // Product 200 has two lines, five of item 10 and two of item 201, and each becomes its own
    // gift.
    ASSERT_EQ(gifts.size(), 2u);
    EXPECT_EQ(gifts[0].itemId, 10);
    EXPECT_EQ(gifts[1].count, 2);
    // The text counts areas from 1, so area id 0 appears as 1; level 2 stands for 60 stars.
    for (const auto& g : gifts) EXPECT_EQ(g.comment, "エリア1の星60個を獲得した報酬です");
    EXPECT_TRUE(area->IsGetted(0, 2));
    // The order of the pair matters: (2, 0) is another record.
    EXPECT_FALSE(area->IsGetted(2, 0));
    const std::string stored = PlayerPrefsEx::GetString("AreaClearBonus");
    // Only the end is compared, so a separator in front, as in ",0-2", is accepted.
    EXPECT_TRUE(stored.size() >= 3 && stored.substr(stored.size() - 3) == "0-2") << stored;
    EXPECT_EQ(record->CommitsSinceLastCall(), 1);
}

TEST_F(AreaClear, APairWithoutAWholeProductGrantsAndRecordsNothing) {
    auto* area = controller();
    // Pair (1, 0) has a row but its product contains the unknown item 999; pair (7, 7) has no row
    // at all. Both must end the same way.
    for (auto [areaId, level] : {std::pair{1, 0}, std::pair{7, 7}}) {
        SCOPED_TRACE(areaId);
        Engine::LogCapture log;
        EXPECT_FALSE(area->Give(areaId, level));
        EXPECT_TRUE(log.Contains("AreaId[" + std::to_string(areaId) + "] Level[" + std::to_string(level) +
                                 "]のAreaClearBonusMasterが設定されていません"));
        EXPECT_FALSE(area->IsGetted(areaId, level));
    }
    // The 50 coins on the first line of product 201 are held back too: a product is granted whole
    // or not at all.
    EXPECT_TRUE(ItemInventory::Instance()->GetItemInventryList().empty());
    EXPECT_FALSE(PlayerPrefsEx::HasKey("AreaClearBonus"));
    EXPECT_EQ(area->Get(7, 7), nullptr);
    // Get finds the row even though its product can't be granted, so a result from Get doesn't
    // promise that Give succeeds.
    EXPECT_NE(area->Get(1, 0), nullptr);
}

TEST_F(AreaClear, StoredRecordsLoadAsTextPieces) {
    struct Case {
        const char* stored;
        std::vector<std::pair<int, int>> getted;
        std::vector<std::pair<int, int>> notGetted;
    } const cases[] = {
        {",0-2", {{0, 2}}, {{0, 0}}},
        {"0-2,,3-1", {{0, 2}, {3, 1}}, {{1, 3}}},
        {"00-2, 3-1,-", {}, {{0, 2}, {3, 1}}},   // compared as text: no number reading
    };
    // Empty pieces between commas are skipped, while "00-2" and " 3-1" with its leading space
    // don't equal the text "0-2" or "3-1".
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        PlayerPrefsEx::SetString("AreaClearBonus", c.stored, true);
        // The preferences survive the reset, so the new controller has only the stored text to go
        // by.
        Engine::World::Reset();   // a new process: the controller loads again
        auto* area = controller();
        for (auto [a, l] : c.getted) EXPECT_TRUE(area->IsGetted(a, l)) << a << "-" << l;
        for (auto [a, l] : c.notGetted) EXPECT_FALSE(area->IsGetted(a, l)) << a << "-" << l;
    }
    // A Give after a loaded text appends to it.
    ASSERT_TRUE(controller()->Give(0, 2));
    // The odd pieces are kept as they were; the new pair is added after a comma.
    EXPECT_EQ(PlayerPrefsEx::GetString("AreaClearBonus"), "00-2, 3-1,-,0-2");
}

}  // namespace
}  // namespace ItemsTest
