/*
 * Builds a working shop screen on top of the item tests' economy, so that a test can drive it by
 * taps and read back texts, wallets, logs and pixels. SetUp goes from clock and tables through
 * fonts, store and templates to the dialogs, then waits for the thumbnails; TearDown takes the
 * global parts away again. The helpers step the shared harness h until an animation has ended
 * before they tap or return. Dialog texts are copied into members, because a test reads them after
 * the dialog has closed.
 */
#pragma once
// The shop and the gift box as a scene holds them: the dialogs from their
// scene data, the standard dialogs, the purchase controller and overlay, the
// wallets and small item, product and shop tables, at a fixed clock in
// Asia/Tokyo, drawn offscreen with the packaged fonts and sheets. Helpers tap
// through the dialogs as a player would.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "Client/Framework/Localizations/LocalizeManager.h"
#include "Client/Framework/Servers/GemManager.h"
#include "Client/Framework/UI/Dialog/DialogManager.h"
#include "Client/Game/Controllers/Items/ItemThumbnailController.h"
#include "Client/Game/Dialog/InventoryDialog.h"
#include "Client/Game/Dialog/ShopConfirmDialog.h"
#include "Client/Game/Dialog/ShopDialog.h"
#include "Client/Game/Model/Master/ShopMaster.h"
#include "Client/Scenes/LoadingOverlay.h"
#include "Client/Scenes/PurchaseTemplates.h"
#include "Client/Scenes/Scenes.h"
#include "Client/Scenes/ShopTemplates.h"
#include "Client/Scenes/StandardDialogs.h"
#include "engine/anim/animator.h"
#include "engine/render/camera.h"
#include "engine/render/fonts.h"
#include "engine/testing/fake_purchase_store.h"
#include "engine/ui/font_metrics.h"
#include "tests/items/item_fixture.h"
#include "tests/support/offscreen_shot.h"
#include "tests/support/packaged_texts.h"
#include "tests/support/ui_canvas.h"

namespace ShopTest {

using namespace ItemsTest;
using Client::Framework::Servers::GemManager;
using Client::Framework::UI::Dialog::DialogManager;
using Client::Framework::UI::Dialog::ShopConfirmDialog;
using Client::Game::Dialog::InventoryDialog;
using Client::Game::Dialog::ShopDialog;

// Monday 2024-06-10 00:30 in Asia/Tokyo: still Sunday in UTC.
constexpr double kMondayNight = 1'717'947'000;
// Japan keeps no daylight saving time, so kMondayNight + kDay is Tuesday 00:30 in Tokyo, the next
// shop day.
constexpr double kDay = 86'400;

// Shop rows by what they show; position i of the table names the row
// "ShopItemButton" + i.
inline void InstallShopTables() {
    // Lines that share a productId form one product; here each product has a single line. Product
    // 1 has no name and is shown under its item's name. Item 999 is absent from the item master,
    // which keeps product 4 out of the list.
    Table<Master::ProductMaster>(R"([
        {"id": 1, "productId": 1, "itemId": 20, "count": 100},
        {"id": 2, "productId": 2, "itemId": 201, "count": 5, "name": "縦ライン", "comment": "縦一列を消す"},
        {"id": 3, "productId": 3, "itemId": 10, "count": 1, "name": "ジェム1個", "thumbnail": "pack_gem"},
        {"id": 4, "productId": 4, "itemId": 999, "count": 1, "name": "無い品"},
        {"id": 5, "productId": 5, "itemId": 300, "count": 2, "name": "<b>ハート</b>"}
    ])");
    // Each tab goes by its own currency: row 103 is in the CoinShop with gem 3 but coin 0, so it
    // stays hidden. Add new rows at the end: row 107 stands at position 6 and is tapped as
    // ShopItemButton6, and a row inserted before it would shift that name.
    Table<Master::ShopMaster>(R"([
        {"id": 101, "shopType": "GemShop", "productId": 1, "gem": 5, "count": 200, "dayOfWeek": ""},
        {"id": 102, "shopType": "GemShop", "productId": 2, "gem": 0, "coin": 50, "count": 200, "dayOfWeek": "all"},
        {"id": 103, "shopType": "CoinShop", "productId": 3, "gem": 3, "coin": 0, "count": 200, "dayOfWeek": "all"},
        {"id": 104, "shopType": "GemShop", "productId": 2, "gem": -5, "count": 200, "dayOfWeek": "all"},
        {"id": 105, "shopType": "GemShop", "productId": 3, "gem": 2, "count": 200, "dayOfWeek": "Monday"},
        {"id": 106, "shopType": "GemShop", "productId": 2, "gem": 3, "count": 200, "dayOfWeek": "Tuesday"},
        {"id": 107, "shopType": "CoinShop", "productId": 2, "coin": 30, "count": 3, "dayOfWeek": "all"},
        {"id": 108, "shopType": "CoinShop", "productId": 3, "coin": 20, "count": 200, "dayOfWeek": "All"},
        {"id": 109, "shopType": "GemShop", "productId": 77, "gem": 1, "count": 200, "dayOfWeek": ""},
        {"id": 110, "shopType": "GemShop", "productId": 1, "gem": 1, "count": 200, "dayOfWeek": "Mon"},
        {"id": 111, "shopType": "CoinShop", "productId": 4, "coin": 1, "count": 200, "dayOfWeek": ""},
        {"id": 112, "shopType": "GemShop", "productId": 5, "gem": 8, "count": 1, "dayOfWeek": "all"}
    ])");
}

// Each test starts from 20 gems, 100 coins and a drained commit counter; the balances expected in
// the tests are worked out from these.
class ShopScene : public ItemEconomy {
protected:
    // A failed ASSERT in here returns at once. GoogleTest then skips the test body but still runs
    // TearDown, which can therefore meet a scene that is only partly built.
    void SetUp() override {
        ItemEconomy::SetUp();
        h.SetTimeZone("Asia/Tokyo");
        h.SetUnixTime(kMondayNight);
        InstallShopTables();
        ASSERT_TRUE(texts.Loaded());
        Client::Framework::Localizations::LocalizeManager::Instance()->Initialize();
        Engine::FontMetrics::SetCurrent(Engine::Fonts::Metrics());
        // Held in an optional so that the offscreen target is made here, after the base SetUp, and
        // not when the fixture is constructed.
        shot.emplace();
        store = Engine::Testing::FakePurchaseStore::Install();
        // Four store products, priced from ¥120 in steps of 120: i = 3 gives "pack 3" at ¥480.
        // They are in place before the purchase controller is added.
        for (int i = 0; i < 4; ++i) {
            Engine::StoreProduct p;
            p.id = "com.tolvane.brackmere.item" + std::to_string(i);
            p.title = "pack " + std::to_string(i);
            p.priceText = "¥" + std::to_string(120 * (i + 1));
            p.isoCurrencyCode = "JPY";
            store->products.push_back(p);
        }
        Client::Scenes::RegisterStandardDialogTemplates();
        Client::Scenes::RegisterLoadingTemplates();
        Client::Scenes::RegisterPurchaseTemplates();
        Client::Scenes::RegisterShopTemplates();
        GemManager::Instance()->Set(20, true);
        CoinManager::Instance()->Add(100);
        auto* thumbnails = Client::Game::Controllers::Items::ItemThumbnailController::Instance();
        thumbnails->Initialize();   // also assembles the products
        canvas = Testing::BuildCanvas();
        // The background is white, so a light pixel alone does not prove that a dialog was drawn;
        // pixel checks also need a dark, gray or coloured sample.
        Engine::GameObject::Create("Main Camera")->AddComponent<Engine::Camera>()->backgroundColor = {1, 1, 1, 1};
        shop = Client::Scenes::AddShopDialog(canvas);
        gifts = Client::Scenes::AddInventoryDialog(canvas);
        Client::Scenes::AddPurchaseController(canvas);
        manager = Client::Scenes::AddStandardDialogs(canvas);
        Client::Scenes::AddLoadingOverlay(canvas);
        ASSERT_NE(shop, nullptr);
        ASSERT_NE(gifts, nullptr);
        // Thumbnails become ready over several steps. Without this wait a test could open the shop
        // before the row pictures exist.
        ASSERT_TRUE(h.StepUntil([thumbnails] { return thumbnails->IsReady(); }));
        // Reading the counter also restarts it. This drops the commits made during set-up, so the
        // next call counts the test's own.
        record->CommitsSinceLastCall();
    }
    // The world goes first, while the offscreen target, store and font metrics its objects may use
    // are still there. The two global pointers are then cleared so that nothing carries over into
    // the next test, and the base comes last.
    void TearDown() override {
        Engine::World::Reset();
        shot.reset();
        Engine::PurchaseStore::Use(nullptr);
        Engine::FontMetrics::SetCurrent(nullptr);
        ItemEconomy::TearDown();
    }

    ShopConfirmDialog* Confirm() const { return shop->shopConfirmDialog.Get(); }
    // Open, its open animation played to the end.
    static bool Opened(Client::Framework::Observerss::UI::Dialog::AnimationDialog* dialog) {
        // A dialog is already active while its open animation runs, so being active is not enough:
        // at normalizedTime 0.5 this still returns false. A null dialog also gives false, which
        // makes a wait fail instead of crashing.
        if (!dialog || !dialog->IsActive()) return false;
        const auto info = dialog->GetGameObject()->GetComponent<Engine::Animator>()->GetCurrentStateInfo();
        return info.name == "Open" && info.normalizedTime >= 1;
    }
    bool StandardOpen(Client::Framework::Observerss::UI::Dialog::AnimationDialog* dialog) const {
        return Opened(dialog);
    }
    // Sends a tap to the centre of the part's rect on screen instead of calling its handler. The
    // transform must be a RectTransform. A null one fails the test but returns from this helper
    // only, so the caller's next lines still run.
    void Tap(Engine::Transform* t) {
        ASSERT_NE(t, nullptr);
        h.Tap(dynamic_cast<Engine::RectTransform*>(t)->ScreenRect().center());
    }
    // The path is relative to the dialog's own object, for example "Panel/YesButton".
    Engine::Transform* Part(Engine::Component* dialog, const std::string& path) const {
        return dialog->GetGameObject()->GetTransform()->Find(path);
    }
    Engine::RectTransform* ShopRow(const std::string& name) const {
        return dynamic_cast<Engine::RectTransform*>(shop->scrollRoot->Find(name));
    }
    // Gives null both for a name that is not in the list and for a row without a T.
    template <class T>
    T* RowOf(Engine::RectTransform* root, const std::string& name) const {
        auto* t = root->Find(name);
        return t ? t->GetGameObject()->GetComponent<T>() : nullptr;
    }
    // The names of the list's active rows, top to bottom.
    static std::vector<std::string> RowNames(Engine::RectTransform* root) {
        std::vector<std::string> names;
        for (int i = 0; i < root->ChildCount(); ++i)
            if (root->GetChild(i)->GetGameObject()->ActiveSelf()) names.push_back(root->GetChild(i)->GetGameObject()->Name());
        // Hidden rows may stay in the list as inactive children, so counting children would not
        // tell what the player sees.
        return names;
    }
    void OpenShop() {
        shop->Show([] {});
        ASSERT_TRUE(h.StepUntil([this] { return Opened(shop); }));
    }
    // Waits for the OK dialog, keeps its texts, presses OK and waits for its close.
    void PressOk() {
        ASSERT_TRUE(h.StepUntil([this] { return Opened(manager->okDialog.Get()); }));
        // Read before the tap; the members keep the texts of the latest dialog until the next
        // PressOk.
        okTitle = manager->okDialog->titleText->GetText();
        okMessage = manager->okDialog->messageText->GetText();
        Tap(manager->okDialog->dialog->Find("OkButton"));
        ASSERT_TRUE(h.StepUntil([this] { return !manager->okDialog->IsActive(); }));
        h.Step();
    }
    // Waits for the Yes/No dialog, keeps its message and presses Yes or No.
    void AnswerYesNo(bool yes) {
        ASSERT_TRUE(h.StepUntil([this] { return Opened(manager->yesNoDialog.Get()); }));
        yesNoMessage = manager->yesNoDialog->messageText->GetText();
        Tap(manager->yesNoDialog->dialog->Find(yes ? "YesButton" : "NoButton"));
        ASSERT_TRUE(h.StepUntil([this] { return !manager->yesNoDialog->IsActive(); }));
        h.Step();
    }
    Engine::Color32 At(Engine::Vector2 p) const { return Testing::ScreenPixel(shot->Image(), p); }

    Testing::PackagedTexts texts;
    std::optional<Testing::Offscreen> shot;
    // This and the pointers below are not owned by the fixture. The canvas and dialogs live in the
    // engine's world and must not be used after its reset in TearDown.
    Engine::Testing::FakePurchaseStore* store = nullptr;
    Engine::RectTransform* canvas = nullptr;
    ShopDialog* shop = nullptr;
    InventoryDialog* gifts = nullptr;
    DialogManager* manager = nullptr;
    std::string okTitle, okMessage, yesNoMessage;
};

}  // namespace ShopTest
