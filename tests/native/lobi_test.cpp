/*
 * Opens LobiManager's name dialog and checks what each button leaves behind. Deciding puts the
 * typed text in tempName and leaves the saved name alone, while cancelling leaves tempName empty
 * and clears the callback.
 */
#include "Client/Framework/Core/PlayerPrefsEx.h"
#include "Client/Framework/Servers/LobiManager.h"
#include "tests/dialogs/dialog_fixture.h"

using Client::Framework::Core::PlayerPrefsEx;
using Client::Framework::Servers::LobiManager;

namespace {

class Lobi : public DialogsTest::DialogFixture {
protected:
    static LobiManager& Manager() { return *LobiManager::Instance(); }
    bool Open() {
        Manager().ShowInputDialog();
        h.Step();
        // True only once the dialog has opened, so a test can stop there before it touches the
        // input field.
        return WaitOpened(input());
    }
};

TEST_F(Lobi, TheNameTypedAndDecidedIsKeptForTheProcessOnly) {
    PlayerPrefsEx::SetString("LobiUserName", "たろう", true);
    ASSERT_TRUE(Open());
    EXPECT_EQ(input()->titleText->GetText(), LobiManager::kNamePrompt);
    EXPECT_EQ(input()->inputField->GetText(), "たろう");
    Press(input(), "InputField");
    // One press removes one whole character, not one byte: the three presses clear the three
    // characters of the saved name.
    for (int i = 0; i < 3; ++i) h.PressKey(static_cast<int>(Engine::KeyCode::Backspace));
    h.TypeText("はなこ");
    Press(input(), "DecideButton");
    EXPECT_EQ(Manager().tempName, "はなこ");
    EXPECT_TRUE(log.Contains("SetName:はなこ"));
    EXPECT_EQ(PlayerPrefsEx::GetString("LobiUserName"), "たろう");   // never written here
}

TEST_F(Lobi, CancelKeepsTheNameAndDropsTheNameHandler) {
    ASSERT_TRUE(Open());
    EXPECT_EQ(input()->inputField->GetText(), "");
    h.TypeText("x");
    Press(input(), "CancelButton");
    EXPECT_EQ(Manager().tempName, "");
    EXPECT_FALSE(Manager().onUpdatedName);
}

}  // namespace
