// The collection, the settings menus and the earlier games' widgets of the
// debug scene MetaGameDemo, played by taps: a background bought with the
// demo's points stays bought when the collection opens again, the menu
// dialog's BGM button, the scene menu over the stand-in game, the stage
// progress bar moving only while movable, the video button counting down.
#ifdef KANAGRID_DEBUG

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "Client/Framework/Core/PlayerPrefsEx.h"
#include "Client/Framework/Scenes/Boot.h"
#include "Client/Framework/Sounds/SoundManager.h"
#include "Client/Framework/UI/Dialog/DialogManager.h"
#include "Client/Framework/UI/Dialog/TextDialog.h"
#include "Client/Game/Containers/Dialog/MenuDialog.h"
#include "Client/Game/Containers/MenuContainer.h"
#include "Client/Game/Containers/UI/FailedContainer.h"
#include "Client/Game/Containers/UI/MovieButton.h"
#include "Client/Game/Containers/UI/StageSelectMenuContainer.h"
#include "Client/Game/Dialog/CollectionDialog.h"
#include "Client/Game/UI/RecordFrame.h"
#include "Client/Game/UI/StageProgressGauge.h"
#include "Client/Game/Model/Master/GameMasters.h"
#include "Client/Game/Scene/SceneBase.h"
#include "Client/Scenes/MetaDemoScreens.h"
#include "Client/Scenes/MetaGameDemo.h"
#include "Client/Scenes/Scenes.h"
#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/prefs/prefs.h"
#include "engine/render/fonts.h"
#include "engine/testing/harness.h"
#include "engine/ui/font_metrics.h"
#include "engine/ui/ui.h"
#include "tests/support/offscreen_shot.h"
#include "tests/support/packaged_texts.h"
#include "tests/support/temp_dir.h"
#include "tests/meta_game_demo/demo_fixture.h"

namespace {

using Client::Framework::Core::PlayerPrefsEx;
using Client::Scenes::MetaDemoScreens;
using Client::Scenes::MetaGameDemo;

// Gives each test a running demo with its MetaDemoScreens component already looked up, and helpers
// that find a part by its parent's and its own name and tap it on the screen. The tests read
// results from the widgets and from the saved values, so a tap has to travel the same way as a
// player's before anything changes.
class MetaDemoScreensScene : public Testing::MetaGameDemoFixture {
protected:
    void SetUp() override {
        MetaGameDemoFixture::SetUp();
        // A failed ASSERT in the base SetUp returns only from that function, so without this check
        // the next line would use a demo that may not have been set.
        if (HasFatalFailure()) return;
        screens = demo->GetGameObject()->GetComponent<MetaDemoScreens>();
        ASSERT_NE(screens, nullptr);
        Start();
    }
    // Works in screen coordinates, which is what the harness taps take. The object must have a
    // RectTransform, as UI parts do.
    static Engine::Vector2 Centre(const Engine::Component* c) {
        return c->GetGameObject()->GetTransformAs<Engine::RectTransform>()->ScreenRect().center();
    }
    // For parts reached through Find, which hands back a plain Transform. The cast gives null for
    // a transform that is not a RectTransform, so pass UI parts only.
    static Engine::Vector2 Centre(Engine::Transform* t) { return dynamic_cast<Engine::RectTransform*>(t)->ScreenRect().center(); }
    void TapEntry(const char* name) { TapPart(Part("Entries", name)); }
    void OpenGameScreen() {
        TapEntry("GameEntry");
        ASSERT_TRUE(screens->gamePanel()->ActiveSelf());
    }
    void TapGameButton(const char* name) { TapPart(Part("GamePanel", name)); }
    Client::Framework::UI::Dialog::DialogManager* Dialogs() const {
        return Engine::FindObjectOfType<Client::Framework::UI::Dialog::DialogManager>();
    }
    // Waits for a standard dialog, taps its part and waits until it has gone.
    void Answer(const char* part) {
        Client::Framework::UI::Dialog::TextDialog* open = nullptr;
        ASSERT_TRUE(h.StepUntil([&] {
            // The cast gives null both when no dialog is open and when the current one is of
            // another type, so the wait goes on in either case until a TextDialog is there.
            open = dynamic_cast<Client::Framework::UI::Dialog::TextDialog*>(Dialogs()->currentDialog.Get());
            return open != nullptr;
        }));
        // The part's rectangle is read after these frames, not in the frame in which the dialog
        // first became current.
        h.Step(15);
        h.Tap(Centre(open->dialog->Find(part)));
        // Compares with the answered dialog instead of waiting for null, so a follow-up dialog
        // that takes its place ends the wait too. The purchase needs this: the YesButton dialog is
        // followed by one with an OkButton.
        ASSERT_TRUE(h.StepUntil([&] { return Dialogs()->currentDialog != open; }));
    }

    MetaDemoScreens* screens = nullptr;
};

TEST_F(MetaDemoScreensScene, ABackgroundBoughtByTapsStaysBoughtWhenTheCollectionOpensAgain) {
    h.Step();
    shot->Keep("meta_demo_screens.png");
    TapEntry("PointsEntry");
    // The starting balance for the sums below: 100 points here, 50 after the purchase, so item 2
    // costs 50.
    EXPECT_EQ(PlayerPrefsEx::GetInt("CurrentPoint", 0), 100);
    TapEntry("CollectionEntry");
    auto* collection = screens->collection();
    // The item buttons are used below, so the collection must have finished building before the
    // first tap on it.
    ASSERT_TRUE(h.StepUntil([&] { return collection->IsBuilt(); }));
    h.Step(20);
    shot->Keep("meta_demo_collection.png");
    h.Tap(Centre(collection->bgButton.Get()));
    h.Step(2);
    EXPECT_TRUE(collection->scrollBgView->ActiveSelf());
    EXPECT_FALSE(collection->scrollCubeView->ActiveSelf());
    // The index 2 comes back in the saved values below, as the ending of the item's key and as the
    // current background.
    h.Tap(Centre(collection->_GetBgItemButton(2)));
    Answer("YesButton");
    Answer("OkButton");
    EXPECT_EQ(PlayerPrefsEx::GetInt("BuiedBgItem2", 0), 1);
    // Buying also selects: the new background becomes the current one with no further tap on it.
    EXPECT_EQ(PlayerPrefsEx::GetInt("CurrentBackGroundIndex", 0), 2);
    // The saved balance drops at once, while the label takes some frames to follow. That is why
    // the save is checked before the wait and the label after it.
    EXPECT_EQ(PlayerPrefsEx::GetInt("CurrentPoint", 0), 50);
    h.Step(60);   // the counter runs down
    EXPECT_EQ(collection->totalPointText->GetText(), "50");
    h.Tap(Centre(collection->GetTransform()->Find("Panel")->Find("CloseButton")));
    ASSERT_TRUE(h.StepUntil([&] { return !collection->GetGameObject()->ActiveSelf(); }));

    // The collection pointer from the first opening stays in use, because closing only made its
    // object inactive. Bought state, frame and total must all be right on this second showing.
    TapEntry("CollectionEntry");
    h.Step(20);
    EXPECT_TRUE(collection->GetGameObject()->ActiveSelf());
    EXPECT_EQ(collection->_GetBgItemButton(2)->state(), Client::Game::Containers::UI::CubicItemButton::State::Buied);
    EXPECT_TRUE(collection->_GetBgItemButton(2)->IsFrameActive());
    // One frame marks the current background, so item 1 must be without it while item 2 has it.
    EXPECT_FALSE(collection->_GetBgItemButton(1)->IsFrameActive());
    EXPECT_EQ(collection->totalPointText->GetText(), "50");
}

TEST_F(MetaDemoScreensScene, TheMenuDialogsBgmButtonStepsThreeTimesByTaps) {
    auto& volume = Client::Framework::Sounds::SoundManager::Instance()->volume;
    // A known start for the volume, which belongs to the shared SoundManager. Three steps of 0.25
    // from here end exactly at 1.0, so the test does not depend on what a tap does at full volume.
    volume.SetBGM(0.25f);
    TapEntry("MenuDialogEntry");
    h.Step(20);
    auto* dialog = screens->menuDialog();
    ASSERT_TRUE(dialog->IsActive());
    shot->Keep("meta_demo_menu_dialog.png");
    Engine::Transform* bgm = dialog->scrollRoot->Find("MenuButton0");
    ASSERT_TRUE(bgm);
    for (int i = 0; i < 3; ++i) h.Tap(Centre(bgm));
    EXPECT_FLOAT_EQ(volume.BGM(), 1.0f);   // 0.5, 0.75, 1.0
    // The label must follow the last tap without a frame in between: 1.0 reads as 100%.
    EXPECT_EQ(bgm->Find("Text")->GetGameObject()->GetComponent<Engine::Text>()->GetText(), "BGM 100%");
}

TEST_F(MetaDemoScreensScene, SettingsPanelsOpenOverTheStandInGame) {
    TapEntry("SettingsEntry");
    h.Step(2);
    EXPECT_TRUE(screens->settings()->IsActive());
    shot->Keep("meta_demo_settings.png");
    // The panel is closed by a direct call, so this test covers how it opens by tap but not its
    // own close button.
    screens->settings()->OnCancel();
    h.Step(2);
    OpenGameScreen();
    auto* menu = screens->sceneMenu();
    h.Tap(Centre(menu->GetTransform()->Find("MenuButton")));
    EXPECT_TRUE(menu->IsActive());
    // The menu hides the game's canvas while it is open, and the canvas has to be back as soon as
    // the menu's choice 1 is handled below, with no frame stepped.
    EXPECT_FALSE(menu->gameCanvas->ActiveSelf());
    h.Step(2);
    shot->Keep("meta_demo_scene_menu.png");
    menu->OnClick(1);
    EXPECT_TRUE(menu->gameCanvas->ActiveSelf());
    TapGameButton("CloseButton");
    EXPECT_FALSE(screens->gamePanel()->ActiveSelf());
    // ActiveInHierarchy also looks at the parents, so this fails if the entry itself is active but
    // the list around it is still hidden.
    EXPECT_TRUE(Part("Entries", "CollectionEntry")->GetGameObject()->ActiveInHierarchy());
}

TEST_F(MetaDemoScreensScene, TheStageProgressBarMovesOnlyWhileMovableAndStartsTheNextStageFromFull) {
    OpenGameScreen();
    auto* bar = screens->progressBar();
    ASSERT_NE(bar, nullptr);
    h.StepSeconds(1);   // the labels faded in
    EXPECT_EQ(bar->startText->GetText(), "1");
    EXPECT_EQ(bar->GoalText->GetText(), "2");
    EXPECT_FLOAT_EQ(bar->startText->GetColor().a, 1);
    TapGameButton("ProgressButton");
    TapGameButton("ProgressButton");
    // Each press adds a quarter: two presses give 0.5, the press while fixed adds nothing, and two
    // more reach 1.
    EXPECT_FLOAT_EQ(bar->gauge->FillAmount(), 0.5f);
    TapGameButton("MovableButton");   // fixed
    TapGameButton("ProgressButton");
    EXPECT_FLOAT_EQ(bar->gauge->FillAmount(), 0.5f);
    EXPECT_EQ(demo->StatusText()->GetText(), "ゲージは止まっています");
    TapGameButton("MovableButton");
    TapGameButton("ProgressButton");
    TapGameButton("ProgressButton");
    // Reaching full does not start the next stage by itself. The bar stays at 1 until one more
    // press.
    EXPECT_FLOAT_EQ(bar->gauge->FillAmount(), 1);
    h.Step(2);
    shot->Keep("meta_demo_game_screen.png");
    TapGameButton("ProgressButton");   // from full: the next stage, the bar tweened back
    // One second is enough for both the bar's way back to 0 and the new labels' fade to full
    // opacity, which the checks below read as end values.
    h.StepSeconds(1);
    EXPECT_FLOAT_EQ(bar->gauge->FillAmount(), 0);
    EXPECT_EQ(bar->startText->GetText(), "2");
    EXPECT_EQ(bar->GoalText->GetText(), "3");
    EXPECT_FLOAT_EQ(bar->startText->GetColor().a, 1);
}

TEST_F(MetaDemoScreensScene, TheContinuePanelAndTheClipPickerOpenOverTheGameScreen) {
    OpenGameScreen();
    TapGameButton("ContinueButton");
    EXPECT_TRUE(screens->continuePanel()->GetGameObject()->ActiveSelf());
    h.StepSeconds(2.5f);   // the give-up button shows after 2 s
    TapPart(Part("FailedContainer", "NoThanksButton"));
    // The panel may take some frames to close after the tap, so the test waits for it before
    // reading the status text and tapping the button under it.
    ASSERT_TRUE(h.StepUntil([&] { return !screens->continuePanel()->GetGameObject()->ActiveSelf(); }));
    EXPECT_EQ(demo->StatusText()->GetText(), "あきらめました");
    TapGameButton("ClipsButton");
    h.Step(2);
    EXPECT_TRUE(screens->clipPicker()->rootObject->ActiveSelf());
    EXPECT_FALSE(Part("RecordFrame", "Clip0")->GetGameObject()->ActiveSelf());   // the desktop has no clips
}

TEST_F(MetaDemoScreensScene, TheVideoButtonCountsDownFromSeventyFiveSeconds) {
    auto* movie = screens->movieButton();
    const std::string before = movie->restTimeText->GetText();
    EXPECT_TRUE(before == "01:15" || before == "01:14") << before;   // the start took a moment
    // The button cannot be pressed while time is left on the counter.
    EXPECT_FALSE(movie->button->Interactable());
    h.StepSeconds(2);
    EXPECT_NE(movie->restTimeText->GetText(), before);
    // Minutes and seconds have two digits each, so comparing the strings orders the times: "01:13"
    // is less than "01:15".
    EXPECT_LT(screens->movieButton()->restTimeText->GetText(), before);
}

}  // namespace

#endif  // KANAGRID_DEBUG
