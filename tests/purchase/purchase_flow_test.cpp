// The purchase flow on the fake store: every way a flow ends (failures,
// cancel, purchases), each with one end and the overlay back, and the grant
// of every receipt exactly once.
#include "tests/purchase/purchase_flow_fixture.h"

namespace PurchaseTest {
namespace {

// The scene's own initialisation is made to fail first, so that each flow has to initialise the
// store itself. Every row fails that attempt again and so leaves the store uninitialised for the
// next row. An empty reason and an unlisted one both fall back to the general message.
TEST_F(PurchaseFlow, AFailedInitialisationShowsItsMessageAndEndsTheFlow) {
    struct Case {
        const char* reason;
        const char* key;
    };
    const Case cases[] = {
        {"", "DIALOG_PURCHASE_ERROR"},
        {"AppNotKnown", "DIALOG_PURCHASE_ERROR4"},
        {"UserCancelled", "DIALOG_PURCHASE_ERROR1"},
        {"NoProductsAvailable", "DIALOG_PURCHASE_ERROR3"},
        {"SomethingElse", "DIALOG_PURCHASE_ERROR"},
    };
    store->FailNextInitialize("PurchasingUnavailable");
    Start();   // the scene's own initialisation fails quietly
    EXPECT_FALSE(controller->purchaser()->IsInitialized());
    EXPECT_FALSE(OkOpen());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        closed = 0;
        store->FailNextInitialize(c.reason);
        Open();
        // Open raises the overlay at once, before any step, and it stays up while the store has
        // not answered.
        EXPECT_EQ(Overlay(), 1);
        EXPECT_TRUE(OverlayShown());
        ASSERT_TRUE(StepUntil([this] { return OkOpen(); }));
        EXPECT_EQ(Overlay(), 0);
        EXPECT_EQ(OkMessage(), Text(c.key));
        // Without this a key missing from the texts could pass, as both sides of the comparison
        // above would be empty.
        EXPECT_FALSE(Text(c.key).empty());
        // The message alone does not end the flow; the callback runs only after the player has
        // closed the OK dialog.
        EXPECT_EQ(closed, 0);
        PressOk();
        EXPECT_EQ(closed, 1);
        EXPECT_FALSE(OverlayShown());
        EXPECT_FALSE(controller->purchaser()->IsInitialized());
        EXPECT_FALSE(Dialog()->IsActive());
    }
}

// Here the store is ready and the purchase itself fails, which uses another set of messages than a
// failed initialisation. "Foo", a reason nobody lists, gets the same text as "Unknown".
TEST_F(PurchaseFlow, AFailedPurchaseShowsItsMessageAndEndsTheFlow) {
    struct Case {
        const char* reason;
        const char* key;
    };
    const Case cases[] = {
        {"Foo", "DIALOG_PURCHASE_ERROR11"},
        {"UserCancelled", "DIALOG_PURCHASE_ERROR9"},
        {"PurchasingUnavailable", "DIALOG_PURCHASE_ERROR5"},
        {"ExistingPurchasePending", "DIALOG_PURCHASE_ERROR6"},
        {"PaymentDeclined", "DIALOG_PURCHASE_ERROR10"},
        {"Unknown", "DIALOG_PURCHASE_ERROR11"},
    };
    Start();
    ASSERT_TRUE(controller->purchaser()->IsInitialized());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        closed = 0;
        // Scripts one purchase only, so it is set again for each row before the tap that uses it.
        store->FailNextPurchase(c.reason);
        BuyFirstPack();
        ASSERT_TRUE(StepUntil([this] { return OkOpen(); }));
        EXPECT_EQ(OkMessage(), Text(c.key));
        EXPECT_EQ(Overlay(), 0);
        PressOk();
        EXPECT_EQ(closed, 1);
        EXPECT_FALSE(OverlayShown());
    }
    // Checked after all the rows, so a grant made by any one of the failures would show here. The
    // count under 201 is the one that goes up when item0 is bought.
    EXPECT_EQ(FastItems(), 0);
    EXPECT_EQ(PurchaserController::GetBuyCount(201), 0);
    EXPECT_TRUE(bought.empty());
}

TEST_F(PurchaseFlow, ACancelEndsTheFlowOnceTheDialogHasClosed) {
    Start();
    Open();
    ASSERT_TRUE(StepUntil([this] { return DialogOpen(); }));
    EXPECT_EQ(Overlay(), 0);   // lowered while the dialog is shown
    Tap(Cancel());
    // Both handlers are called directly and with no step in between, so they arrive while the
    // dialog is still closing.
    Dialog()->OnClickCancel();   // a second cancel during the close
    Dialog()->OnClickButtons(kItem0);
    ASSERT_TRUE(StepUntil([this] { return !Dialog()->IsActive(); }));
    // The extra steps give a second end time to show up; `closed` would then be 2.
    h.Step(3);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(Overlay(), 0);
    EXPECT_EQ(store->CallCount("Purchase"), 0);
}

TEST_F(PurchaseFlow, ASecondCallDuringAFlowIsRefusedAndHearsItsEndNextFrame) {
    Start();
    Open();
    int second = 0;
    // The refused caller still gets its callback, but not from inside the call: `second` stays 0
    // until the next step.
    controller->ShowItemDialog([&] { ++second; });
    EXPECT_EQ(second, 0);
    EXPECT_LE(Overlay(), 1);   // only the first flow's
    h.Step();
    EXPECT_EQ(second, 1);
    ASSERT_TRUE(StepUntil([this] { return DialogOpen(); }));
    Tap(Cancel());
    ASSERT_TRUE(StepUntil([this] { return closed == 1; }));
    // Leaves room for a late repeat of either callback, now that the first flow has ended.
    h.Step(5);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(Overlay(), 0);
}

TEST_F(PurchaseFlow, TwoPurchasesOfTheFirstPackGrantItTwiceEachInOneCommit) {
    // Starting from 3 shows that a grant adds to the stored value: the two rounds end at 13 and
    // 23.
    PlayerPrefsEx::SetInt("FastItemCount", 3, true);
    Start();
    for (int n = 1; n <= 2; ++n) {
        SCOPED_TRACE(n);
        closed = 0;
        // The result is dropped on purpose: the call moves the starting point, so the commits of
        // the set-up and of the round before are not counted.
        record->CommitsSinceLastCall();
        BuyFirstPack();
        ASSERT_TRUE(StepUntil([this] { return closed == 1; }));
        // The buy count, the items and the transaction id have to reach the prefs together. With
        // two commits, a stop between them could leave a pack counted but not marked as granted,
        // or the reverse.
        EXPECT_EQ(record->CommitsSinceLastCall(), 1);
        EXPECT_EQ(Overlay(), 0);
        EXPECT_FALSE(OverlayShown());
        EXPECT_EQ(PurchaserController::GetBuyCount(201), n);
        EXPECT_EQ(FastItems(), 3 + 10 * n);
    }
    EXPECT_EQ(bought, (std::vector<std::string>{kItem0, kItem0}));
    EXPECT_EQ(store->FinishedIds(), (std::vector<std::string>{"fake.1", "fake.2"}));
    EXPECT_TRUE(store->UnfinishedReceipts().empty());
    // A granted id is still kept after its receipt is finished; it goes at a later initialisation,
    // as the end of this test shows.
    EXPECT_EQ(Granted(), (std::vector<std::string>{"fake.1", "fake.2"}));
    EXPECT_EQ(PurchaserController::GetBuyCount(202), 0);
    EXPECT_TRUE(log.Contains("購入完了:" + kItem0));

    // A later start drops the ids the store no longer delivers.
    NextController();
    EXPECT_TRUE(Granted().empty());
}

TEST_F(PurchaseFlow, APurchaseThatCannotStartFailsAsUnavailable) {
    store->FailNextInitialize("PurchasingUnavailable");
    Start();
    closed = 0;
    // Buy is called past the dialog and without an end callback, so the failure has to show its
    // message with nobody waiting for it.
    controller->Buy(kItem0, nullptr);   // the store is not initialised
    EXPECT_EQ(Overlay(), 0);
    ASSERT_TRUE(StepUntil([this] { return OkOpen(); }));
    EXPECT_EQ(OkMessage(), Text("DIALOG_PURCHASE_ERROR5"));
    PressOk();
    // The controller refuses by itself: the request never reaches the store.
    EXPECT_EQ(store->CallCount("Purchase"), 0);
}

TEST_F(PurchaseFlow, WithoutADialogTheFlowEndsAtOnce) {
    Start();
    Engine::Destroy(Dialog()->GetGameObject());
    // Lets the destruction take effect before the controller looks for its dialog.
    h.Step();
    Open();
    // No step has run since Open, so the callback came from within the call.
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(Overlay(), 0);
    EXPECT_FALSE(OverlayShown());
    EXPECT_TRUE(log.Contains("the scene has no purchase dialog"));
    Open();   // and the next flow may start
    EXPECT_EQ(closed, 2);
}

// Covers the three states a receipt can be left in. left.1 is granted and finished, left.2 is on
// the granted list and is only finished, and left.3 matches no pack and stays with the store.
// "gone.9" is a granted id for which the store holds no receipt.
TEST_F(PurchaseFlow, ReceiptsLeftByAnEarlierRunAreGrantedAtTheScenesStartOnlyOnce) {
    store->InjectReceipt({"left.1", kItem1, 1'717'000'000});     // bought, never granted
    store->InjectReceipt({"left.2", kItem0, 1'717'000'100});     // granted, then killed before its finish
    store->InjectReceipt({"left.3", "com.example.other", 0});    // no pack of this game
    PlayerPrefsEx::SetList<std::string>("PurchaserGrantedTransactions", {"left.2", "gone.9"}, true);
    // A flow asked for before the scene's first frame: two initialisations
    // in flight, each delivering the unfinished receipts.
    Open();
    Start();
    ASSERT_TRUE(StepUntil([this] { return DialogOpen(); }));
    // One call comes from the flow and one from the controller's start. Both deliver the same
    // receipts, so the granted list has to stop the second delivery.
    EXPECT_EQ(store->CallCount("Initialize"), 2);
    // The 35 items come from item1 alone. Granting left.2 as well would add item0's 10 and give
    // 45, and granting left.1 twice would give 70.
    EXPECT_EQ(FastItems(), 35);
    EXPECT_EQ(PurchaserController::GetBuyCount(202), 1);
    EXPECT_EQ(PurchaserController::GetBuyCount(201), 0);
    EXPECT_EQ(bought, std::vector<std::string>{kItem1});
    EXPECT_EQ(store->FinishedIds(), (std::vector<std::string>{"left.1", "left.2"}));
    ASSERT_EQ(store->UnfinishedReceipts().size(), 1u);
    EXPECT_EQ(store->UnfinishedReceipts()[0].transactionId, "left.3");
    EXPECT_TRUE(log.Contains("which is no pack; kept unfinished"));
    EXPECT_EQ(closed, 0);   // the flow goes on
    // A restore result names no pack: it is heard, and no counter moves.
    Tap(Cancel());
    ASSERT_TRUE(StepUntil([this] { return closed == 1; }));
    controller->OnBuySuccess(std::string(PurchaserController::RestoreSuccessKey));
    EXPECT_EQ(bought.back(), PurchaserController::RestoreSuccessKey);
    // The restore key must not be taken for a pack with id 0 and create a counter for it.
    EXPECT_FALSE(PlayerPrefsEx::HasKey(PurchaserController::BuyCountKey(0)));
    EXPECT_EQ(FastItems(), 35);
    EXPECT_EQ(closed, 1);
}

// The receipt is the only proof of the purchase until the grant is stored, so a failed commit must
// leave it unfinished and undo the changes held in memory too.
TEST_F(PurchaseFlow, AGrantThatWasNotSavedLeavesTheReceiptForTheNextStart) {
    Start();
    record->failCommits = true;
    BuyFirstPack();
    ASSERT_TRUE(StepUntil([this] { return OkOpen(); }));
    EXPECT_EQ(OkMessage(), Text("DIALOG_PURCHASE_ERROR11"));
    PressOk();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(FastItems(), 0);
    EXPECT_EQ(PurchaserController::GetBuyCount(201), 0);
    // If the id stayed listed, the next start would take the receipt for granted and finish it
    // without giving the items.
    EXPECT_TRUE(Granted().empty());
    EXPECT_EQ(store->UnfinishedReceipts().size(), 1u);
    EXPECT_TRUE(bought.empty());

    // With commits working again, the next initialisation delivers the same receipt and the grant
    // is made once: 10 items and a count of 1.
    record->failCommits = false;
    NextController();
    EXPECT_EQ(FastItems(), 10);
    EXPECT_EQ(PurchaserController::GetBuyCount(201), 1);
    EXPECT_TRUE(store->UnfinishedReceipts().empty());
    EXPECT_EQ(bought, std::vector<std::string>{kItem0});
}

}  // namespace
}  // namespace PurchaseTest
