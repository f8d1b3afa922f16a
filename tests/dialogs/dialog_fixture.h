#pragma once
// A root canvas with an event system and the standard dialogs of the scene
// data (AddStandardDialogs), the sound "click" on the null backend, and
// helpers to press the dialogs' buttons with harness taps.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "Client/Framework/UI/Dialog/DialogManager.h"
#include "Client/Scenes/Scenes.h"
#include "Client/Scenes/StandardDialogs.h"
#include "Client/Scenes/UiBuild.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/prefs/prefs.h"
#include "engine/testing/harness.h"
#include "engine/ui/ui.h"
#include "tests/support/click_sound.h"
#include "tests/support/ui_canvas.h"

namespace DialogsTest {

using Client::Framework::UI::Dialog::DialogManager;
using Client::Framework::UI::Dialog::InputTextDialog;
using Client::Framework::UI::Dialog::TextDialog;
using Client::Framework::UI::Dialog::YesNoDialog;

using ::Testing::BuildCanvas;

class DialogFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Prefs::UseMemory();
        Client::Scenes::RegisterStandardDialogTemplates();
        canvas = BuildCanvas();
        manager = Client::Scenes::AddStandardDialogs(canvas);
        click = std::make_unique<Testing::ClickSound>(h);
    }
    void TearDown() override { Engine::World::Reset(); }

    TextDialog* ok() const { return manager->okDialog.Get(); }
    YesNoDialog* yesNo() const { return manager->yesNoDialog.Get(); }
    InputTextDialog* input() const { return manager->inputDialog.Get(); }

    // A button of a dialog's panel, by name.
    static Engine::RectTransform* Part(TextDialog* dialog, const char* name) {
        Engine::Transform* t = dialog->dialog->Find(name);
        EXPECT_TRUE(t) << name;
        return dynamic_cast<Engine::RectTransform*>(t);
    }
    // A tap (two frames) on the middle of a part of the dialog.
    void Press(TextDialog* dialog, const char* name) { h.Tap(Part(dialog, name)->ScreenRect().center()); }

    // The dialog is open and its open animation has ended.
    static bool Opened(TextDialog* dialog) {
        auto* animator = dialog->GetGameObject()->GetComponent<Engine::Animator>();
        const auto state = animator->GetCurrentStateInfo();
        return dialog->IsActive() && state.name == "Open" && state.normalizedTime >= 1;
    }
    // Steps until pred holds (at most `frames` frames); false if it never did.
    bool StepUntil(const std::function<bool()>& pred, int frames = 120) {
        for (int i = 0; i < frames; ++i) {
            if (pred()) return true;
            h.Step();
        }
        return pred();
    }
    bool WaitOpened(TextDialog* dialog) { return StepUntil([dialog] { return Opened(dialog); }); }

    Engine::Testing::Harness h;
    Engine::LogCapture log;
    Engine::RectTransform* canvas = nullptr;
    DialogManager* manager = nullptr;
    std::unique_ptr<Testing::ClickSound> click;
};

}  // namespace DialogsTest
