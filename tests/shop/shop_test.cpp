// The shop as a player meets it: which rows each tab shows on which day,
// their labels, the confirmation's text, and purchases tapped through the
// confirmation and the messages, each one commit that pays only for what it
// granted.
#include <gtest/gtest.h>

#include "Client/Game/Containers/UI/ShopItemButton.h"
#include "Client/Game/Controllers/PurchaserController.h"
#include "Client/Game/Dialog/PurchaseDialog.h"
#include "tests/shop/shop_fixture.h"

namespace ShopTest {
namespace {

using Client::Game::Containers::UI::ShopItemButton;
using Rows = std::vector<std::string>;

// Reads wallets and possessions from their singletons, apart from the dialog's labels, so a test
// can check that the stored balance and the displayed one agree.
class Shop : public ShopScene {
protected:
    ShopItemButton* Row(const std::string& name) const { return RowOf<ShopItemButton>(shop->scrollRoot.Get(), name); }
    Rows Shown() const { return RowNames(shop->scrollRoot.Get()); }
    static int Coins() { return CoinManager::Instance()->Coins(); }
    static int Owned(int itemId) { return ItemPossession::Instance()->GetItemCount(itemId); }
    // Taps a row of the open shop, then Yes on the confirmation.
    void BuyRow(const std::string& name) {
        // The row must be affordable, or the confirmation never opens and the wait fails. Returns
        // right after Yes, with the result message still to come, so callers go on with PressOk.
        Tap(ShopRow(name));
        ASSERT_TRUE(h.StepUntil([this] { return Opened(Confirm()); }));
        Tap(Part(Confirm(), "Panel/YesButton"));
    }
};

TEST_F(Shop, EachTabShowsItsRowsByPriceDayAndDailyLimit) {
    // Must exist before the shop opens, because the reasons for hidden rows are logged while the
    // list is built.
    Engine::LogCapture log;
    OpenShop();
    // 101 "", 105 Monday (local: still Sunday in UTC), 112 "all"; not 102
    // (gem 0), 104 (−5), 106 (Tuesday), 109 (no product), 110 ("Mon").
    EXPECT_EQ(Shown(), (Rows{"ShopItemButton0", "ShopItemButton4", "ShopItemButton11"}));
    EXPECT_TRUE(log.Contains("shop row 104 is not shown: a negative price"));
    EXPECT_TRUE(log.Contains("shop row 109 is not shown: its product is not assembled"));
    EXPECT_TRUE(log.Contains("shop row 110 is not shown: its dayOfWeek names no day"));
    EXPECT_FALSE(log.Contains("shop row 102"));   // a price of 0 is only hidden
    h.Step(2);
    shot->Keep("shop_gem_tab.png");
    {
        // Three row plates stacked in the list, then the list's ground.
        const Engine::Rect third = ShopRow("ShopItemButton11")->ScreenRect();
        for (const char* name : {"ShopItemButton0", "ShopItemButton4", "ShopItemButton11"}) {
            SCOPED_TRACE(name);
            const Engine::Rect r = ShopRow(name)->ScreenRect();
            // Screen y grows upwards, so yMin is the row's lower edge and this point lies 20 above
            // it, clear of the row's middle.
            const auto plate = At({r.center().x, r.yMin() + 20});
            EXPECT_GT(plate.r, 235);
            EXPECT_GT(plate.b, 235);
            // The thumbnail is drawn in colour at the row's left.
            EXPECT_GT(Testing::CountPixels(shot->Image(), {r.xMin() + 16, r.yMin() + 14, 92, 92},
                                           [](Engine::Color32 c) { return std::abs(c.r - c.b) > 60; }),
                      400);
        }
        // Two samples, 40 and 80 below the last row, with the same red show an even ground with no
        // fourth row on it. A value under 240 tells it from the white camera background.
        const auto ground = At({third.center().x, third.yMin() - 40});
        EXPECT_LT(ground.r, 240);
        EXPECT_EQ(ground.r, At({third.center().x, third.yMin() - 80}).r);
        // The gem tab is white, the coin tab gray.
        auto plateOf = [this](const char* tab) {
            const Engine::Rect r = dynamic_cast<Engine::RectTransform*>(Part(shop, tab))->ScreenRect();
            return At({r.xMin() + 30, r.yMin() + 14});   // beside the label
        };
        const auto gemTab = plateOf("Panel/GemTab");
        const auto coinTab = plateOf("Panel/CoinTab");
        EXPECT_GT(gemTab.r, coinTab.r + 40);
        // The gray tab's label is white from the first opening on.
        const Engine::Rect coinRect = dynamic_cast<Engine::RectTransform*>(Part(shop, "Panel/CoinTab"))->ScreenRect();
        // Shrunk by 24 at each side and 14 at top and bottom (hence 48 and 28), so that light
        // pixels around the tab are not counted as its label.
        const Engine::Rect inside{coinRect.xMin() + 24, coinRect.yMin() + 14, coinRect.width - 48, coinRect.height - 28};
        EXPECT_GT(Testing::CountPixels(shot->Image(), inside,
                                       [](Engine::Color32 c) { return c.r > 235 && c.g > 235 && c.b > 235; }),
                  100);
    }

    // Drops the gem tab's lines, so the check below can be met only by what the coin tab logs.
    log.Clear();
    Tap(Part(shop, "Panel/CoinTab"));
    EXPECT_EQ(shop->currentShopType, ShopDialog::ShopType::CoinShop);
    // 107, 108; not 103 (coin 0), 111 (its first item is not in the master).
    EXPECT_EQ(Shown(), (Rows{"ShopItemButton6", "ShopItemButton7"}));
    EXPECT_TRUE(log.Contains("shop row 111 is not shown: its first item is not in the item master"));

    h.SetUnixTime(kMondayNight + kDay);   // Tuesday
    // Pressing the tab that is already current rebuilds the list for the new day: Monday's row 105
    // (position 4) goes and Tuesday's row 106 (position 5) comes.
    shop->OnClickGemShopTab();
    EXPECT_EQ(Shown(), (Rows{"ShopItemButton0", "ShopItemButton5", "ShopItemButton11"}));
}

// The middle label follows limit and day. A count of 3 or 1 gives the daily limit text; with a
// count of 200, an empty day or a weekday gives 本日限り, while "All" gives いつでも.
TEST_F(Shop, RowLabelsAndPrices) {
    OpenShop();
    struct Case {
        const char* row;
        const char* item;
        const char* label;
        const char* price;
        bool gem;
    } const gemCases[] = {
        {"ShopItemButton0", "コインx100", "本日限り", "5", true},    // no name: the item's; "" and 200
        {"ShopItemButton4", "ジェム1個", "本日限り", "2", true},     // a count of 1: no suffix
        {"ShopItemButton11", "<b>ハート</b>x2", "1日1個限定", "8", true},   // drawn as it stands
    };
    auto check = [this](const Case& c) {
        SCOPED_TRACE(c.row);
        ShopItemButton* row = Row(c.row);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->itemText->GetText(), c.item);
        // Rich text is off so that a name such as <b>ハート</b> appears with its tags instead of in
        // bold.
        EXPECT_FALSE(row->itemText->SupportRichText());
        EXPECT_EQ(row->restDayText->GetText(), c.label);
        EXPECT_EQ(row->priceText->GetText(), c.price);
        // Exactly one of the two currency icons may be active.
        EXPECT_EQ(row->gemImage->GetGameObject()->ActiveSelf(), c.gem);
        EXPECT_EQ(row->coinImage->GetGameObject()->ActiveSelf(), !c.gem);
        EXPECT_NE(row->topImage->GetSprite(), nullptr);
    };
    for (const auto& c : gemCases) check(c);
    // The index holds the shop row's id, 101, not its position 0; OnClickButtons takes the same
    // id.
    EXPECT_EQ(Row("ShopItemButton0")->index, 101);

    shop->OnClickCoinShopTab();
    const Case coinCases[] = {
        {"ShopItemButton6", "縦ラインx5", "1日3個限定", "30", false},
        {"ShopItemButton7", "ジェム1個", "いつでも", "20", false},
    };
    for (const auto& c : coinCases) check(c);
    EXPECT_EQ(Row("ShopItemButton6")->commentText->GetText(), "縦一列を消す");   // the item has none
}

// Shows the dialog directly with a row from the master, so the shop's own checks of day, limit and
// balance play no part.
TEST_F(Shop, TheConfirmationNamesTheProductItsCountAndThePrice) {
    struct Case {
        int shopId;
        const char* text;
    } const cases[] = {
        {101, "「コイン」x100をジェム5枚で購入しますか？"},
        {107, "「縦ライン」x5をコイン30枚で購入しますか？"},
        {112, "「<b>ハート</b>」x2をジェム8枚で購入しますか？"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shopId);
        // The callback captures this by reference, and the loop waits for the close before the
        // counter goes out of scope.
        int yes = 0;
        Confirm()->Show(*ShopDialog::master()->Get(c.shopId), [&] { ++yes; }, [] {});
        EXPECT_EQ(Confirm()->comment->GetText(), c.text);
        EXPECT_FALSE(Confirm()->comment->SupportRichText());
        Confirm()->OnClickedYes();
        // The second Yes arrives while the dialog is closing and must not run the callback again.
        Confirm()->OnClickedYes();
        EXPECT_EQ(yes, 1);
        h.StepUntil([this] { return !Confirm()->IsActive(); });
    }
}

TEST_F(Shop, AConfirmationWithoutAProductAnswersNoAndDoesNotOpen) {
    Master::ShopModel missing;
    // Built by hand because it is in no table; product 77 does not exist. Only the id, 9, turns up
    // in the log.
    missing.id = 9;
    missing.shopType = "GemShop";
    missing.productId = 77;
    int no = 0;
    Engine::LogCapture log;
    Confirm()->Show(missing, [] { FAIL(); }, [&] { ++no; });
    // Checked without a step in between: the No callback has to run inside Show itself, so a
    // caller waiting for an answer is not left hanging.
    EXPECT_EQ(no, 1);
    EXPECT_FALSE(Confirm()->IsActive());
    EXPECT_TRUE(log.Contains("shop row 9 has no product with items"));
}

TEST_F(Shop, ACoinPurchaseTappedThroughPaysGrantsAndRebuildsInOneCommit) {
    OpenShop();
    Tap(Part(shop, "Panel/CoinTab"));
    BuyRow("ShopItemButton6");
    h.StepUntil([this] { return !Confirm()->IsActive(); });
    shot->Keep("shop_after_yes.png");
    PressOk();
    EXPECT_EQ(okTitle, "購入完了");
    EXPECT_EQ(okMessage, "購入が完了しました");
    // 100 coins less the price of 30.
    EXPECT_EQ(Coins(), 70);
    EXPECT_EQ(shop->coinText->GetText(), "70");
    EXPECT_EQ(Owned(201), 5);
    // The argument is the product id, and the result counts purchases, not items: one purchase of
    // five pieces is 1.
    EXPECT_EQ(ProductController::Instance()->GetTodayBuyCount(2), 1);
    // Price, grant and purchase log must be saved together; a second commit would allow a state in
    // which only part of them is stored.
    EXPECT_EQ(record->CommitsSinceLastCall(), 1);
    EXPECT_FALSE(shop->openDialog);

    // Two more reach the daily limit of 3: the row is gone.
    for (int i = 0; i < 2; ++i) {
        BuyRow("ShopItemButton6");
        PressOk();
    }
    // The price is paid twice more: 70, 40, 10. ShopItemButton7 costs 20 and is still listed with
    // 10 coins left, so a row is not hidden for being too expensive; ShopItemButton6 went because
    // of its limit.
    EXPECT_EQ(Coins(), 10);
    EXPECT_EQ(Shown(), Rows{"ShopItemButton7"});
    // The next day it is back.
    h.SetUnixTime(kMondayNight + kDay);
    // The balance is still 10, so the return of the row comes from the new day's purchase count
    // alone.
    shop->OnClickCoinShopTab();
    EXPECT_EQ(Shown(), (Rows{"ShopItemButton6", "ShopItemButton7"}));
}

TEST_F(Shop, TooFewCoinsShowsTheRefusalAndChangesNothing) {
    CoinManager::Instance()->Add(-90);   // 10 left; the row costs 30
    // Drains whatever the debit above committed, so that the 0 expected at the end covers the
    // refused purchase alone.
    record->CommitsSinceLastCall();
    OpenShop();
    shop->OnClickCoinShopTab();
    // Not BuyRow: the refusal comes straight after the tap on the row, with no confirmation in
    // between.
    Tap(ShopRow("ShopItemButton6"));
    PressOk();
    EXPECT_EQ(okTitle, "購入できません");
    EXPECT_EQ(okMessage, "コインが足りません");
    EXPECT_FALSE(Confirm()->IsActive());
    EXPECT_EQ(Coins(), 10);
    EXPECT_EQ(Owned(201), 0);
    EXPECT_EQ(record->CommitsSinceLastCall(), 0);
    EXPECT_FALSE(shop->openDialog);
}

TEST_F(Shop, YesChecksTheBalanceAgain) {
    OpenShop();
    shop->OnClickCoinShopTab();
    Tap(ShopRow("ShopItemButton6"));
    ASSERT_TRUE(h.StepUntil([this] { return Opened(Confirm()); }));
    // The first check passed with 100 coins against a price of 30; now 20 are left, so only a
    // second check at Yes can refuse.
    CoinManager::Instance()->Add(-80);   // spent elsewhere while the question is open
    Tap(Part(Confirm(), "Panel/YesButton"));
    PressOk();
    EXPECT_EQ(okTitle, "購入できません");
    EXPECT_EQ(Coins(), 20);
    EXPECT_EQ(Owned(201), 0);
}

TEST_F(Shop, ADoubleTapOnYesBuysOnce) {
    OpenShop();
    shop->OnClickCoinShopTab();
    Tap(ShopRow("ShopItemButton6"));
    ASSERT_TRUE(h.StepUntil([this] { return Opened(Confirm()); }));
    Tap(Part(Confirm(), "Panel/YesButton"));
    Tap(Part(Confirm(), "Panel/YesButton"));   // during the close
    // A No after the Yes must not take the purchase back or answer a second time.
    Confirm()->OnClickedNo();
    PressOk();
    // Gives a second result message time to appear, should one have been queued; the last line
    // expects none.
    h.Step(10);
    EXPECT_EQ(Coins(), 70);
    EXPECT_EQ(Owned(201), 5);
    EXPECT_EQ(ProductController::Instance()->GetTodayBuyCount(2), 1);
    EXPECT_FALSE(manager->okDialog->IsActive());
}

TEST_F(Shop, ARefusedGrantTakesNoPriceAndSaysSo) {
    // A gem row whose product's second line names an item the master lacks:
    // Buy refuses the whole product.
    Table<Master::ProductMaster>(R"([
        {"id": 1, "productId": 1, "itemId": 20, "count": 100},
        {"id": 2, "productId": 1, "itemId": 999, "count": 1}
    ])");
    // The products were assembled during SetUp, so the replaced table has no effect until they are
    // assembled again.
    ProductController::Instance()->Initialize();
    OpenShop();
    // The row is still listed, because the list checks the product's first item, 20, which the
    // master has. The refusal thus comes from the purchase itself.
    BuyRow("ShopItemButton0");
    PressOk();
    EXPECT_EQ(okTitle, "購入できません");
    EXPECT_EQ(okMessage, "この商品は購入できません");
    // Neither the 5 gems nor the 100 coins of the valid first line may have moved: a product is
    // granted whole or not at all.
    EXPECT_EQ(GemManager::Instance()->Gems(), 20);
    EXPECT_EQ(Coins(), 100);
    EXPECT_TRUE(ProductController::Instance()->productLogList.empty());
}

TEST_F(Shop, AGemPurchaseTakesTheFreeGemsAndAFailedCommitKeepsBoth) {
    OpenShop();
    // The grant itself is valid here; saving it fails, and the price and the coins in memory must
    // both go back.
    record->failCommits = true;
    BuyRow("ShopItemButton0");
    PressOk();
    EXPECT_EQ(okMessage, "この商品は購入できません");
    EXPECT_EQ(GemManager::Instance()->Gems(), 20);
    EXPECT_EQ(Coins(), 100);
    // An empty log means that the failed attempt does not use up the daily limit.
    EXPECT_TRUE(ProductController::Instance()->productLogList.empty());

    record->failCommits = false;
    // The same row can be bought again at once, which also shows that the refusal left the shop
    // unlocked. Now 20 − 5 = 15 gems, and 100 + 100 = 200 coins.
    BuyRow("ShopItemButton0");
    PressOk();
    EXPECT_EQ(okTitle, "購入完了");
    EXPECT_EQ(GemManager::Instance()->Gems(), 15);
    EXPECT_EQ(shop->gemText->GetText(), "15");
    EXPECT_EQ(Coins(), 200);
}

TEST_F(Shop, TheBuyButtonOpensThePurchaseDialogAndLocksTheShopUntilItsFlowEnds) {
    OpenShop();
    auto* purchase = Client::Game::Controllers::PurchaserController::Instance()->dialog.Get();
    Tap(Part(shop, "Panel/BuyButton"));
    // The dialog's own isActive flag is awaited besides the animation, so the checks start only
    // once both say it is open.
    ASSERT_TRUE(h.StepUntil([&] { return Opened(purchase) && purchase->isActive; }));
    EXPECT_TRUE(shop->openDialog);
    // The handlers are called directly, so it is the openDialog lock that has to stop them and not
    // whatever covers the shop on screen. Row 101 is affordable, so without the lock its
    // confirmation would open.
    shop->OnClickCoinShopTab();
    shop->OnClickButtons(101);
    shop->OnClickCancel();
    shop->OnClickBuyButton();
    EXPECT_EQ(shop->currentShopType, ShopDialog::ShopType::GemShop);
    EXPECT_FALSE(Confirm()->IsActive());
    EXPECT_TRUE(shop->IsActive());

    Tap(purchase->cachedTransform()->Find("Panel/CancelButton"));
    // The lock lasts until the purchase flow has ended, which takes some steps after Cancel; a tab
    // tapped earlier would be ignored.
    ASSERT_TRUE(h.StepUntil([&] { return !shop->openDialog; }));
    Tap(Part(shop, "Panel/CoinTab"));
    EXPECT_EQ(shop->currentShopType, ShopDialog::ShopType::CoinShop);
}

TEST_F(Shop, TheConfirmationDrawsTheThumbnailAndQuestionOnItsPanel) {
    OpenShop();
    shop->OnClickCoinShopTab();
    Tap(ShopRow("ShopItemButton6"));
    ASSERT_TRUE(h.StepUntil([this] { return Opened(Confirm()); }));
    h.Step();
    shot->Keep("shop_confirm.png");
    const Engine::Rect panel = dynamic_cast<Engine::RectTransform*>(Part(Confirm(), "Panel"))->ScreenRect();
    const Engine::Rect thumb = Confirm()->thumbnail->GetGameObject()->GetTransformAs<Engine::RectTransform>()->ScreenRect();
    const Engine::Rect text = Confirm()->comment->GetGameObject()->GetTransformAs<Engine::RectTransform>()->ScreenRect();
    EXPECT_GT(At({panel.xMin() + 30, panel.center().y}).r, 235);   // a light panel over the dim shop
    // A corner outside the panel: the camera background is white, so a value under 150 means that
    // something dark is drawn over it.
    EXPECT_LT(At({10, 10}).r, 150);
    EXPECT_GT(Testing::CountPixels(shot->Image(), thumb, [](Engine::Color32 c) { return std::abs(c.r - c.b) > 60; }),
              1000);
    // Dark pixels on the light panel are the question's letters; more than 300 show that the text
    // is really drawn, not just set.
    EXPECT_GT(Testing::CountPixels(shot->Image(), text, [](Engine::Color32 c) { return c.r < 120; }), 300);
}

}  // namespace
}  // namespace ShopTest
