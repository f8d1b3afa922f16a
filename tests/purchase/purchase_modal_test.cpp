// The desktop store's confirmation as the player sees it: drawn offscreen
// with the real font above the game, answered by taps.
#include <gtest/gtest.h>

#include "engine/platform/purchase_store.h"
#include "tests/platform/overlay_fixture.h"

namespace {

using Engine::PurchaseStore;

const std::string kItem0 = "com.tolvane.brackmere.item0";

// Runs the real desktop store with its real modal. Answers come only from taps on the drawn parts,
// and outcomes are read from what the store tells its listener.
class PurchaseModal : public PlatformTest::OverlayFixture {
protected:
    void SetUp() override {
        OverlayFixture::SetUp();
        ASSERT_TRUE(Engine::Fonts::Available());
        PurchaseStore::Use(Engine::MakeDesktopPurchaseStore(Engine::MakePurchaseModal()));
        // The listener's members are positional: initialized, initialization failed, purchased,
        // purchase failed, restored. These tests need only the third and fourth, so the others
        // stay null.
        Store().SetListener({
            nullptr,
            nullptr,
            [this](const Engine::PurchaseReceipt& r) { heard.push_back("purchased:" + r.productId); },
            [this](const std::string& id, const std::string& reason) { heard.push_back("failed:" + id + ":" + reason); },
            nullptr,
        });
        Store().Initialize({kItem0}, {});
        h.Step();
        ASSERT_TRUE(Store().IsInitialized());
    }
    void TearDown() override {
        // The store goes first, while the scene that its modal is drawn in still exists.
        PurchaseStore::Use(nullptr);
        OverlayFixture::TearDown();
    }
    static Engine::PurchaseStoreService& Store() { return PurchaseStore::Get(); }
    // Null while the modal is closed, which the tests use to see that it has gone.
    static Engine::GameObject* ModalPart(const std::string& name) { return Part("DesktopPurchase", name); }
    // Opens the modal for the first pack.
    void Ask() {
        ASSERT_TRUE(Store().Purchase(kItem0));
        // The panel is looked up only after a frame has run with the question open.
        h.Step();
        ASSERT_NE(ModalPart("Panel"), nullptr);
    }
    // Finds the part anew on each call, since the parts come and go with the modal. Tests that
    // read the outcome of an answer run one more step after this one.
    void TapPart(const std::string& name) {
        Engine::GameObject* part = ModalPart(name);
        ASSERT_NE(part, nullptr) << name;
        h.Tap(Centre(part));
        h.Step();
    }
    std::string ReasonShown() {
        Engine::GameObject* reason = ModalPart("Reason");
        // A missing part gives a text that no reason equals, so the comparison fails with a
        // readable value and nothing is read through null.
        return reason ? reason->GetComponentInChildren<Engine::Text>()->GetText() : "<none>";
    }

    std::vector<std::string> heard;
};

TEST_F(PurchaseModal, ShowsTheProductAndTheTestStoreNoticeAboveTheGame) {
    Ask();
    Save("purchase_modal.png");
    // The point (10, 10) lies outside the panel, which begins at x 32 and y 316, so the cover
    // alone decides its colour.
    EXPECT_LT(At(10, 10).r, 80);                                   // the cover darkens the game
    const Engine::Rect panel = ScreenRect(ModalPart("Panel"));
    EXPECT_EQ(panel, (Engine::Rect{32, 316, 576, 504}));
    EXPECT_GT(At(panel.xMin() + 6, panel.center().y).r, 240);      // a light panel
    EXPECT_GT(InkIn(ScreenRect(ModalPart("Title")), 120), 150);    // "アイテムパック S"
    EXPECT_GT(InkIn(ScreenRect(ModalPart("Price")), 120), 100);    // "¥120"
    const auto notice = ScreenRect(ModalPart("Notice"));
    // Counts the pixels whose red is more than 60 above their green. White, grey and black have
    // equal channels and add nothing.
    int red = 0;
    for (float y = notice.yMin(); y < notice.yMax(); ++y)
        for (float x = notice.xMin(); x < notice.xMax(); ++x) red += At(x, y).r > At(x, y).g + 60 ? 1 : 0;
    EXPECT_GT(red, 100);                                           // the notice line in red
    const Engine::Color32 buy = At(Centre(ModalPart("Buy")).x - 50, Centre(ModalPart("Buy")).y);
    EXPECT_GT(buy.g, buy.r + 40);                                  // a green 購入
    EXPECT_EQ(ModalPart("Title")->GetComponent<Engine::Text>()->GetText(), "アイテムパック S");
    // With rich text on, a product title containing markup would be interpreted instead of shown.
    EXPECT_FALSE(ModalPart("Title")->GetComponent<Engine::Text>()->SupportRichText());   // texts drawn as they stand
    EXPECT_EQ(ModalPart("Notice")->GetComponent<Engine::Text>()->GetText(), "テスト用ストア：実際の請求はありません");
}

// Taps outside the buttons neither answer the question nor reach the game, and a second purchase
// is turned down while the first question stays open.
TEST_F(PurchaseModal, TapsAnswerItAndTheGameBelowTakesNone) {
    Ask();
    h.Tap({10, 10});            // on the cover
    // The panel's centre: 32 + 576 / 2 = 320 and 316 + 504 / 2 = 568.
    h.Tap({320, 568});          // on the panel
    Store().Purchase(kItem0);   // a second purchase while it asks
    h.Step();
    EXPECT_EQ(gameTaps, 0);
    EXPECT_EQ(heard, std::vector<std::string>{"failed:" + kItem0 + ":ExistingPurchasePending"});

    TapPart("Cancel");
    h.Step();
    EXPECT_EQ(ModalPart("Panel"), nullptr);
    EXPECT_EQ(heard.back(), "failed:" + kItem0 + ":UserCancelled");
    h.Tap({10, 10});
    // Exactly 1: the same tap at (10, 10) was swallowed while the cover was up.
    EXPECT_EQ(gameTaps, 1);     // the game is reachable again

    Ask();
    TapPart("Buy");
    h.Step();
    EXPECT_EQ(heard.back(), "purchased:" + kItem0);
    // Nobody calls Finish here, so the bought receipt stays on the store's unfinished list.
    EXPECT_EQ(Store().UnfinishedReceipts().size(), 1u);
    EXPECT_EQ(ModalPart("Panel"), nullptr);
}

TEST_F(PurchaseModal, ThePickerFailsThePurchaseWithTheReasonShown) {
    Ask();
    EXPECT_EQ(ReasonShown(), "PurchasingUnavailable");
    // The picker is a ring. From the first reason, Previous goes to "Unknown" at the end; of the
    // three Next taps below, the first returns to the start and the other two move on to
    // "AppNotKnown".
    TapPart("Previous");        // wraps round to the last
    EXPECT_EQ(ReasonShown(), "Unknown");
    TapPart("Next");
    TapPart("Next");
    TapPart("Next");
    EXPECT_EQ(ReasonShown(), "AppNotKnown");
    Save("purchase_modal_picker.png");
    TapPart("Fail");
    h.Step();
    EXPECT_EQ(heard, std::vector<std::string>{"failed:" + kItem0 + ":AppNotKnown"});
    // A failure picked by the player writes no receipt.
    EXPECT_TRUE(Store().UnfinishedReceipts().empty());
}

TEST_F(PurchaseModal, ItStaysOverASceneLoad) {
    // An empty scene is enough: loading it replaces the game's scene, and the open question must
    // not go with it.
    Engine::SceneRegistry::Register("Other", [](Engine::Scene&) {});
    Ask();
    ASSERT_TRUE(h.LoadScene("Other"));
    h.Step();
    EXPECT_NE(ModalPart("Panel"), nullptr);
}

}  // namespace
