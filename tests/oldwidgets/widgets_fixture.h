/*
 * Prepares a complete small world for each widget test and takes it down again. SetUp swaps in the
 * test storage, loads the texts, registers the templates, builds the canvas and steps frames until
 * the sprite sheets have arrived. A test then creates its widget with Make, moves time through the
 * harness or StepUntil, and reads or answers dialogs through the manager. A derived fixture must
 * run this SetUp first, because Make needs the registered templates and the canvas.
 */
#pragma once
// The earlier games' widgets from their scene data over a canvas with the
// standard dialogs, the packaged Japanese texts, a recording memory store
// and a temporary data folder.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Client/Framework/Core/PlayerPrefsEx.h"
#include "Client/Framework/Core/ResourceManager.h"
#include "Client/Framework/Localizations/LocalizeManager.h"
#include "Client/Framework/UI/Dialog/DialogManager.h"
#include "Client/Framework/UI/Dialog/TextDialog.h"
#include "Client/Scenes/MetaUi.h"
#include "Client/Scenes/OldWidgets.h"
#include "Client/Scenes/Scenes.h"
#include "Client/Scenes/StandardDialogs.h"
#include "engine/core/application.h"
#include "engine/prefs/prefs.h"
#include "engine/testing/harness.h"
#include "tests/support/packaged_texts.h"
#include "tests/support/pref_store_wrappers.h"
#include "tests/support/temp_dir.h"
#include "tests/support/ui_canvas.h"

namespace OldWidgetsTest {

using Client::Framework::Core::PlayerPrefsEx;

class WidgetsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The data path and the preference store are process-wide, so both are replaced before the
        // client code below runs.
        Engine::Application::SetPersistentDataPath(data.Path());
        Engine::Prefs::Use(std::make_unique<Testing::RecordingPrefStore>(record));
        texts.emplace();
        ASSERT_TRUE(texts->Loaded());
        Client::Framework::Localizations::LocalizeManager::Instance()->Initialize();
        Client::Scenes::RegisterStandardDialogTemplates();
        Client::Scenes::RegisterOldWidgetTemplates();
        canvas = Testing::BuildCanvas();
        Client::Framework::Core::ResourceManager::Instance()->LoadSpriteSheets(
            {Client::Scenes::kUiSpriteSheet, Client::Scenes::kMetaUiSpriteSheet});
        bool loaded = false;
        Client::Framework::Core::ResourceManager::Instance()->ResourcesLoaded([&] { loaded = true; });
        manager = Client::Scenes::AddStandardDialogs(canvas);
        // Loading completes over frames. The loop stops once the callback has run, and the limit
        // of 60 turns a stall into a failed assertion instead of an endless wait.
        for (int i = 0; i < 60 && !loaded; ++i) h.Step();
        ASSERT_TRUE(loaded);
    }
    void TearDown() override {
        // The world goes first, while the texts and the store its objects may use still exist. The
        // data path is cleared before the folder member is destroyed.
        Engine::World::Reset();
        texts.reset();
        Engine::Prefs::UseMemory();
        Engine::Application::SetPersistentDataPath({});
    }

    template <class T>
    T* Make(const char* path) {
        return Client::Scenes::InstantiateTemplate<T>(path, canvas);
    }
    // The condition is tested before each step and once more after the last, so one that already
    // holds costs no frame.
    bool StepUntil(const std::function<bool()>& pred, int frames = 120) {
        for (int i = 0; i < frames; ++i) {
            if (pred()) return true;
            h.Step();
        }
        return pred();
    }
    static Engine::Vector2 Centre(Engine::Transform* t) {
        return dynamic_cast<Engine::RectTransform*>(t)->ScreenRect().center();
    }
    // The standard dialog open now and its message ("" when none).
    std::string OpenMessage() {
        // The cast gives null both for no dialog and for one of another type, so both read as "".
        auto* open = dynamic_cast<Client::Framework::UI::Dialog::TextDialog*>(manager->currentDialog.Get());
        return open && open->messageText ? open->messageText->GetText() : "";
    }
    // Answers the open standard dialog by a tap on its part, and waits until it has gone.
    void Answer(const char* part) {
        auto* open = dynamic_cast<Client::Framework::UI::Dialog::TextDialog*>(manager->currentDialog.Get());
        ASSERT_TRUE(open);
        h.Step(15);
        h.Tap(Centre(open->dialog->Find(part)));
        // Compares with the answered dialog instead of with null, so a follow-up dialog that opens
        // at once also ends the wait.
        ASSERT_TRUE(StepUntil([&] { return manager->currentDialog != open; }));
    }

    Engine::Testing::Harness h;
    Testing::TempDir data;
    // Shared with the store that SetUp hands over to Prefs, so a test can still read what was
    // recorded.
    std::shared_ptr<Testing::PrefStoreRecord> record = std::make_shared<Testing::PrefStoreRecord>();
    std::optional<Testing::PackagedTexts> texts;
    Engine::RectTransform* canvas = nullptr;
    Client::Framework::UI::Dialog::DialogManager* manager = nullptr;
};

}  // namespace OldWidgetsTest
