// The debug scene MetaGameDemo as the player meets it: started once the
// masters are loaded, the item-pack purchase tapped through the desktop
// store's modal, the ranking rows and the rank-up notice, checked on the
// offscreen pictures.
#ifdef KANAGRID_DEBUG

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>

#include "Client/Framework/Core/DateTimeEx.h"
#include "Client/Framework/Core/PlayerPrefsEx.h"
#include "Client/Framework/Observers/UI/LoadingContainer.h"
#include "Client/Framework/Scenes/Boot.h"
#include "Client/Framework/UI/Dialog/DialogManager.h"
#include "Client/Game/Containers/RankUpDialog.h"
#include "Client/Game/Containers/RankingBar.h"
#include "Client/Game/Controllers/Items/ItemThumbnailController.h"
#include "Client/Game/Controllers/Items/ProductController.h"
#include "Client/Game/Controllers/PurchaserController.h"
#include "Client/Game/Controllers/RankManager.h"
#include "Client/Game/Controllers/Items/AreaClearBonusController.h"
#include "Client/Game/Controllers/Items/ItemInventory.h"
#include "Client/Game/Controllers/LoginController.h"
#include "Client/Game/Dialog/InventoryDialog.h"
#include "Client/Game/Dialog/LoginBonusDialog.h"
#include "Client/Game/Dialog/PurchaseDialog.h"
#include "Client/Game/Dialog/ShopDialog.h"
#include "Client/Game/Model/Master/GameMasters.h"
#include "Client/Game/Scene/SceneBase.h"
#include "Client/Scenes/MetaGameDemo.h"
#include "Client/Scenes/Scenes.h"
#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/platform/purchase_store.h"
#include "engine/prefs/prefs.h"
#include "engine/render/backends.h"
#include "engine/render/fonts.h"
#include "engine/testing/harness.h"
#include "engine/ui/ui.h"
#include "tests/support/offscreen_shot.h"
#include "tests/support/packaged_texts.h"
#include "tests/support/temp_dir.h"
#include "tests/meta_game_demo/demo_fixture.h"

namespace {

using Client::Framework::Core::PlayerPrefsEx;
using Client::Game::Controllers::PurchaserController;
using Client::Game::Controllers::RankManager;
using Client::Scenes::MetaGameDemo;

// Checks the scene both by its state, read from controllers, preferences and the receipt database,
// and by its look, read from the offscreen picture. The tests wait until the scene has started,
// since the entries take no taps before that, and get the login calendar out of the way before
// tapping an entry. A dialog is then opened from its entry, given time to open, checked and mostly
// closed again by its own button. Pixel checks come after a shot->Keep and compare colour ranges
// and counts, not whole images.
class MetaGameDemoScene : public Testing::MetaGameDemoFixture {
protected:
    // Takes the same coordinates as ScreenRect, with y growing upward, so corners and centres of
    // parts can be passed on directly.
    Engine::Color32 At(float x, float y) const { return Testing::ScreenPixel(shot->Image(), {x, y}); }
    int Count(const Engine::Rect& r, const std::function<bool(Engine::Color32)>& test) const {
        return Testing::CountPixels(shot->Image(), r, test);
    }
};

TEST_F(MetaGameDemoScene, ItsEntriesTakeTapsOnceTheMastersAreLoaded) {
    // SetUp loads the scene but does not wait for its start, so the button can be seen here while
    // it still refuses taps.
    auto* entry = Part("Canvas", "PurchaseEntry")->GetGameObject()->GetComponent<Engine::Button>();
    EXPECT_FALSE(entry->Interactable());
    Start();
    EXPECT_TRUE(entry->Interactable());
    auto* thumbnails = Client::Game::Controllers::Items::ItemThumbnailController::Instance();
    EXPECT_TRUE(thumbnails->initialized);
    EXPECT_NE(Client::Game::Controllers::Items::ProductController::Instance()->Get(1), nullptr);
    // Being initialized is not yet being ready: the flag is true right after the start, while
    // IsReady may need more frames.
    EXPECT_TRUE(StepUntil([&] { return thumbnails->IsReady(); }));
    h.Step();
    shot->Keep("meta_game_demo.png");
}

TEST_F(MetaGameDemoScene, TapsThroughTheDesktopStoreGrantThePackOnce) {
    Start();
    // The base for the sums below: 3 and the pack's 10 make 13.
    EXPECT_EQ(PlayerPrefsEx::GetInt("FastItemCount", -1), 3);   // the first launch's
    auto* controller = PurchaserController::Instance();
    auto* dialog = controller->dialog.Get();
    ASSERT_NE(dialog, nullptr);
    TapPart(Part("Canvas", "PurchaseEntry"));
    // The field isActive and the method IsActive() are not the same. The field goes false once a
    // purchase begins, while the method is waited on until the dialog has closed.
    ASSERT_TRUE(StepUntil([&] { return Animated(dialog->GetGameObject()) && dialog->isActive; }));
    shot->Keep("purchase_dialog.png");
    {
        const Engine::Rect panel = Part("PurchaseDialog", "Panel")->ScreenRect();
        // A point near the screen's corner, outside the panel, shows the cover alone. The limit is
        // 150 here and 60 under the store's modal, which darkens the game further.
        EXPECT_LT(At(10, 10).r, 150);                                          // the dim cover
        EXPECT_GT(At(panel.xMin() + 24, panel.center().y).r, 235);             // a light panel
        for (int i = 0; i < 4; ++i) {
            // Adds the row number to the message of a check that fails inside the loop.
            SCOPED_TRACE(i);
            auto* row = Part("PurchaseDialog", "PurchaseButton" + std::to_string(i));
            ASSERT_NE(row, nullptr);
            EXPECT_TRUE(panel.Contains(row->ScreenRect().center()));
            const Engine::Rect name = Part("PurchaseButton" + std::to_string(i), "ItemText")->ScreenRect();
            // Counts dark pixels inside the text's rectangle, so a label that is set but not drawn
            // fails too.
            EXPECT_GT(Count(name, [](Engine::Color32 c) { return c.r < 110 && c.g < 110; }), 150);   // its name in ink
            const Engine::Rect price = Part("PurchaseButton" + std::to_string(i), "Price")->ScreenRect();
            EXPECT_GT(Count(price, [](Engine::Color32 c) { return c.r > 200 && c.g > 100 && c.g < 190 && c.b < 90; }),
                      2000);   // an orange price plate
            // and white figures
            EXPECT_GT(Count(price, [](Engine::Color32 c) { return c.r > 245 && c.g > 245 && c.b > 245; }), 80);
        }
    }
    EXPECT_EQ(Part("PurchaseButton1", "PrizeText")->GetGameObject()->GetComponent<Engine::Text>()->GetText(), "¥370");

    TapPart(Part("PurchaseDialog", "PurchaseButton0"));
    // The modal does not exist until the store asks for it. Part gives null as long as there is no
    // root of that name, so its first non-null answer means the modal is up.
    ASSERT_TRUE(StepUntil([&] { return Part("DesktopPurchase", "Panel") != nullptr; }));
    h.Step();
    shot->Keep("purchase_flow_modal.png");
    EXPECT_EQ(Part("DesktopPurchase", "Title")->GetGameObject()->GetComponent<Engine::Text>()->GetText(), "アイテムパック S");
    // A counter and not a flag: it stands at 1 while the store's answer is awaited and must be
    // back at 0 once the purchase is over.
    EXPECT_EQ(Client::Framework::Observerss::UI::LoadingContainer::Instance()->count, 1);   // the purchase waits
    EXPECT_LT(At(10, 10).r, 60);   // the modal's cover over the game
    EXPECT_FALSE(dialog->isActive);
    EXPECT_TRUE(StepUntil([&] { return !dialog->IsActive(); }));   // closed under the modal

    TapPart(Part("DesktopPurchase", "Buy"));
    auto* ok = Client::Framework::UI::Dialog::DialogManager::Instance()->okDialog.Get();
    ASSERT_TRUE(StepUntil([&] { return Animated(ok->GetGameObject()); }));
    EXPECT_EQ(ok->messageText->GetText(), "ファストアイテムを10個手に入れました");
    // The items are already granted and saved when the message appears. The same check after OK
    // proves that closing the dialog does not add them again.
    EXPECT_EQ(PlayerPrefsEx::GetInt("FastItemCount", -1), 13);
    TapPart(Part("DialogManager", "OkButton"));
    ASSERT_TRUE(StepUntil([&] { return !ok->IsActive(); }));
    h.Step();
    EXPECT_EQ(PlayerPrefsEx::GetInt("FastItemCount", -1), 13);
    EXPECT_EQ(PurchaserController::GetBuyCount(201), 1);
    EXPECT_EQ(Client::Framework::Observerss::UI::LoadingContainer::Instance()->count, 0);
    EXPECT_NE(demo->StatusText()->GetText().find("×13"), std::string::npos);
    EXPECT_FALSE(controller->IsFlowActive());

    // The receipt is finished on disk: the next start grants nothing again.
    EXPECT_TRUE(Engine::PurchaseStore::Get().UnfinishedReceipts().empty());
    // Opens the store's database over a second connection, to see what has been written to the
    // file and not what the store holds in memory.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((data / "store/receipts.sqlite3").c_str(), &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT product_id, finished FROM receipts", -1, &st, nullptr), SQLITE_OK);
    // One SQLITE_ROW here and SQLITE_DONE below mean that the table holds exactly one receipt.
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    // The text belongs to SQLite and is valid only until the statement is stepped or finalized, so
    // it is compared before the next step.
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "com.tolvane.brackmere.item0");
    EXPECT_EQ(sqlite3_column_int(st, 1), 1);
    EXPECT_EQ(sqlite3_step(st), SQLITE_DONE);
    // The statement is finalized first, because sqlite3_close refuses to close a connection that
    // still has one open.
    sqlite3_finalize(st);
    sqlite3_close(db);
}

// A white shape tinted with the rank's colour: each channel the tint's,
// scaled by the shape's shading (0.8 to 1).
bool Tinted(Engine::Color32 c, Engine::Color32 tint) {
    // The shading is estimated from the channel sums: for tint (200, 120, 80) and pixel (180, 108,
    // 72) it is 360 / 400 = 0.9. The tint must not be black, as its sum is the divisor.
    const float f = float(c.r + c.g + c.b) / float(tint.r + tint.g + tint.b);
    if (f < 0.8f || f > 1.02f) return false;
    // Each channel may be 14 off the scaled tint. With f = 0.9 a tint channel of 200 asks for 180
    // and takes 166 to 194, so a grey of equal brightness is turned down.
    auto near = [f](int got, int want) { return std::abs(got - want * f) <= 14; };
    return near(c.r, tint.r) && near(c.g, tint.g) && near(c.b, tint.b);
}

TEST_F(MetaGameDemoScene, TheRankingShowsTheLookOfEachRank) {
    Start();
    TapPart(Part("Canvas", "RankingEntry"));
    h.Step();
    ASSERT_TRUE(demo->RankingPanel()->ActiveSelf());
    shot->Keep("ranking_bars.png");

    // What each bar should look like, from bar 0 to bar 3. The ranks lie on both sides of the
    // limit for the ring: 18, 8 and 4 have one, 1 has none.
    struct Row {
        int rank;
        bool red, user;
    } const rows[] = {{18, true, false}, {8, false, false}, {4, false, false}, {1, false, true}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE("bar " + std::to_string(i));
        const std::string bar = "RankingBar" + std::to_string(i);
        const Engine::Color32 tint = RankManager::GetRankColor(rows[i].rank);
        const Engine::Rect badge = Part(bar, "Star")->ScreenRect();
        const Engine::Rect ring = Part(bar, "Ring")->ScreenRect();
        const int face = Count(badge, [&](Engine::Color32 c) { return Tinted(c, tint); });
        // The star does not fill its rectangle, so 40 percent of the area is enough: a badge of
        // 100 by 100 needs more than 4000 tinted pixels.
        EXPECT_GT(face, badge.width * badge.height * 0.4f);
        // The ring's points stick out above the badge.
        const Engine::Rect above = Engine::Rect::MinMaxRect(badge.xMin(), badge.yMax() + 1, badge.xMax(), ring.yMax());
        // Only the strip between the top of the badge and the top of the ring is counted. The
        // badge has the same tint and would otherwise pass for a ring.
        const int ringInk = Count(above, [&](Engine::Color32 c) { return Tinted(c, tint); });
        if (rows[i].rank > 3) EXPECT_GT(ringInk, 40);
        else EXPECT_EQ(ringInk, 0);

        const Engine::Rect plate = Part("RankingPanel", bar)->ScreenRect();
        const Engine::Color32 under = At(plate.xMin() + 300, plate.yMin() + 8);
        if (rows[i].red) EXPECT_GT(under.r, under.g + 60);
        else EXPECT_LT(under.r, 70);
        const Engine::Color32 edge = At(plate.center().x, plate.yMax() - 3);
        // Comparing with the expected flag works both ways: it fails when the player's bar has no
        // gold edge and when another bar has one.
        EXPECT_EQ(edge.r > 200 && edge.g > 160 && edge.b < 120, rows[i].user);   // the player's gold frame
        const Engine::Rect name = Part(bar, "NameText")->ScreenRect();
        EXPECT_GT(Count(name, [](Engine::Color32 c) { return c.r > 230 && c.g > 230 && c.b > 230; }), 150);
    }
    EXPECT_EQ(Part("RankingBar3", "NameText")->GetGameObject()->GetComponent<Engine::Text>()->GetText(), "あなた");
    // Bars are numbered from 0 and places from 1, so bar 0 shows No.1.
    EXPECT_EQ(Part("RankingBar0", "RankingText")->GetGameObject()->GetComponent<Engine::Text>()->GetText(), "No.1");

    TapPart(Part("RankingPanel", "CloseButton"));
    EXPECT_FALSE(demo->RankingPanel()->ActiveSelf());
}

TEST_F(MetaGameDemoScene, RankUpRaisesThePointsToTheNextRankAndShowsTheNotice) {
    Start();
    RankManager::AddPoint(60);   // rank 2, 10 into it
    TapPart(Part("Canvas", "RankUpEntry"));
    auto* dialog = Part("Canvas", "RankUpDialog")->GetGameObject()->GetComponent<Client::Game::Containers::RankUpDialog>();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->GetGameObject()->ActiveSelf());
    // The tap added just what was lacking, 60 + 90 = 150, and not a fixed amount.
    EXPECT_EQ(RankManager::GetCurrentPoint(), 150);   // rank 3 begins
    EXPECT_NE(demo->StatusText()->GetText().find("ランク 3（150 pt）"), std::string::npos);
    h.Step(30);
    shot->Keep("rank_up.png");
    const Engine::Rect before = Part("RankUpDialog", "RankBefore")->ScreenRect();
    const Engine::Rect after = Part("RankUpDialog", "RankAfter")->ScreenRect();
    // The two badges are told apart by colour: the rank left behind on one, the rank reached on
    // the other, which must also cover far more pixels.
    EXPECT_GT(Count(before, [](Engine::Color32 c) { return Tinted(c, RankManager::GetRankColor(2)); }), 2000);
    EXPECT_GT(Count(after, [](Engine::Color32 c) { return Tinted(c, RankManager::GetRankColor(3)); }), 6000);
    const Engine::Rect gold = Part("RankUpDialog", "GoldCircle")->ScreenRect();
    EXPECT_GT(Count(gold, [](Engine::Color32 c) { return c.r > 230 && c.g > 170 && c.g < 215 && c.b < 90; }), 3000);
    const Engine::Rect arrow = Part("RankUpDialog", "Arrow")->ScreenRect();
    EXPECT_GT(Count(arrow, [](Engine::Color32 c) { return c.r < 110 && c.g < 110; }), 200);

    TapPart(Part("RankUpDialog", "CloseButton"));
    EXPECT_FALSE(dialog->GetGameObject()->ActiveSelf());
    // 150 + 7650 = 7800. The tap after it must neither open the dialog nor add points.
    RankManager::AddPoint(7650);   // the last rank: nothing more to show
    TapPart(Part("Canvas", "RankUpEntry"));
    EXPECT_FALSE(dialog->GetGameObject()->ActiveSelf());
    EXPECT_EQ(RankManager::GetCurrentPoint(), 7800);
}

TEST_F(MetaGameDemoScene, TheStartGivesTodaysLoginBonusOnceAndTheNextDayTheNext) {
    // Waits for the start alone, because Start() would also close the calendar this test wants to
    // look at.
    ASSERT_TRUE(StepUntil([this] { return demo->IsStarted(); }));
    auto* box = Client::ItemInventory::Instance();
    ASSERT_TRUE(StepUntil([&] { return PlayerPrefsEx::GetInt("LoginBonusIndex", 0) == 1; }));
    // Kept as a baseline, so the later checks compare sizes and need not know how many gifts a day
    // brings.
    const auto gifts = box->GetItemInventryList().size();
    EXPECT_GT(gifts, 0u);
    EXPECT_FALSE(PlayerPrefsEx::GetString("LoginCurrentTime").empty());
    EXPECT_TRUE(Client::Game::Controllers::Items::AreaClearBonusController::Instance()->initialize);
    auto* calendar = Part("Canvas", "LoginBonusDialog")->GetGameObject();
    ASSERT_TRUE(StepUntil([&] { return Animated(calendar); }));
    h.Step();
    shot->Keep("meta_game_demo_login_calendar.png");
    {
        // The calendar over the dimmed entries: the first day's frame in its warm colour.
        const Engine::Rect day = Part("LoginBonusDialog", "Day0")->ScreenRect();
        const auto edge = At(day.xMin() + 5, day.center().y);
        EXPECT_GT(edge.r, edge.b + 60);
    }
    CloseCalendar();

    TapPart(Part("Canvas", "LoginBonusEntry"));
    // Asking twice on one day brings a message in place of the calendar, and the gift box keeps
    // its size.
    EXPECT_EQ(PressOk(), "本日のログインボーナスは受け取り済みです");
    EXPECT_EQ(box->GetItemInventryList().size(), gifts);

    // The entry moves the date that DateTimeEx reports, so both days are read from there, one
    // before the tap and one after.
    const std::string today = Client::Framework::Core::DateTimeEx::Today();
    TapPart(Part("Canvas", "NextDayEntry"));
    const std::string tomorrow = Client::Framework::Core::DateTimeEx::Today();
    EXPECT_NE(tomorrow, today);
    EXPECT_EQ(PressOk(), tomorrow + "になりました");
    TapPart(Part("Canvas", "LoginBonusEntry"));
    CloseCalendar();
    // The index counts the bonuses taken: 1 after the first day, 2 after the next.
    EXPECT_EQ(PlayerPrefsEx::GetInt("LoginBonusIndex", 0), 2);
    EXPECT_GT(box->GetItemInventryList().size(), gifts);
    // The streak continues on the next start of the scene's day.
    EXPECT_TRUE(Client::Game::Controllers::LoginController::Instance()->Login());
}

TEST_F(MetaGameDemoScene, ShopGiftBoxAndAreaClearOpenFromTheirEntries) {
    Start();
    TapPart(Part("Canvas", "ShopEntry"));
    auto* shop = Engine::FindObjectOfType<Client::Game::Dialog::ShopDialog>();
    ASSERT_TRUE(StepUntil([&] { return Animated(shop->GetGameObject()); }));
    h.Step();
    shot->Keep("meta_game_demo_shop.png");
    EXPECT_FALSE(shop->scrollRoot->ChildCount() == 0);
    TapPart(Part("ShopDialog", "CloseButton"));
    ASSERT_TRUE(StepUntil([&] { return !shop->IsActive(); }));

    auto* area = Client::Game::Controllers::Items::AreaClearBonusController::Instance();
    TapPart(Part("Canvas", "AreaClearEntry"));
    EXPECT_EQ(PressOk(), "エリア1の星20個の報酬をプレゼントに送りました");
    // Indices start at 0 while the message counts areas from 1, so (0, 0) is the 20-star reward of
    // area 1. The second tap moves on to the 40-star one.
    EXPECT_TRUE(area->IsGetted(0, 0));
    TapPart(Part("Canvas", "AreaClearEntry"));
    EXPECT_EQ(PressOk(), "エリア1の星40個の報酬をプレゼントに送りました");

    TapPart(Part("Canvas", "GiftBoxEntry"));
    auto* gifts = Engine::FindObjectOfType<Client::Game::Dialog::InventoryDialog>();
    ASSERT_TRUE(StepUntil([&] { return Animated(gifts->GetGameObject()); }));
    h.Step();
    shot->Keep("meta_game_demo_gift_box.png");
    // Compared with the box itself and not with a fixed number, since the login bonus and both
    // area rewards have gone into it by now.
    EXPECT_EQ(static_cast<std::size_t>(gifts->scrollRoot->ChildCount()),
              Client::ItemInventory::Instance()->GetItemInventryList().size());
}

}  // namespace


#endif  // KANAGRID_DEBUG
