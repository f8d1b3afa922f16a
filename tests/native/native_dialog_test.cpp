/*
 * Follows dialogs from NativeDialogManager to the platform and their answers back to the
 * callbacks. Showing a dialog returns an id, and the callback waits under that id until the
 * platform submits or cancels it, it is dismissed, or the id is given out again. Most tests use a
 * fake platform that records what was shown; the last one taps the real desktop modal. Answers
 * given through the platform are checked after a step, while a dismissal or a direct call to the
 * manager answers at once.
 */
#include "Client/Framework/Natives/NativeDialogManager.h"
#include "Client/Framework/Servers/ServerNotice.h"
#include "engine/platform/platform_dialogs.h"
#include "engine/testing/fake_platform_dialogs.h"
#include "tests/native/native_fixture.h"
#include "tests/platform/overlay_fixture.h"

using Client::Framework::Natives::NativeDialogManager;
using Engine::Testing::FakePlatformDialogs;

namespace {

class NativeDialogs : public NativeTest::NativeFixture {
protected:
    void SetUp() override {
        NativeFixture::SetUp();
        dialogs = &FakePlatformDialogs::Install();
    }
    static NativeDialogManager& Manager() { return *NativeDialogManager::Instance(); }
    // Every callback made here appends to the same list, so the list shows the order of the
    // answers as well as their number.
    NativeDialogManager::Answer Note() {
        return [this](bool result) { answers.push_back(result); };
    }

    FakePlatformDialogs* dialogs = nullptr;
    std::vector<bool> answers;
};

TEST_F(NativeDialogs, TheFirstDialogSetsTheLabelsAndEachKindReachesThePlatform) {
    // The labels are set up by the first dialog shown, not when the manager is created.
    EXPECT_FALSE(Manager().IsInitialized());
    const int a = Manager().ShowSelectDialog("消しますか", Note());
    const int b = Manager().ShowSelectDialog("確認", "消しますか", Note());
    const int c = Manager().ShowSubmitDialog("保存しました", Note());
    const int d = Manager().ShowSubmitDialog("お知らせ", "保存しました", Note());
    EXPECT_TRUE(Manager().IsInitialized());
    // Ids start at 1 and rise by one across both kinds of dialog, with or without a title.
    EXPECT_EQ((std::vector<int>{a, b, c, d}), (std::vector<int>{1, 2, 3, 4}));
    ASSERT_EQ(dialogs->shown.size(), 4u);
    const struct {
        Engine::PlatformDialogKind kind;
        const char* title;
    } expected[] = {{Engine::PlatformDialogKind::Select, ""}, {Engine::PlatformDialogKind::Select, "確認"},
                    {Engine::PlatformDialogKind::Submit, ""}, {Engine::PlatformDialogKind::Submit, "お知らせ"}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(dialogs->shown[i].kind, expected[i].kind) << i;
        EXPECT_EQ(dialogs->shown[i].title, expected[i].title) << i;
        EXPECT_EQ(dialogs->shown[i].receiver, "NativeDialogManager");
        EXPECT_EQ(dialogs->shown[i].labels.decide, "YES");
        EXPECT_EQ(dialogs->shown[i].labels.cancel, "NO");
        EXPECT_EQ(dialogs->shown[i].labels.close, "CLOSE");
    }
}

TEST_F(NativeDialogs, EachDialogIsAnsweredOnceByThePlayerOrByDismiss) {
    const int yes = Manager().ShowSelectDialog("a", Note());
    const int no = Manager().ShowSelectDialog("b", Note());
    const int dismissed = Manager().ShowSubmitDialog("c", Note());
    dialogs->Submit(yes);
    dialogs->Cancel(no);
    h.Step();
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));

    // Dismissing counts as the answer false and runs the callback inside the call, so no step is
    // needed before the check.
    Manager().DissmissDialog(dismissed);
    EXPECT_EQ(answers, (std::vector<bool>{true, false, false}));
    EXPECT_EQ(dialogs->dismissed, std::vector<int>{dismissed});
    EXPECT_FALSE(dialogs->IsOpen(dismissed));

    // Later answers for the same ids only warn.
    Manager().OnSubmit(std::to_string(yes));
    Manager().OnCancel(std::to_string(no));
    Manager().DissmissDialog(dismissed);
    EXPECT_EQ(answers.size(), 3u);
    // One warning for each of the three late calls, with no callback run a second time.
    EXPECT_EQ(log.Count("undefined id:"), 3);
    EXPECT_EQ(Manager().PendingCount(), 0u);
}

TEST_F(NativeDialogs, IdsThatAreNotPlainDecimalDigitsOrNeverShownOnlyWarn) {
    // Dialog 1 stays open during the loop, so a loose parser that read "+1", "1x" or " 1" as 1
    // would answer it and fail the test.
    Manager().ShowSelectDialog("a", Note());
    // 4294967297 is 2^32 + 1 and would become 1 if cut to 32 bits. "0" and "7" are well formed but
    // were not given to a dialog.
    for (const std::string id : {"", " 1", "1 ", "+1", "-1", "1x", "0x1", "1.0", "01a", "4294967297", "99999999999", "0", "7"}) {
        Manager().OnSubmit(id);
        Manager().OnCancel(id);
    }
    EXPECT_TRUE(answers.empty());
    EXPECT_TRUE(log.Contains("undefined id:4294967297"));   // not wrapped round to 1
    // 13 strings, each submitted and cancelled, make 26 warnings.
    EXPECT_EQ(log.Count("undefined id:"), 26);
    // The waiting dialog has survived all the bad ids and still takes its proper one.
    Manager().OnSubmit("1");
    EXPECT_EQ(answers, std::vector<bool>{true});
}

TEST_F(NativeDialogs, AnIdGivenAgainWhileWaitingAnswersTheEarlierDialogFalse) {
    Manager().ShowSubmitDialog("first", Note());
    FakePlatformDialogs& replaced = FakePlatformDialogs::Install();   // counts from 1 again
    std::vector<bool> later;
    const int id = Manager().ShowSubmitDialog("second", [&](bool r) { later.push_back(r); });
    EXPECT_EQ(id, 1);
    // The earlier callback is answered false during the second show, so it is not lost when the
    // new one takes over id 1.
    EXPECT_EQ(answers, std::vector<bool>{false});
    replaced.Submit(id);
    h.Step();
    EXPECT_EQ(later, std::vector<bool>{true});
    EXPECT_EQ(answers.size(), 1u);
}

TEST_F(NativeDialogs, AnAnswerMayShowTheNextDialog) {
    int second = 0;
    // This callback shows a dialog while the manager is still answering the first, so the manager
    // must cope with a new waiting entry at that point. Its own result is not recorded; the single
    // true at the end comes from dialog "b".
    const int first = Manager().ShowSubmitDialog("a", [&](bool) { second = Manager().ShowSubmitDialog("b", Note()); });
    dialogs->Submit(first);
    h.Step();
    ASSERT_EQ(second, 2);
    dialogs->Submit(second);
    h.Step();
    EXPECT_EQ(answers, std::vector<bool>{true});
}

TEST_F(NativeDialogs, TheServerNoticeIsASubmitDialogAnsweredOnceOnEitherButton) {
    // Makes ServerNotice show its messages through the manager. It has to come before the first
    // Show.
    NativeDialogManager::InstallServerNotice();
    int answered = 0;
    Client::Framework::Servers::ServerNotice::Show("通信エラー", [&] { ++answered; });
    Client::Framework::Servers::ServerNotice::Show("もう一度", [&] { ++answered; });
    ASSERT_EQ(dialogs->shown.size(), 2u);
    EXPECT_EQ(dialogs->shown[0].kind, Engine::PlatformDialogKind::Submit);
    EXPECT_EQ(dialogs->shown[0].message, "通信エラー");
    dialogs->Submit(1);
    dialogs->Cancel(2);   // Escape on the desktop
    h.Step();
    // The notice's callback takes no result, so submit and cancel count alike: one call for each
    // dialog.
    EXPECT_EQ(answered, 2);
    // The presenter is static and would outlast this test, so it is removed for the tests that
    // follow.
    Client::Framework::Servers::ServerNotice::SetPresenter(nullptr);
}

// The desktop form under the manager: the modal is tapped through the event
// system, and the game's button under it stays dead until it is answered.
class NativeDialogsOnTheDesktop : public PlatformTest::OverlayFixture {};

TEST_F(NativeDialogsOnTheDesktop, ATappedModalAnswersOnceAndTheButtonUnderItIsDead) {
    ASSERT_TRUE(Engine::Fonts::Available());
    Engine::PlatformDialogs::Use(Engine::MakeDesktopPlatformDialogs());
    std::vector<bool> answers;
    const int id = NativeDialogManager::Instance()->ShowSelectDialog("確認", "消しますか", [&](bool r) { answers.push_back(r); });
    h.Step();
    EXPECT_EQ(Part("DesktopDialogs", "Decide")->GetComponentInChildren<Engine::Text>()->GetText(), "YES");
    h.Tap({320, 100});   // over the game's button, under the cover
    EXPECT_EQ(gameTaps, 0);
    h.Tap(Centre(Part("DesktopDialogs", "Decide")));
    // The tap is followed by a frame before the answer is read, as with the fake platform.
    h.Step();
    EXPECT_EQ(answers, std::vector<bool>{true});
    NativeDialogManager::Instance()->OnSubmit(std::to_string(id));   // a late second answer
    EXPECT_EQ(answers.size(), 1u);
    EXPECT_TRUE(log.Contains("undefined id:" + std::to_string(id)));
    // The same point as before now reaches the game's button, which shows that the earlier tap was
    // stopped by the cover and did not simply miss.
    h.Tap({320, 100});
    EXPECT_EQ(gameTaps, 1);
}

}  // namespace
