#pragma once
// The collection dialog of the scene data over a canvas with the standard
// dialogs, the packaged Japanese texts, small skin and background tables that
// show each rule (the packaged sheets for their pictures), a recording memory
// store, and helpers to press its buttons and answer its questions by taps.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Client/Framework/Core/PlayerPrefsEx.h"
#include "Client/Framework/Core/ResourceManager.h"
#include "Client/Framework/Dao/Heap.h"
#include "Client/Framework/Localizations/LocalizeManager.h"
#include "Client/Framework/UI/Dialog/DialogManager.h"
#include "Client/Game/Dialog/CollectionDialog.h"
#include "Client/Scenes/Collection.h"
#include "Client/Scenes/MetaUi.h"
#include "Client/Scenes/Scenes.h"
#include "Client/Scenes/StandardDialogs.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "engine/testing/harness.h"
#include "tests/support/packaged_texts.h"
#include "tests/support/pref_store_wrappers.h"
#include "tests/support/ui_canvas.h"

namespace CollectionTest {

using Client::Framework::Core::PlayerPrefsEx;
using Client::Framework::UI::Dialog::DialogManager;
using Client::Game::Containers::UI::CubicItemButton;
using Client::Game::Dialog::CollectionDialog;
using State = CubicItemButton::State;
namespace Master = Client::Game::Model::Master;

// Skins: 1 free, 2 for 30 (the tutorial's), 3 for 150, 4 for 151, 5 sold
// nowhere (negative), 6 with a sheet name that is a path. Backgrounds: 1
// free, 2 for 50, 3 for 100.
inline constexpr const char* kCubeTable = R"([
    {"id": 1, "spriteSheetName": "CubeStandard", "color": "#FFFFFF", "name": "COLLECT_CUBE_NAME_1", "cost": 0},
    {"id": 2, "spriteSheetName": "CubeMint", "color": "#FFFFFF", "name": "COLLECT_CUBE_NAME_2", "cost": 30},
    {"id": 3, "spriteSheetName": "CubeSakura", "color": "#FF8080", "name": "COLLECT_CUBE_NAME_3", "cost": 150},
    {"id": 4, "spriteSheetName": "CubeSky", "color": "#FFFFFF", "name": "COLLECT_CUBE_NAME_4", "cost": 151},
    {"id": 5, "spriteSheetName": "CubeLemon", "color": "#FFFFFF", "name": "COLLECT_CUBE_NAME_5", "cost": -5},
    {"id": 6, "spriteSheetName": "../Ui", "color": "#FFFFFF", "name": "COLLECT_CUBE_NAME_6", "cost": 40}
])";
inline constexpr const char* kBgTable = R"([
    {"id": 1, "spriteSheetName": "BgMorning", "color": "#FFFFFF", "name": "COLLECT_BG_NAME_1", "cost": 0},
    {"id": 2, "spriteSheetName": "BgSunset", "color": "#FFFFFF", "name": "COLLECT_BG_NAME_2", "cost": 50},
    {"id": 3, "spriteSheetName": "BgNight", "color": "#FFFFFF", "name": "COLLECT_BG_NAME_3", "cost": 100}
])";

template <class T>
void Table(const std::string& json) {
    Client::Framework::Dao::Heap::Instance()->data[std::string(T::kSimpleName)] =
        std::make_unique<T>(nlohmann::json::parse(json));
}

class CollectionFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Prefs::Use(std::make_unique<Testing::RecordingPrefStore>(record));
        texts.emplace();
        ASSERT_TRUE(texts->Loaded());
        Client::Framework::Localizations::LocalizeManager::Instance()->Initialize();
        Table<Master::CubeItemMaster>(kCubeTable);
        Table<Master::BgItemMaster>(kBgTable);
        Client::Scenes::RegisterStandardDialogTemplates();
        Client::Scenes::RegisterCollectionDialogTemplates();
        // What the first start gives: item 1 of each list, in use.
        PlayerPrefsEx::SetInt("BuiedCubeItem1", 1, true);
        PlayerPrefsEx::SetInt("CurrentCubeSheetIndex", 1, true);
        PlayerPrefsEx::SetInt("BuiedBgItem1", 1, true);
        PlayerPrefsEx::SetInt("CurrentBackGroundIndex", 1, true);
        SetPoints(150);

        canvas = Testing::BuildCanvas();
        Client::Framework::Core::ResourceManager::Instance()->LoadSpriteSheets(
            {Client::Scenes::kUiSpriteSheet, Client::Scenes::kMetaUiSpriteSheet});
        Client::Framework::Core::ResourceManager::Instance()->ResourcesLoaded([this] {
            dialog = Client::Scenes::InstantiateTemplate<CollectionDialog>(Client::Scenes::kCollectionDialogTemplate, canvas);
        });
        manager = Client::Scenes::AddStandardDialogs(canvas);
        ASSERT_TRUE(StepUntil([this] { return dialog != nullptr; }));
    }
    void TearDown() override {
        Engine::World::Reset();
        texts.reset();
        Engine::Prefs::UseMemory();
    }

    static void SetPoints(int points) { PlayerPrefsEx::SetInt("CurrentPoint", points, true); }
    static int Points() { return PlayerPrefsEx::GetInt("CurrentPoint", 0); }
    static int Saved(const std::string& key) { return PlayerPrefsEx::GetInt(key, 0); }

    bool StepUntil(const std::function<bool()>& pred, int frames = 120) {
        for (int i = 0; i < frames; ++i) {
            if (pred()) return true;
            h.Step();
        }
        return pred();
    }
    // Shows the dialog and waits until its lists are built and it has opened.
    void Open() {
        dialog->Show(nullptr);
        ASSERT_TRUE(StepUntil([this] { return dialog->IsBuilt(); }));
        h.Step(20);
    }

    CubicItemButton* Cube(int id) const { return dialog->_GetCubeItemButton(id); }
    CubicItemButton* Bg(int id) const { return dialog->_GetBgItemButton(id); }
    static int LitFrames(const std::vector<Engine::Ref<CubicItemButton>>& list) {
        int lit = 0;
        for (const auto& b : list) lit += b && b->IsFrameActive() ? 1 : 0;
        return lit;
    }

    void Tap(Engine::Component* c) { h.Tap(c->GetGameObject()->GetTransformAs<Engine::RectTransform>()->ScreenRect().center()); }
    void TapPart(Client::Framework::UI::Dialog::TextDialog* d, const char* part) {
        Engine::Transform* t = d->dialog->Find(part);
        ASSERT_TRUE(t) << part;
        h.Tap(dynamic_cast<Engine::RectTransform*>(t)->ScreenRect().center());
    }
    // The standard dialog open now ("" when none) and its message.
    std::string OpenMessage() {
        auto* current = dynamic_cast<Client::Framework::UI::Dialog::TextDialog*>(manager->currentDialog.Get());
        return current && current->messageText ? current->messageText->GetText() : "";
    }
    // Waits for the Yes/No question, answers it with a tap, and waits until it has closed.
    void Answer(bool yes) {
        auto* question = manager->yesNoDialog.Get();
        ASSERT_TRUE(StepUntil([&] { return manager->currentDialog == question; }));
        h.Step(15);
        TapPart(question, yes ? "YesButton" : "NoButton");
        ASSERT_TRUE(StepUntil([&] { return manager->currentDialog != question; }));
    }
    // Waits for the OK dialog, closes it with a tap and waits until it has gone.
    void CloseOk() {
        auto* ok = manager->okDialog.Get();
        ASSERT_TRUE(StepUntil([&] { return manager->currentDialog == ok; }));
        h.Step(15);
        TapPart(ok, "OkButton");
        ASSERT_TRUE(StepUntil([&] { return !manager->IsActive(); }));
    }

    Engine::Testing::Harness h;
    std::shared_ptr<Testing::PrefStoreRecord> record = std::make_shared<Testing::PrefStoreRecord>();
    std::optional<Testing::PackagedTexts> texts;
    Engine::RectTransform* canvas = nullptr;
    DialogManager* manager = nullptr;
    CollectionDialog* dialog = nullptr;
};

}  // namespace CollectionTest
