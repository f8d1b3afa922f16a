// The animated dialog base and TextDialog on their own, the scale-tween
// base, and the standard dialogs across a scene change.
#include <string>
#include <vector>

#include "Client/Framework/Observers/UI/Dialog/DialogBase.h"
#include "Client/Framework/Sounds/SoundManager.h"
#include "tests/dialogs/dialog_fixture.h"

namespace DialogsTest {
namespace {

using Client::Framework::Observerss::AnimationObserver;
using Client::Framework::Observerss::UI::Dialog::AnimationDialog;
using Client::Framework::Observerss::UI::Dialog::DialogBase;

// A game dialog on the standard controller without the clip's open sound:
// an AnimationDialog with its observer on the same object.
AnimationDialog* GameDialog(Engine::Transform* parent) {
    // The root carries the dialog and its animator, and the panel is its child.
    Engine::RectTransform* root = Client::Scenes::Stretched("GameDialog", parent);
    Client::Scenes::Stretched("Panel", root);
    Engine::GameObject* go = root->GetGameObject();
    go->AddComponent<Engine::CanvasGroup>();
    go->AddComponent<Engine::Animator>()->SetController(Client::Scenes::StandardDialogController(false));
    auto* dialog = go->AddComponent<AnimationDialog>();
    // The dialog reaches its observer only through this field. Resetting the field is enough to
    // make the dialog behave as if it had none, even with the component still on the object.
    dialog->animation = go->AddComponent<AnimationObserver>();
    // Left inactive so that Show is what activates it, which the tests check straight after the
    // call.
    go->SetActive(false);
    return dialog;
}

TEST_F(DialogFixture, AnimationDialogKeepsItsOnClosedThroughShowNoneAndReportsItsOpen) {
    AnimationDialog* dialog = GameDialog(canvas);
    int closed = 0, opened = 0;
    dialog->onOpened = [&] { ++opened; };
    // Read before Show, so the checks below count only this dialog's plays: one for the open, one
    // more for the close. The clip's own sound is off, so a second source at the open would make
    // it two.
    const int clicks = click->Plays();
    dialog->Show([&] { ++closed; });
    EXPECT_TRUE(dialog->IsActive());
    h.Step(20);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(click->Plays(), clicks + 1);
    dialog->Close();
    EXPECT_TRUE(dialog->IsActive());         // until the close animation ends
    h.Step(20);
    EXPECT_FALSE(dialog->IsActive());
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(click->Plays(), clicks + 2);

    // Neither this Show nor the Hide below passes a callback, yet closed goes from 1 to 2. A null
    // argument leaves the callback of the first Show in place instead of clearing it, and onOpened
    // stays set as well.
    dialog->Show(nullptr);
    h.Step(20);
    dialog->Hide(nullptr);
    h.Step(20);
    EXPECT_EQ(closed, 2);
    EXPECT_EQ(opened, 2);
}

TEST_F(DialogFixture, AnimationDialogWithoutAnObserverOpensAndClosesAtOnce) {
    AnimationDialog* dialog = GameDialog(canvas);
    dialog->animation.Reset();
    int closed = 0;
    // There is no frame step in this test, so activation, deactivation and the callback must all
    // happen inside the calls themselves.
    dialog->Show([&] { ++closed; });
    EXPECT_TRUE(dialog->IsActive());
    dialog->Close();
    EXPECT_FALSE(dialog->IsActive());
    EXPECT_EQ(closed, 1);
    // One open and one close without an observer leave two log lines.
    EXPECT_EQ(log.Count("no animation observer"), 2);
}

TEST_F(DialogFixture, PanelIsItsTextsPlus160AndAMissingMessageLeavesItAlone) {
    Engine::RectTransform* panel = Client::Scenes::Pinned("Panel", canvas, {0.5f, 0.5f}, {500, 100});
    auto* dialog = panel->GetGameObject()->AddComponent<TextDialog>();
    // The component sits on the very panel it resizes, so the size read back is that of its own
    // object.
    dialog->dialog = panel;
    dialog->UpdateSize();
    EXPECT_FLOAT_EQ(panel->Size().y, 100);   // no message text yet
    // Makes a label with a fixed rect height and no string. The sums below therefore depend on the
    // rect heights, not on measured text.
    auto text = [&](const char* name, float height) {
        auto* t = Client::Scenes::Pinned(name, panel, {0.5f, 1}, {400, height})->GetGameObject()->AddComponent<Engine::Text>();
        return t;
    };
    dialog->titleText = text("Title", 40);
    dialog->messageText = text("Message", 120);
    dialog->UpdateSize();
    // The two texts give 40 + 120 = 160, and the fixed parts 20 + 40 + 100 give another 160, so
    // the panel becomes 320 high. The width must stay at 500.
    EXPECT_FLOAT_EQ(panel->Size().y, 40 + 20 + 120 + 40 + 100);
    EXPECT_FLOAT_EQ(panel->Size().x, 500);
    // Only the title's own 40 goes away, the spacing stays: 120 + 160 = 280.
    dialog->titleText.Reset();   // a missing title counts 0
    dialog->UpdateSize();
    EXPECT_FLOAT_EQ(panel->Size().y, 280);
}

TEST_F(DialogFixture, AShowHiddenBeforeItsDelayedOpenStillCloses) {
    int closed = 0;
    ok()->Show("title", "message", [&] { ++closed; });
    ok()->Close();   // in the same frame: the open one frame later must not undo it
    // Long enough for the delayed open to come due and for a close to finish, so a dialog that was
    // opened again would still be active here.
    h.Step(30);
    EXPECT_FALSE(ok()->IsActive());
    EXPECT_EQ(closed, 1);
}

TEST_F(DialogFixture, ScaleTweenDialogGrowsShrinksAndAReopenSurvivesALateShrink) {
    auto* go = Client::Scenes::Pinned("Tweened", canvas, {0.5f, 0.5f}, {300, 200})->GetGameObject();
    auto* dialog = go->AddComponent<DialogBase>();
    go->SetActive(false);
    int closed = 0;
    dialog->Show([&] { ++closed; });
    // Checked before any frame runs: Show itself must set the scale to zero, or the dialog would
    // appear at full size before it starts to grow.
    EXPECT_EQ(go->GetTransform()->LocalScale(), Engine::Vector3::Zero());
    h.Step(20);
    EXPECT_EQ(go->GetTransform()->LocalScale(), Engine::Vector3::One());
    dialog->Hide(nullptr);
    h.Step(5);
    dialog->Show(nullptr);   // before the shrink is done
    // Runs past the point where the interrupted shrink would have ended. If its completion were
    // still pending, it would deactivate the reopened dialog or raise closed to 1.
    h.Step(30);
    EXPECT_TRUE(dialog->IsActive());
    EXPECT_EQ(closed, 0);
    // The callback of the first Show has survived a null Hide and a null Show, and it fires once,
    // for the close that really completes.
    dialog->Hide(nullptr);
    h.Step(30);
    EXPECT_FALSE(dialog->IsActive());
    EXPECT_EQ(closed, 1);
}

// The dialogs' scene and an empty one, through the engine's scene loads.
class SceneChange : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Prefs::UseMemory();
        Client::Scenes::RegisterStandardDialogTemplates();
        // The builder fills the scene when it is loaded, and it needs the templates registered
        // above.
        Engine::SceneRegistry::Register("DialogScene", [](Engine::Scene&) {
            Client::Scenes::AddStandardDialogs(BuildCanvas());
        });
        Engine::SceneRegistry::Register("EmptyScene", [](Engine::Scene&) { Engine::GameObject::Create("Nothing"); });
    }
    void TearDown() override { Engine::World::Reset(); }
    Engine::Testing::Harness h;
};

TEST_F(SceneChange, ALoadInTheFrameOfTheOpenOrTheNextOpensNothingAndDropsTheQueue) {
    // With 0 the load is requested in the same frame as the requests, before the queue has opened
    // anything. With 1 the first dialog is already active but its delayed open is still pending,
    // and the second request still waits.
    for (int loadAfter : {0, 1}) {
        ASSERT_TRUE(h.LoadScene("DialogScene"));
        DialogManager* manager = DialogManager::Instance();
        ASSERT_TRUE(manager->okDialog);
        int answered = 0;
        manager->ShowOkDialog("first", "m", [&] { ++answered; });
        manager->ShowOkDialog("queued", "m", [&] { ++answered; });
        if (loadAfter == 1) h.Step();   // opened; its delayed open runs next frame
        Engine::SceneLoader::LoadScene("EmptyScene");
        // Gives a leftover delayed open or queued request many frames in which to show itself.
        h.Step(30);
        EXPECT_EQ(Engine::SceneLoader::ActiveScene().Name(), "EmptyScene");
        EXPECT_EQ(Engine::FindObjectOfType<TextDialog>(), nullptr);
        EXPECT_EQ(answered, 0);
        // The instance is asked for again because the pointer taken above belongs to the scene
        // that was left.
        EXPECT_TRUE(DialogManager::Instance()->dialogList.empty());   // a new scene, a new queue
    }
}

}  // namespace
}  // namespace DialogsTest
