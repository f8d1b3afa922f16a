/*
 * Builds a working purchase scene for each test and drives it from outside, as a player would.
 * SetUp puts the prefs, the fake store and the dialog templates in place before it adds the
 * controller and dialogs to a canvas; nothing starts until a test calls Start. A flow then runs
 * from Open through taps on a row, the cancel button or the OK dialog, and ends in the callback
 * that raises `closed`, while granted packs are noted in `bought`. The prefs, the store and the
 * scene are global, so TearDown replaces or resets them.
 */
#pragma once
// A scene with the purchase flow as the scene data builds it (the purchase
// dialog, the controller, the standard dialogs and the loading overlay), the
// packaged texts, a recording memory store and the fake purchase store
// selling the four packs. Helpers tap through the dialogs with harness taps.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Client/Framework/Core/PlayerPrefsEx.h"
#include "Client/Framework/Localizations/LocalizeManager.h"
#include "Client/Framework/Observers/UI/LoadingContainer.h"
#include "Client/Framework/UI/Dialog/DialogManager.h"
#include "Client/Game/Controllers/PurchaserController.h"
#include "Client/Game/Dialog/PurchaseDialog.h"
#include "Client/Scenes/LoadingOverlay.h"
#include "Client/Scenes/PurchaseTemplates.h"
#include "Client/Scenes/Scenes.h"
#include "Client/Scenes/StandardDialogs.h"
#include "engine/core/engine.h"
#include "engine/prefs/prefs.h"
#include "engine/testing/fake_purchase_store.h"
#include "engine/testing/harness.h"
#include "engine/ui/ui.h"
#include "tests/support/packaged_texts.h"
#include "tests/support/pref_store_wrappers.h"
#include "tests/support/ui_canvas.h"

namespace PurchaseTest {

using Client::Framework::Core::PlayerPrefsEx;
using Client::Framework::Localizations::LocalizeManager;
using Client::Framework::Observerss::UI::LoadingContainer;
using Client::Framework::UI::Dialog::DialogManager;
using Client::Game::Controllers::PurchaserController;
using Client::Game::Dialog::PurchaseDialog;
using Engine::Testing::FakePurchaseStore;

inline const std::string kItem0 = "com.tolvane.brackmere.item0";
inline const std::string kItem1 = "com.tolvane.brackmere.item1";

class PurchaseFlow : public ::testing::Test {
protected:
    void SetUp() override {
        h.SetUnixTime(1'718'000'000);
        // The prefs own the store object, while the test keeps `record`, which both share. Through
        // it a test counts commits and makes them fail.
        Engine::Prefs::Use(std::make_unique<Testing::RecordingPrefStore>(record));
        // The texts have to be there before LocalizeManager reads them, since tests compare dialog
        // messages with the localized ones.
        ASSERT_TRUE(texts.Loaded());
        LocalizeManager::Instance()->Initialize();

        store = FakePurchaseStore::Install();
        const char* prices[] = {"¥120", "¥370", "¥610", "¥1,220"};
        // One price for each id from item0 to item3, so the loop bound and the price list have to
        // change together.
        for (int i = 0; i < 4; ++i) {
            Engine::StoreProduct p;
            p.id = "com.tolvane.brackmere.item" + std::to_string(i);
            p.title = "pack " + std::to_string(i);
            p.priceText = prices[i];
            p.isoCurrencyCode = "JPY";
            store->products.push_back(p);
        }
        Client::Scenes::RegisterStandardDialogTemplates();
        Client::Scenes::RegisterPurchaseTemplates();
        Client::Scenes::RegisterLoadingTemplates();
        auto* canvas = Testing::BuildCanvas();
        controller = Client::Scenes::AddPurchaseController(canvas);
        manager = Client::Scenes::AddStandardDialogs(canvas);
        Client::Scenes::AddLoadingOverlay(canvas);
        // Attached before the first step, so packs granted while the scene starts are recorded
        // too.
        controller->onBuySuccess = [this](const std::string& key) { bought.push_back(key); };
    }
    void TearDown() override {
        // The scene goes first, while the fake store and the recording prefs are still installed;
        // after that the globals are replaced so that the next test inherits neither.
        Engine::World::Reset();
        Engine::PurchaseStore::Use(nullptr);
        Engine::Prefs::UseMemory();
    }

    // The scene's first frame: the controller's start initialises the store.
    void Start() {
        // Tests read IsInitialized right after Start, so the two steps have to cover both the
        // controller's start and the store's answer.
        h.Step();
        h.Step();
    }
    // The controller of a later scene (no dialog): its start initialises the
    // store again.
    void NextController() {
        Engine::Destroy(controller->GetGameObject());
        // The step lets the destruction take effect, so that Instance below yields a new
        // controller and not the old one.
        h.Step();
        controller = PurchaserController::Instance();
        // The new controller has no hook yet. It is set before Start because receipts delivered
        // again by the new initialisation are granted during Start.
        controller->onBuySuccess = [this](const std::string& key) { bought.push_back(key); };
        Start();
    }
    bool StepUntil(const std::function<bool()>& done) { return h.StepUntil(done); }
    // Starts a flow whose end is counted in `closed`.
    void Open() {
        controller->ShowItemDialog([this] { ++closed; });
    }
    PurchaseDialog* Dialog() const { return controller->dialog.Get(); }
    // True only once the opening animation has played through (a normalized time of 1 is one full
    // pass), so that rows are tapped where they come to rest.
    bool DialogOpen() const {
        return Dialog()->IsActive() && Dialog()->isActive &&
               Dialog()->GetGameObject()->GetComponent<Engine::Animator>()->GetCurrentStateInfo().normalizedTime >= 1;
    }
    // A row that does not exist gives null, which Tap reports as a failure.
    Engine::RectTransform* Row(const std::string& name) const {
        return dynamic_cast<Engine::RectTransform*>(Dialog()->scrollRoot->Find(name));
    }
    Engine::Transform* Cancel() const { return Dialog()->cachedTransform()->Find("Panel/CancelButton"); }
    // Taps the centre of the element's rectangle on screen, so the input goes through the real hit
    // test. A failed ASSERT leaves only this helper; the calling test runs on.
    void Tap(Engine::Transform* t) {
        ASSERT_NE(t, nullptr);
        h.Tap(dynamic_cast<Engine::RectTransform*>(t)->ScreenRect().center());
    }
    // Opens the dialog and taps the row of item0.
    void BuyFirstPack() {
        Open();
        ASSERT_TRUE(StepUntil([this] { return DialogOpen(); }));
        Tap(Row("PurchaseButton0"));
    }
    bool OkOpen() const { return manager->okDialog->IsActive(); }
    std::string OkMessage() const { return manager->okDialog->messageText->GetText(); }
    // Waits for the OK dialog, presses OK and waits for its close.
    void PressOk() {
        // The state name is checked as well as the time, because another state that has played
        // through would also report 1 or more.
        ASSERT_TRUE(StepUntil([this] {
            auto* animator = manager->okDialog->GetGameObject()->GetComponent<Engine::Animator>();
            return OkOpen() && animator->GetCurrentStateInfo().name == "Open" &&
                   animator->GetCurrentStateInfo().normalizedTime >= 1;
        }));
        Tap(manager->okDialog->dialog->Find("OkButton"));
        ASSERT_TRUE(StepUntil([this] { return !OkOpen(); }));
        // Callers read `closed` straight after PressOk, so one more step is run once the dialog is
        // gone.
        h.Step();
    }
    static std::string Text(const std::string& key) { return LocalizeManager::Instance()->GetText(key); }
    static int Overlay() { return LoadingContainer::Instance()->count; }
    static bool OverlayShown() { return LoadingContainer::Instance()->rootImage->ActiveSelf(); }
    static int FastItems() { return PlayerPrefsEx::GetInt("FastItemCount", 0); }
    static std::vector<std::string> Granted() {
        return PlayerPrefsEx::GetList<std::string>("PurchaserGrantedTransactions");
    }

    Testing::PackagedTexts texts;
    Engine::Testing::Harness h;
    // Members are built before SetUp runs, so the capture also covers what is logged while the
    // scene is put together.
    Engine::LogCapture log;
    std::shared_ptr<Testing::PrefStoreRecord> record = std::make_shared<Testing::PrefStoreRecord>();
    FakePurchaseStore* store = nullptr;
    PurchaserController* controller = nullptr;
    DialogManager* manager = nullptr;
    std::vector<std::string> bought;
    int closed = 0;
};

}  // namespace PurchaseTest
