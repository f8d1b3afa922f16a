// The platform dialogs: the desktop modals as the player sees them (drawn
// offscreen with the real font above the game, answered by taps and
// Escape), and the answers as messages to a named object.
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/platform/platform_dialogs.h"
#include "engine/testing/fake_platform_dialogs.h"
#include "tests/platform/overlay_fixture.h"

namespace {

using Engine::PlatformDialogs;

// Hears the answers as the game's dialog manager would, noting each with the
// frame it came in.
class Receiver final : public Engine::Component {
    ENGINE_COMPONENT(Receiver, "Tests.Receiver")

public:
    // Both handlers append to the two lists together, so heard[i] and frames[i] describe the same
    // answer. An entry reads as the message name, a colon and the dialog's id, such as
    // "OnSubmit:1".
    Receiver() {
        for (const char* name : {"OnSubmit", "OnCancel"})
            RegisterMessage(name, [this, name](const std::string& id) {
                // name is captured by value and points at a string literal, so it stays valid
                // after the loop has ended.
                heard.push_back(std::string(name) + ":" + id);
                frames.push_back(Engine::World::Get().FrameIndex());
            });
    }
    std::vector<std::string> heard;
    std::vector<int> frames;
};

// Reads the keys and the text the game would see.
class KeyReader final : public Engine::Component {
    ENGINE_COMPONENT(KeyReader, "Tests.KeyReader")

public:
    int escapes = 0;
    std::string typed;

protected:
    // Input is read in the frame update only, so both fields stay as they are unless a frame runs
    // in which the game sees the key or the text.
    void Update() override {
        escapes += Engine::Input::GetKeyDown(Engine::KeyCode::Escape) ? 1 : 0;
        typed += Engine::Input::InputString();
    }
};

class DesktopDialogs : public PlatformTest::OverlayFixture {
protected:
    // The base comes first because it sets the font metrics and the drawing backend. Without a
    // font the fatal check ends the setup here, and the test body does not run. Each test installs
    // a new service, which is why the tests can count on ids from 1.
    void SetUp() override {
        OverlayFixture::SetUp();
        ASSERT_TRUE(Engine::Fonts::Available());
        PlatformDialogs::Use(Engine::MakeDesktopPlatformDialogs({"Sprites/Ui", "dialog_panel", "button_green", "button_blue"}));
        receiver = Engine::GameObject::Create("Receiver")->AddComponent<Receiver>();
        keys = Engine::GameObject::Create("Keys")->AddComponent<KeyReader>();
    }
    static Engine::PlatformDialogService& Dialogs() { return PlatformDialogs::Get(); }
    // Finds a part inside one dialog, or the dialog's own root when the name is empty. The search
    // is limited to that dialog because two open dialogs can both have a part called "Close". Null
    // means that the dialog or the part does not exist.
    static Engine::GameObject* DialogPart(int id, const std::string& name) {
        Engine::GameObject* dialog = Part("DesktopDialogs", "Dialog" + std::to_string(id));
        if (!dialog || name.empty()) return dialog;
        for (auto* t : dialog->GetComponentsInChildren<Engine::RectTransform>(true))
            if (t->GetGameObject()->Name() == name) return t->GetGameObject();
        return nullptr;
    }
    static std::string TextOf(Engine::GameObject* go) {
        auto* text = go ? go->GetComponentInChildren<Engine::Text>() : nullptr;
        return text ? text->GetText() : "<none>";
    }
    // The fatal check leaves only this helper, not the calling test. The tap goes to a point on
    // the screen, so a dialog lying above the part can take it.
    void TapPart(int id, const std::string& name) {
        Engine::GameObject* part = DialogPart(id, name);
        ASSERT_NE(part, nullptr) << name;
        h.Tap(Centre(part));
    }

    Receiver* receiver = nullptr;
    KeyReader* keys = nullptr;
};

TEST_F(DesktopDialogs, ASelectDialogShowsItsTitleTheWrappedMessageAndTheLabelsAboveTheGame) {
    Dialogs().SetLabel("はい", "いいえ", "閉じる");
    const int id = Dialogs().ShowSelect("Receiver", "確認",
                                        "通信エラーが発生しました。電波環境のよい場所で再度起動してください。<b>x</b>");
    EXPECT_EQ(id, 1);
    h.Step();
    Save("platform_dialog_select.png");

    EXPECT_LT(At(10, 10).r, 120);   // the cover darkens the game
    const Engine::Rect panel = ScreenRect(DialogPart(id, "Panel"));
    EXPECT_EQ(panel.width, 544);
    // The view's middle: the centred panel in the ads test spans 318 to 818, whose middle is 568
    // as well. One pixel is left for rounding.
    EXPECT_NEAR(panel.center().y, 568, 1);
    EXPECT_GT(At(panel.xMin() + 30, panel.center().y).r, 235);   // the light panel sprite
    EXPECT_GT(InkIn(ScreenRect(DialogPart(id, "Title")), 120), 100);
    Engine::GameObject* message = DialogPart(id, "Message");
    EXPECT_GE(message->GetComponent<Engine::Text>()->Layout().lines.size(), 2u);   // wrapped to the panel
    EXPECT_GT(InkIn(ScreenRect(message), 120), 300);
    EXPECT_FALSE(message->GetComponent<Engine::Text>()->SupportRichText());   // drawn as it stands
    EXPECT_EQ(TextOf(DialogPart(id, "Decide")), "はい");
    EXPECT_EQ(TextOf(DialogPart(id, "Cancel")), "いいえ");
    EXPECT_EQ(DialogPart(id, "Close"), nullptr);
    // Sampled 60 pixels left of the centre, to hit the button's face and not the strokes of its
    // two-character label.
    const Engine::Color32 decide = At(Centre(DialogPart(id, "Decide")).x - 60, Centre(DialogPart(id, "Decide")).y);
    // The paper colour has slightly more red than green, so it could not pass this.
    EXPECT_GT(decide.g, decide.r + 40);   // the green button
    // The message is inside the panel, the buttons below it.
    EXPECT_LT(ScreenRect(DialogPart(id, "Decide")).yMax(), ScreenRect(message).yMin());
    EXPECT_GT(ScreenRect(message).yMin(), panel.yMin());
}

// Each dialog keeps the labels in force when it opened. The first is opened before SetLabel and
// drawn only after it, and still has the default text.
TEST_F(DesktopDialogs, ASubmitDialogWithoutTitleHasOneCloseButtonAndTheLabelsOfItsOpening) {
    const int first = Dialogs().ShowSubmit("Receiver", "", "保存しました");
    Dialogs().SetLabel("OK", "Cancel", "Done");
    const int second = Dialogs().ShowSubmit("Receiver", "", "もう一つ");
    h.Step();
    Save("platform_dialog_submit.png");
    EXPECT_EQ(second, first + 1);
    // An empty title makes no title object at all, not an empty one.
    EXPECT_EQ(DialogPart(first, "Title"), nullptr);
    EXPECT_EQ(TextOf(DialogPart(first, "Close")), "CLOSE");   // the labels when it opened
    EXPECT_EQ(TextOf(DialogPart(second, "Close")), "Done");
    EXPECT_EQ(DialogPart(second, "Decide"), nullptr);
}

// Follows an answer from the tap to the message, first for one dialog and then for two on top of
// each other.
TEST_F(DesktopDialogs, TapsAnswerOnALaterFrameOnceAndTheGameBelowTakesNone) {
    const int select = Dialogs().ShowSelect("Receiver", "", "続けますか");
    h.Step();
    // The two points differ in what they hit: a corner outside the panel, then the middle of the
    // view. Neither may answer the dialog or reach the game's button, which fills the whole view.
    h.Tap({10, 10});     // the cover
    h.Tap({320, 568});   // the panel
    EXPECT_EQ(gameTaps, 0);
    EXPECT_TRUE(receiver->heard.empty());

    TapPart(select, "Decide");   // pressed in the first frame, released (clicked) in the second
    // Read after the tap has run its frames, so the check below demands a frame strictly later
    // than those.
    const int clickFrame = Engine::World::Get().FrameIndex();
    EXPECT_EQ(DialogPart(select, ""), nullptr);   // taken down at once
    EXPECT_TRUE(receiver->heard.empty());          // the answer comes later
    h.Step();
    EXPECT_EQ(receiver->heard, std::vector<std::string>{"OnSubmit:1"});
    EXPECT_GT(receiver->frames[0], clickFrame);

    const int cancel = Dialogs().ShowSelect("Receiver", "", "消しますか");
    const int submit = Dialogs().ShowSubmit("Receiver", "", "閉じます");
    h.Step();
    // Dialog 3 was opened after dialog 2 and lies above it. The part is still found by name, but
    // the tap at its centre lands on the upper dialog's cover.
    TapPart(cancel, "Cancel");   // under the newer dialog: its cover takes the tap
    // Two frames give a wrong answer time to arrive; checking at once would prove nothing, as
    // answers come late anyway.
    h.Step(2);
    EXPECT_EQ(receiver->heard.size(), 1u);
    TapPart(submit, "Close");
    h.Step();
    TapPart(cancel, "Cancel");
    h.Step(2);
    // Answers come in the order of the taps, not of the opening: 3 was closed before 2.
    EXPECT_EQ(receiver->heard, (std::vector<std::string>{"OnSubmit:1", "OnSubmit:3", "OnCancel:2"}));
    h.Tap({10, 10});
    EXPECT_EQ(gameTaps, 1);   // the game is reachable again
}

// One press closes one dialog, the newest first. The lower one stays open and goes on holding back
// keys and text.
TEST_F(DesktopDialogs, EscapeCancelsTheTopDialogAndNoKeyOrTextReachesTheGameMeanwhile) {
    const int lower = Dialogs().ShowSubmit("Receiver", "", "下");
    const int upper = Dialogs().ShowSelect("Receiver", "", "上");
    h.Step();
    h.PressKey(static_cast<int>(Engine::KeyCode::Escape));
    h.TypeText("abc");
    h.Step();
    EXPECT_EQ(receiver->heard, std::vector<std::string>{"OnCancel:" + std::to_string(upper)});
    EXPECT_EQ(DialogPart(upper, ""), nullptr);
    EXPECT_NE(DialogPart(lower, ""), nullptr);
    h.PressKey(static_cast<int>(Engine::KeyCode::Escape));   // a submit dialog cancels too
    h.Step();
    EXPECT_EQ(receiver->heard.back(), "OnCancel:" + std::to_string(lower));
    EXPECT_EQ(keys->escapes, 0);
    EXPECT_EQ(keys->typed, "");

    // No Step follows here, and KeyReader reads in its update only, so the harness's key and text
    // calls run frames themselves.
    h.PressKey(static_cast<int>(Engine::KeyCode::Escape));   // none open: the game has it
    h.TypeText("d");
    EXPECT_EQ(keys->escapes, 1);
    EXPECT_EQ(keys->typed, "d");
    EXPECT_EQ(receiver->heard.size(), 2u);
}

TEST_F(DesktopDialogs, DismissClosesWithoutAnAnswerAndAMissingReceiverIsLogged) {
    const int id = Dialogs().ShowSelect("Receiver", "", "a");
    h.Step();
    // Only the first call has a dialog to close. Repeating it, or giving an id that was never
    // handed out, does nothing.
    Dialogs().Dismiss(id);
    Dialogs().Dismiss(id);
    Dialogs().Dismiss(99);
    h.Step(2);
    EXPECT_EQ(DialogPart(id, ""), nullptr);
    EXPECT_TRUE(receiver->heard.empty());

    // This dialog gets id 2, as the log line below shows: a dismissed id is not used again. The
    // receiver is looked up by name, and without one the answer ends as a log line.
    const int lost = Dialogs().ShowSubmit("Nobody", "", "b");
    h.Step();
    TapPart(lost, "Close");
    h.Step(2);
    EXPECT_TRUE(log.Contains("Platform dialog 2: no object named Nobody"));
    EXPECT_TRUE(receiver->heard.empty());
}

TEST_F(DesktopDialogs, AnOpenDialogStaysOverASceneLoadAndAWorldReset) {
    Engine::SceneRegistry::Register("Other", [](Engine::Scene&) {});
    const int id = Dialogs().ShowSubmit("Receiver", "", "a");
    ASSERT_TRUE(h.LoadScene("Other"));
    h.Step();
    EXPECT_NE(DialogPart(id, "Close"), nullptr);
    // The objects made in SetUp belong to the old world, so from here on only the dialog is looked
    // at, found again by name.
    Engine::World::Reset();
    h.Step();
    EXPECT_NE(DialogPart(id, "Close"), nullptr);   // drawn again on a new canvas
    // Takes the "Other" scene out again, so that it does not stay registered for later tests.
    Engine::SceneRegistry::Clear();
}

// Uses a harness of its own and not the fixture, so no desktop form is installed and the service
// in place only logs.
TEST(PlatformDialogsForms, TheLogFormAndTheFakeNumberFromOneAndOnlyTheFakeAnswers) {
    Engine::Testing::Harness h;
    Engine::LogCapture log;
    auto* receiver = Engine::GameObject::Create("Receiver")->AddComponent<Receiver>();
    EXPECT_EQ(PlatformDialogs::Get().ShowSubmit("Receiver", "", "secret text"), 1);
    h.Step(3);
    EXPECT_TRUE(log.Contains("Platform dialog 1 not shown"));
    // The log names the dialog by its number and leaves out the message text.
    EXPECT_FALSE(log.Contains("secret text"));
    EXPECT_TRUE(receiver->heard.empty());

    // Installing the fake replaces the service, and its numbering starts at 1 again.
    auto& fake = Engine::Testing::FakePlatformDialogs::Install();
    const int id = PlatformDialogs::Get().ShowSelect("Receiver", "t", "m");
    EXPECT_EQ(id, 1);
    ASSERT_EQ(fake.shown.size(), 1u);
    EXPECT_EQ(fake.shown[0].kind, Engine::PlatformDialogKind::Select);
    EXPECT_EQ(fake.shown[0].labels.decide, "YES");
    // True means that the dialog was open and took this answer. The message itself waits for the
    // next frame, as with the desktop form.
    EXPECT_TRUE(fake.Cancel(id));
    EXPECT_FALSE(fake.Submit(id));   // answered already
    EXPECT_TRUE(receiver->heard.empty());
    h.Step();
    EXPECT_EQ(receiver->heard, std::vector<std::string>{"OnCancel:1"});
}

}  // namespace
