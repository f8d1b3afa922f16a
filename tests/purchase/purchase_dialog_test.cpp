// The purchase dialog's rows: which products get one, which template, the
// names that keep each product's position, and a list given again.
#include "Client/Game/Containers/UI/BuyList.h"
#include "tests/purchase/purchase_flow_fixture.h"

namespace PurchaseTest {
namespace {

using Client::Framework::Purchases::ProductData;
using Client::Game::Containers::UI::BuyList;

// Everything follows from i: Product(2, ...) has the key ending in "item2", the price "¥2" and the
// product id 203. It starts neither owned nor limited, so a test changes only what it is about.
ProductData Product(int i, const std::string& prefab) {
    ProductData p("com.tolvane.brackmere.item" + std::to_string(i), false, "JPY", "", 0, "¥" + std::to_string(i), "");
    p.productId = 201 + i;
    p.prefabName = prefab;
    return p;
}

class PurchaseRows : public PurchaseFlow {
protected:
    // Builds the rows of products and waits for the callback.
    void Set(std::vector<ProductData> products) {
        // The callback writes to this local, so the method waits for it before returning. Waiting
        // for exactly 1 means a second call in the same frame would fail.
        int done = 0;
        Dialog()->SetProducts(std::move(products), [&] { ++done; });
        ASSERT_TRUE(StepUntil([&] { return done == 1; }));
    }
    // Names in child order, which is the order of the rows under the scroll root.
    std::vector<std::string> RowNames() const {
        std::vector<std::string> names;
        for (int i = 0; i < Dialog()->scrollRoot->ChildCount(); ++i)
            names.push_back(Dialog()->scrollRoot->GetChild(i)->GetGameObject()->Name());
        return names;
    }
};

TEST_F(PurchaseRows, SkippedProductsKeepTheOthersPositionsInTheRowNames) {
    std::vector<ProductData> products{Product(0, "PurchaseFastItemButton"), Product(1, "PurchaseFastItemButton"),
                                      Product(2, "Other"), Product(3, "PurchaseFastItemButton")};
    // Two reasons to leave a product out: item 1 is already owned, and item 3 has reached its
    // limit with 1 bought of 1. Item 2 stays, though its template name is not a known one.
    products[1].has = true;
    products[3].buyableCount = 1;
    products[3].buyedCount = 1;
    Set(products);
    // The second row is named after position 2 in the list given, not after its place 1 among the
    // rows shown.
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"PurchaseButton0", "PurchaseButton2"}));
    EXPECT_TRUE(Dialog()->isActive);

    auto* first = Row("PurchaseButton0")->GetGameObject()->GetComponent<BuyList>();
    EXPECT_EQ(first->key, kItem0);
    // The title and comment come from the text table by the item's number; only the price is taken
    // from the product itself.
    EXPECT_EQ(first->itemText->GetText(), Text("PURCHASE_TITLE_ITEM0"));
    EXPECT_EQ(first->commentText->GetText(), Text("PURCHASE_COMMENT_ITEM0"));
    EXPECT_EQ(first->prizeText->GetText(), "¥0");
    EXPECT_NE(Row("PurchaseButton0")->Find("Icon"), nullptr);       // the fast-item row
    EXPECT_EQ(Row("PurchaseButton2")->Find("Icon"), nullptr);       // the plain row
    // Stacked from the top, the second below the first.
    EXPECT_GT(Row("PurchaseButton0")->ScreenRect().yMin(), Row("PurchaseButton2")->ScreenRect().yMax());
}

TEST_F(PurchaseRows, ALimitNotYetReachedAndAnUnknownProduct) {
    std::vector<ProductData> products{Product(0, "PurchaseFastItemButton"), Product(1, "PurchaseFastItemButton")};
    // One bought of two leaves room for another, so this product keeps its row.
    products[0].buyableCount = 2;
    products[0].buyedCount = 1;
    // Only the key changes; the product id is still 202. That the row is dropped shows the pack is
    // looked up by key.
    products[1].key = "com.example.unknown";
    Set(products);
    EXPECT_EQ(RowNames(), std::vector<std::string>{"PurchaseButton0"});
    EXPECT_TRUE(log.Contains("no pack for the product com.example.unknown"));
}

TEST_F(PurchaseRows, ASecondListKeepsTheFirstRowsAndAnswersAtOnce) {
    Set({Product(0, "PurchaseFastItemButton"), Product(1, "PurchaseFastItemButton")});
    int done = 0;
    Dialog()->SetProducts({Product(3, "PurchaseFastItemButton")}, [&] { ++done; });
    // No frame has passed since the call, so the callback must have run inside it.
    EXPECT_EQ(done, 1);
    h.Step(3);
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"PurchaseButton0", "PurchaseButton1"}));
    // The list of buttons must stay in step with the rows: a third entry, or item 3 in the second
    // place, would mean the new list was partly taken in.
    ASSERT_EQ(Dialog()->buttonList.size(), 2u);
    EXPECT_EQ(Dialog()->buttonList[1].key, kItem1);
}

TEST_F(PurchaseRows, ARowsTapAnswersOnceWithItsKey) {
    Set({Product(0, "PurchaseFastItemButton"), Product(1, "PurchaseFastItemButton")});
    std::vector<std::string> selected;
    int cancelled = 0;
    Dialog()->Show([&](const std::string& key) { selected.push_back(key); }, [&] { ++cancelled; });
    // The dialog must have finished opening before the tap.
    ASSERT_TRUE(StepUntil([this] { return DialogOpen(); }));
    Tap(Row("PurchaseButton1"));
    // The handlers are called directly, as late taps would call them while the dialog closes.
    // Neither the other row nor the cancel may add a second answer.
    Dialog()->OnClickButtons(kItem0);   // a second tap during the close
    Dialog()->OnClickCancel();
    ASSERT_TRUE(StepUntil([this] { return !Dialog()->IsActive(); }));
    // Two more frames give a late callback the chance to show itself before the counts are read.
    h.Step(2);
    EXPECT_EQ(selected, std::vector<std::string>{kItem1});
    EXPECT_EQ(cancelled, 0);

    // The next Show: a cancel runs this Show's onCancel only.
    Dialog()->Show([&](const std::string& key) { selected.push_back(key); }, [&] { cancelled += 10; });
    ASSERT_TRUE(StepUntil([this] { return DialogOpen(); }));
    Tap(Cancel());
    ASSERT_TRUE(StepUntil([this] { return !Dialog()->IsActive(); }));
    h.Step(2);
    // The first Show would add 1 and this one adds 10, so 11 would mean that the old callback ran
    // as well, and 1 that it ran instead.
    EXPECT_EQ(cancelled, 10);
    EXPECT_EQ(selected.size(), 1u);
}

}  // namespace
}  // namespace PurchaseTest
