// The standard dialogs of the scene data, driven through the DialogManager
// and answered by taps on their buttons.
#include <string>
#include <vector>

#include "tests/dialogs/dialog_fixture.h"

namespace DialogsTest {
namespace {

using Strings = std::vector<std::string>;

TEST_F(DialogFixture, OkRequestsOpenOneAtATimeEachAnsweredAfterItsOwnClose) {
    Strings heard;
    // The callbacks run long after this loop has ended, so each keeps its own copy of title, while
    // heard is shared by reference.
    for (const char* title : {"one", "two", "three"})
        manager->ShowOkDialog(title, "message", [&, title] {
            // Records the dialog's state at the moment of the answer. An answer given before
            // deactivation would be stored as "one while open" and fail the comparison with the
            // bare title.
            heard.push_back(std::string(title) + (ok()->IsActive() ? " while open" : ""));
        });
    EXPECT_FALSE(ok()->IsActive());   // nothing opens inside the call
    EXPECT_FALSE(manager->IsActive(false));

    for (const char* title : {"one", "two", "three"}) {
        // Exactly one step: a request has to open in the first frame after its predecessor was
        // answered, not some frames later.
        h.Step();   // the frame step opens the next request
        ASSERT_TRUE(ok()->IsActive()) << title;
        EXPECT_EQ(ok()->titleText->GetText(), title);
        EXPECT_TRUE(manager->IsActive(true));
        // The flag makes no difference while the OK dialog is current.
        EXPECT_EQ(manager->IsActive(true), manager->IsActive(false));
        ASSERT_TRUE(WaitOpened(ok()));
        // The count is 0, 1 and 2 over the three passes. Comparing with it shows that the two
        // frames of the tap bring no answer and that the close then brings one.
        const std::size_t before = heard.size();
        Press(ok(), "OkButton");
        EXPECT_EQ(heard.size(), before);          // not at the press
        EXPECT_TRUE(manager->IsActive(false));    // current through the close
        ASSERT_TRUE(StepUntil([&] { return heard.size() > before; }));
        EXPECT_EQ(heard.back(), title);           // closed (deactivated) first
        EXPECT_FALSE(manager->IsActive(false));
    }
    EXPECT_EQ(heard, (Strings{"one", "two", "three"}));
    // With the queue empty, further frames must not bring the last dialog back.
    h.Step(5);
    EXPECT_FALSE(ok()->IsActive());
}

TEST_F(DialogFixture, YesNoAnswersAfterTheCloseAndALaterPressChangesNothing) {
    struct Case {
        const char* first;
        const char* second;   // pressed during the close, or null
        int answer;
    };
    // Yes answers 1 and No answers 0. The last two rows press the other button while the dialog is
    // closing, and the first press must keep deciding the answer.
    const Case cases[] = {
        {"NoButton", nullptr, 0},
        {"YesButton", nullptr, 1},
        {"YesButton", "NoButton", 1},
        {"NoButton", "YesButton", 0},
    };
    // All cases share one manager and one dialog, so each also depends on the previous case having
    // left both ready for a new request.
    for (const Case& c : cases) {
        std::vector<int> answers;
        manager->ShowYesNoDialog("title", "message", [&](int a) { answers.push_back(a); });
        h.Step();
        ASSERT_TRUE(WaitOpened(yesNo()));
        Press(yesNo(), c.first);
        EXPECT_TRUE(answers.empty()) << c.first;
        if (c.second) Press(yesNo(), c.second);
        ASSERT_TRUE(StepUntil([&] { return !yesNo()->IsActive(); })) << c.first;
        // Extra frames give a second, late answer time to arrive. Comparing with a one-element
        // vector then checks the value and the count together.
        h.Step(20);
        EXPECT_EQ(answers, std::vector<int>{c.answer}) << c.first << " " << (c.second ? c.second : "");
        EXPECT_FALSE(manager->IsActive(false));
    }
}

class InputDialogs : public DialogFixture {
protected:
    // Empties the field (focused by a tap) with Backspace and types text.
    void Retype(const std::string& text) {
        // The tap gives the field the focus, so the key presses that follow reach it.
        Press(input(), "InputField");
        const std::size_t length = input()->inputField->GetText().size();
        for (std::size_t i = 0; i < length; ++i) h.PressKey(static_cast<int>(Engine::KeyCode::Backspace));
        // Backspace removes what stands before the caret, so a remainder here would mean the tap
        // had not left the caret at the end.
        EXPECT_EQ(input()->inputField->GetText(), "");
        h.TypeText(text);
    }
};

TEST_F(InputDialogs, DecideCancelOrTypedAnswerAtThePressAndTheNextRequestOpensDuringTheClose) {
    struct Case {
        const char* what;
        const char* typed;    // null: untouched
        const char* button;
        int result;
        const char* text;
    };
    // The field starts with the default text, so an untouched decide returns "abc". An emptied
    // field falls back to it too, while a cancel returns 0 and an empty text even after "xyz" was
    // typed.
    const Case cases[] = {
        {"decided untouched", nullptr, "DecideButton", 1, "abc"},
        {"decided after typing", "xyz", "DecideButton", 1, "xyz"},
        {"emptied: the default", "", "DecideButton", 1, "abc"},
        {"cancelled", "xyz", "CancelButton", 0, ""},
    };
    for (const Case& c : cases) {
        std::vector<std::pair<int, std::string>> answers;
        manager->ShowInputDialog("name", "abc", [&](int r, const std::string& t) { answers.emplace_back(r, t); });
        bool okClosed = false;
        // A request of another kind waits behind the input dialog, to show when the queue moves
        // on.
        manager->ShowOkDialog("next", "queued behind", [&] { okClosed = true; });
        h.Step();
        ASSERT_TRUE(WaitOpened(input())) << c.what;
        EXPECT_EQ(input()->titleText->GetText(), "name");
        EXPECT_EQ(input()->defaultTextField->GetText(), "abc");
        // Null and "" differ here: null leaves the field alone, while "" goes through Retype and
        // empties it.
        if (c.typed) Retype(c.typed);
        Press(input(), c.button);
        // Unlike the OK and Yes/No dialogs, this one answers within the tap's two frames and does
        // not wait for its close.
        ASSERT_EQ(answers.size(), 1u) << c.what;   // at the press
        EXPECT_EQ(answers[0], (std::pair<int, std::string>{c.result, c.text})) << c.what;

        // The Ok request behind it opened in that frame, over the input
        // dialog, which still closes; a second press on the input dialog
        // answers nothing and leaves the Ok current.
        EXPECT_TRUE(input()->IsActive()) << c.what;
        EXPECT_TRUE(ok()->IsActive()) << c.what;
        EXPECT_GT(ok()->GetTransform()->GetSiblingIndex(), input()->GetTransform()->GetSiblingIndex());
        EXPECT_EQ(manager->currentDialog.Get(), ok());
        // The handlers are called directly because the OK dialog now lies on top and its cover
        // would take a tap.
        input()->OnClickedCancel();
        input()->OnTextDecide();
        EXPECT_EQ(answers.size(), 1u) << c.what;
        EXPECT_EQ(manager->currentDialog.Get(), ok()) << c.what;

        ASSERT_TRUE(WaitOpened(ok()));
        // The next case uses the same input dialog, so its close has to be over first.
        ASSERT_TRUE(StepUntil([&] { return !input()->IsActive(); }));
        Press(ok(), "OkButton");
        // okClosed belongs to this pass of the loop and is captured by reference, so the callback
        // must have run before the pass ends.
        ASSERT_TRUE(StepUntil([&] { return okClosed; }));
    }
}

TEST_F(InputDialogs, TheAnswerIsTheCommittedTextNotAnImeCompositionOnShow) {
    std::string answer = "none";
    manager->ShowInputDialog("name", "abc", [&](int, const std::string& t) { answer = t; });
    h.Step();
    ASSERT_TRUE(WaitOpened(input()));
    Press(input(), "InputField");
    ASSERT_TRUE(input()->inputField->IsFocused());
    // Feeds text that is still being composed. The visible label shows it after the field's "abc",
    // but it is not yet part of the field's committed text.
    Engine::InputFeed::Composition("きょう");
    h.Step();
    EXPECT_EQ(input()->inputTextField->GetText(), "abcきょう");   // the composition shows
    input()->OnTextDecide();   // the field's submit while still composing
    EXPECT_EQ(answer, "abc");
}

TEST_F(DialogFixture, WithoutItsDialogARequestIsAnsweredNeutrallyAtItsFrameStep) {
    // A second manager that was given no dialogs, beside the fixture's complete one.
    DialogManager* bare = Engine::GameObject::Create("Bare")->AddComponent<DialogManager>();
    Strings heard;
    bare->ShowOkDialog("a", "b", [&] { heard.push_back("ok"); });
    bare->ShowYesNoDialog("a", "b", [&](int r) { heard.push_back("yesno " + std::to_string(r)); });
    bare->ShowInputDialog("a", "b", [&](int r, const std::string& t) {
        heard.push_back("input " + std::to_string(r) + " [" + t + "]");
    });
    bare->ShowOkDialog("a", "b", nullptr);   // no callback at all
    EXPECT_TRUE(heard.empty());
    // The queue moves by one request a frame even when nothing can open. One step answers only the
    // first, and three more cover the Yes/No, the input and the request without a callback, which
    // makes four log lines for four requests.
    h.Step();
    EXPECT_EQ(heard, (Strings{"ok"}));
    h.Step(3);
    EXPECT_EQ(heard, (Strings{"ok", "yesno 0", "input 0 []"}));
    EXPECT_TRUE(bare->dialogList.empty());
    EXPECT_EQ(log.Count("in this scene"), 4);
}

TEST_F(DialogFixture, ClickPlaysOnOpenAndOnClose) {
    manager->ShowOkDialog("title", "message", nullptr);
    // Read after the request but before the step, since the dialog opens only in the frame step.
    const int before = click->Plays();
    h.Step();
    ASSERT_TRUE(WaitOpened(ok()));
    EXPECT_EQ(click->Plays(), before + 1);
    Press(ok(), "OkButton");
    ASSERT_TRUE(StepUntil([&] { return !ok()->IsActive(); }));
    // Two plays in total, so the button press and the close together add just one.
    EXPECT_EQ(click->Plays(), before + 2);
}

TEST_F(DialogFixture, ThePanelFollowsItsTextsASecondMessageLineAddsOneLineHeight) {
    // Taken from the current metrics at the message's own font size, so the expected difference
    // holds for whichever font metrics are installed.
    const float line = Engine::FontMetrics::Current().LineHeight("", ok()->messageText->FontSize(), Engine::FontStyle::Normal);
    float heights[2] = {};
    int i = 0;
    for (const char* message : {"one line", "one line\nand a second"}) {
        manager->ShowOkDialog("title", message, nullptr);
        h.Step();
        ASSERT_TRUE(WaitOpened(ok()));
        heights[i++] = ok()->dialog->Size().y;
        const float texts = ok()->titleText->GetRectTransform()->Size().y + ok()->messageText->GetRectTransform()->Size().y;
        EXPECT_FLOAT_EQ(ok()->dialog->Size().y, texts + 160) << message;
        Press(ok(), "OkButton");
        // Waits for the manager and not just the dialog, so that the single step of the next pass
        // can open the next request.
        ASSERT_TRUE(StepUntil([&] { return !manager->IsActive(false); }));
    }
    // The title and the fixed 160 are the same in both heights and cancel out, which leaves the
    // one added line.
    EXPECT_FLOAT_EQ(heights[1] - heights[0], line);
}

TEST_F(DialogFixture, TheCoverTakesTheTapsMeantForWhatLiesUnderAnOpenDialog) {
    Engine::RectTransform* under = Client::Scenes::Box("Under", canvas, {0, 0, 640, 1136});
    // Puts the full-screen button beneath the dialogs, which share its canvas.
    under->SetAsFirstSibling();
    under->GetGameObject()->AddComponent<Engine::Image>();
    int pressed = 0;
    auto* button = under->GetGameObject()->AddComponent<Engine::Button>();
    button->onClick.AddListener([&] { ++pressed; });
    // This first tap shows that the button does react at this point. Without it, an unchanged
    // count under the dialog would prove nothing.
    h.Tap({40, 40});
    EXPECT_EQ(pressed, 1);
    manager->ShowOkDialog("title", "message", nullptr);
    h.Step();
    h.Tap({40, 40});   // while it opens
    ASSERT_TRUE(WaitOpened(ok()));
    h.Tap({40, 40});
    EXPECT_EQ(pressed, 1);
}

}  // namespace
}  // namespace DialogsTest
