/*
 * Presses Escape through the harness and counts how often the handler given to AndroidBackKey
 * runs. The handler belongs to the current scene, so the fixture registers two empty scenes and
 * loads the first, and one test moves on to the second. An open platform dialog takes the key
 * before the handler does.
 */
#include "Client/Framework/Natives/AndroidBackKey.h"
#include "Client/Framework/Natives/NativeDialogManager.h"
#include "engine/input/input.h"
#include "engine/platform/platform_dialogs.h"
#include "tests/native/native_fixture.h"

using Client::Framework::Natives::AndroidBackKey;

namespace {

class BackKey : public NativeTest::NativeFixture {
protected:
    void SetUp() override {
        NativeFixture::SetUp();
        Engine::SceneRegistry::Register("First", [](Engine::Scene&) {});
        Engine::SceneRegistry::Register("Second", [](Engine::Scene&) {});
        ASSERT_TRUE(h.LoadScene("First"));
    }
    void TearDown() override {
        // The world goes first, while its scenes are still registered, and the registry is emptied
        // after it.
        NativeFixture::TearDown();
        Engine::SceneRegistry::Clear();
    }
    void Back() { h.PressKey(static_cast<int>(Engine::KeyCode::Escape)); }
    int presses = 0;
};

TEST_F(BackKey, UnsetItDoesNothingSetItCallsOncePerPressAndANewSceneStartsUnset) {
    AndroidBackKey::Instance();
    h.Step();
    Back();
    EXPECT_EQ(presses, 0);

    AndroidBackKey::Instance()->Set([this] { ++presses; });
    Back();
    Back();
    h.Step(3);   // held or not, no press without a key going down
    EXPECT_EQ(presses, 2);
    AndroidBackKey::Instance()->Reset();
    Back();
    EXPECT_EQ(presses, 2);

    // Set again after the Reset, so that the count staying at 2 shows the scene change dropping
    // the handler and not the earlier Reset.
    AndroidBackKey::Instance()->Set([this] { ++presses; });
    Engine::SceneLoader::LoadScene("Second");
    h.Step();
    AndroidBackKey::Instance();   // the new scene's, never set
    h.Step();
    Back();
    EXPECT_EQ(presses, 2);
}

TEST_F(BackKey, WhileAPlatformDialogIsOpenTheKeyCancelsTheDialogInstead) {
    // The desktop dialogs must be in use before one is shown, as they are what turns the key into
    // a cancel.
    Engine::PlatformDialogs::Use(Engine::MakeDesktopPlatformDialogs());
    AndroidBackKey::Instance()->Set([this] { ++presses; });
    std::vector<bool> answers;
    Client::Framework::Natives::NativeDialogManager::Instance()->ShowSubmitDialog("a", [&](bool r) { answers.push_back(r); });
    h.Step();
    Back();
    h.Step();
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_EQ(presses, 0);
    Back();   // nothing open any more
    EXPECT_EQ(presses, 1);
}

}  // namespace
