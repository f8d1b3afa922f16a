// The gift box as a player meets it: the pending rows and their labels, one
// gift or all received through the Yes/No and OK dialogs, what cannot be
// received staying pending, and the history tab.
#include <gtest/gtest.h>

#include "Client/Game/Containers/UI/InventoryButtonList.h"
#include "tests/shop/shop_fixture.h"

namespace ShopTest {
namespace {

using Client::Game::Containers::UI::InventoryButtonList;
using Rows = std::vector<std::string>;

// Drives the gift box through taps, frame steps and dialog answers, then checks both the rows on
// screen and the inventory behind them. SetUp fills the singleton ItemInventory with four pending
// gifts before the box opens, and the tests rely on their order: gift 0 is row InventoryButton0. A
// receipt runs from a tap or handler call to AnswerYesNo and then PressOk; after it the rows are
// rebuilt and numbered from 0 again. Pixels are read only after frames have been stepped and a
// shot kept.
class GiftBox : public ShopScene {
protected:
    void SetUp() override {
        ShopScene::SetUp();
        auto* box = ItemInventory::Instance();
        box->Add(201, 5, "ログインボーナス", 7, true);
        box->Add(20, 1, "お詫び", 0, true);
        box->Add(999, 1, "届かない品", 0, true);   // the item master lacks it
        box->Add(10, 3, "<i>記念</i>", 0, true);
        record->CommitsSinceLastCall();
    }
    // Looks the row up anew at every call, since a pointer taken before a receipt may belong to a
    // row the rebuild has replaced.
    InventoryButtonList* Row(const std::string& name) const {
        return RowOf<InventoryButtonList>(gifts->scrollRoot.Get(), name);
    }
    Rows Shown() const { return RowNames(gifts->scrollRoot.Get()); }
    Engine::RectTransform* RowRect(const std::string& name) const {
        return dynamic_cast<Engine::RectTransform*>(gifts->scrollRoot->Find(name));
    }
    void OpenBox() {
        gifts->Show([] {});
        ASSERT_TRUE(h.StepUntil([this] { return Opened(gifts); }));
    }
    static std::size_t Pending() { return ItemInventory::Instance()->GetItemInventryList().size(); }
    bool AllAcceptShown() const { return gifts->allAcceptButton->GetGameObject()->ActiveSelf(); }
};

TEST_F(GiftBox, PendingRowsShowNameCountCommentAndDaysLeft) {
    OpenBox();
    EXPECT_EQ(Shown(), (Rows{"InventoryButton0", "InventoryButton1", "InventoryButton2", "InventoryButton3"}));
    // InventoryButton2 is left out, having no item master entry to give a name; below only its
    // index is checked. A count of 1 is not written: 5 gives "縦ラインx5", 1 plain "コイン".
    struct Case {
        const char* row;
        const char* item;
        const char* comment;
        const char* time;
    } const cases[] = {
        {"InventoryButton0", "縦ラインx5", "ログインボーナス", "あと7日"},
        {"InventoryButton1", "コイン", "お詫び", ""},
        {"InventoryButton3", "ジェムx3", "<i>記念</i>", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        InventoryButtonList* row = Row(c.row);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->itemText->GetText(), c.item);
        EXPECT_EQ(row->commentText->GetText(), c.comment);
        // With rich text off, the italic tags around 記念 are shown as typed instead of slanting the
        // word.
        EXPECT_FALSE(row->commentText->SupportRichText());
        EXPECT_EQ(row->restDayText->GetText(), c.time);
        EXPECT_NE(row->topImage->GetSprite(), nullptr);
    }
    EXPECT_EQ(Row("InventoryButton2")->index, 2);
    EXPECT_TRUE(AllAcceptShown());

    h.Step(2);
    shot->Keep("giftbox.png");
    const Engine::Rect first = RowRect("InventoryButton0")->ScreenRect();
    EXPECT_GT(At({first.center().x, first.yMin() + 20}).r, 235);   // a white plate
    // Greys and white have equal red and blue and so count nothing; of the 92 x 92 = 8464 pixels
    // more than 300 must differ by over 40, which a blank or grey picture could not reach.
    EXPECT_GT(Testing::CountPixels(shot->Image(), {first.xMin() + 16, first.yMin() + 14, 92, 92},
                                   [](Engine::Color32 c) { return std::abs(c.r - c.b) > 40; }),
              300);   // the thumbnail in colour
    // The days-left label is drawn in orange at the row's top right.
    const Engine::Rect label = Row("InventoryButton0")->restDayText->GetGameObject()->GetTransformAs<Engine::RectTransform>()->ScreenRect();
    EXPECT_GT(Testing::CountPixels(shot->Image(), label, [](Engine::Color32 c) { return c.r > 180 && c.b < 100; }), 40);
}

TEST_F(GiftBox, OneGiftReceivedWithYes) {
    OpenBox();
    Tap(RowRect("InventoryButton0"));
    AnswerYesNo(true);
    EXPECT_EQ(yesNoMessage, "縦ラインx5を受取ますか?");
    PressOk();
    EXPECT_EQ(okTitle, "受取完了");
    EXPECT_EQ(okMessage, "縦ラインx5を受け取りました");
    // All 5 units arrive from the one gift, while Pending falls from 4 to 3: it counts gifts, not
    // units.
    EXPECT_EQ(ItemPossession::Instance()->GetItemCount(201), 5);
    EXPECT_EQ(Pending(), 3u);
    EXPECT_EQ(Row("InventoryButton0")->itemText->GetText(), "コイン");   // rebuilt
    EXPECT_EQ(Shown().size(), 3u);

    // No: nothing changes.
    Tap(RowRect("InventoryButton0"));
    AnswerYesNo(false);
    h.Step(5);
    EXPECT_FALSE(manager->okDialog->IsActive());
    EXPECT_EQ(Pending(), 3u);
}

TEST_F(GiftBox, AGiftThatCannotBeReceivedSaysSoAndStays) {
    OpenBox();
    // Gift 999 still gets the Yes/No question; the refusal comes only after Yes, and the list
    // keeps its 4 entries.
    Tap(RowRect("InventoryButton2"));
    AnswerYesNo(true);
    PressOk();
    EXPECT_EQ(okTitle, "受取できません");
    EXPECT_EQ(okMessage, "を受け取れませんでした");   // the item has no name to show
    EXPECT_EQ(Pending(), 4u);
}

TEST_F(GiftBox, ReceiveAllLeavesTheUnreceivableOneAndTheHistoryShowsReceiptTimes) {
    OpenBox();
    Tap(gifts->allAcceptButton->GetGameObject()->GetTransform());
    AnswerYesNo(true);
    EXPECT_EQ(yesNoMessage, "全てのアイテムを受け取ますか？");
    PressOk();
    EXPECT_EQ(okTitle, "受取完了");
    EXPECT_EQ(okMessage, "一部のアイテムを受け取れませんでした");
    // The refused gift stood at position 2 and is now row 0, as the other three have left the
    // list.
    EXPECT_EQ(Shown(), Rows{"InventoryButton0"});
    ASSERT_EQ(Pending(), 1u);
    EXPECT_EQ(ItemInventory::Instance()->GetItemInventryList()[0].itemId, 999);
    EXPECT_EQ(CoinManager::Instance()->Coins(), 101);
    EXPECT_EQ(GemManager::Instance()->Gems(), 23);

    Tap(Part(gifts, "Panel/RecievedTab"));
    EXPECT_EQ(gifts->dispType, InventoryDialog::DispType::Recieved);
    EXPECT_EQ(Shown().size(), 3u);
    EXPECT_FALSE(AllAcceptShown());
    for (const char* name : {"InventoryButton0", "InventoryButton1", "InventoryButton2"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Row(name)->restDayText->GetText(), "2024/06/10 0:30:00");   // received now, local time
        EXPECT_EQ(RowRect(name)->GetGameObject()->GetComponent<Engine::Button>(), nullptr);
    }
    h.Step(2);
    shot->Keep("giftbox_history.png");
    // Each receipt time, in orange, stands inside its row, off the areas of
    // the name and the comment.
    const auto orange = [](Engine::Color32 c) { return c.r > 180 && c.b < 100; };
    const auto area = [](Engine::Text* t) {
        return t->GetGameObject()->GetTransformAs<Engine::RectTransform>()->ScreenRect();
    };
    for (const char* name : {"InventoryButton0", "InventoryButton1", "InventoryButton2"}) {
        SCOPED_TRACE(name);
        // The two zero counts and the row's count above 100 work together: the orange is in the
        // row, yet outside both text areas.
        EXPECT_EQ(Testing::CountPixels(shot->Image(), area(Row(name)->itemText.Get()), orange), 0);
        EXPECT_EQ(Testing::CountPixels(shot->Image(), area(Row(name)->commentText.Get()), orange), 0);
        EXPECT_GT(Testing::CountPixels(shot->Image(), RowRect(name)->ScreenRect(), orange), 100);
    }
    // A history row takes no tap.
    Tap(RowRect("InventoryButton0"));
    h.Step(5);
    EXPECT_FALSE(manager->yesNoDialog->IsActive());

    // Back on the pending tab, the one left has the button again.
    Tap(Part(gifts, "Panel/NonRecieveTab"));
    EXPECT_TRUE(AllAcceptShown());
}

TEST_F(GiftBox, AllReceivedEmptiesTheTabAndHidesTheButton) {
    // Index 2 is the gift the item master lacks. It has to go before the box opens, so that the
    // rows are built from the three receivable gifts.
    ItemInventory::Instance()->itemInventoryList.erase(ItemInventory::Instance()->itemInventoryList.begin() + 2);
    OpenBox();
    gifts->OnClickAllRecieve();
    AnswerYesNo(true);
    PressOk();
    EXPECT_EQ(okMessage, "全てのアイテムを受け取りました");
    EXPECT_TRUE(Shown().empty());
    EXPECT_FALSE(AllAcceptShown());
}

TEST_F(GiftBox, TapsWhileAQuestionIsOpenOrForAGoneRowDoNothing) {
    OpenBox();
    Engine::LogCapture log;
    // Four gifts make positions 0 to 3 valid, so 9 is logged and opens no question, leaving gift 0
    // free to ask next.
    gifts->OnClickButtons(9, "x");   // no such pending gift
    EXPECT_TRUE(log.Contains("there is no pending gift 9"));
    // No frame is stepped between these calls. The OK message names gift 0 and Pending drops only
    // from 4 to 3, so neither the second gift nor the receive-all ran.
    gifts->OnClickButtons(0, "縦ラインx5");
    gifts->OnClickButtons(1, "コイン");   // the same frame: the first question stands
    gifts->OnClickAllRecieve();
    AnswerYesNo(true);
    PressOk();
    EXPECT_EQ(okMessage, "縦ラインx5を受け取りました");
    // Ten frames would bring up a question that had been queued rather than dropped.
    h.Step(10);
    EXPECT_FALSE(manager->yesNoDialog->IsActive());
    EXPECT_EQ(Pending(), 3u);
}

}  // namespace
}  // namespace ShopTest
