/*
 * Calls NativeManager as the game does and checks what reaches the device: vibration lengths, the
 * share page, and the answers handed back. A fake vibration records each length, and the harness
 * records the opened pages. Saved settings are read at each call, so a test can change them
 * between calls without building the manager again.
 */
#include "Client/Framework/Core/PlayerPrefsEx.h"
#include "Client/Framework/Natives/NativeManager.h"
#include "engine/testing/fake_vibration.h"
#include "tests/native/native_fixture.h"
#include "tests/support/scoped_env.h"

using Client::Framework::Core::PlayerPrefsEx;
using Client::Framework::Natives::NativeManager;

namespace {

class Native : public NativeTest::NativeFixture {
protected:
    static NativeManager& Manager() { return *NativeManager::Instance(); }
};

TEST_F(Native, VibrationFollowsTheTypeAndTheSavedSettingAtEachCall) {
    auto& vibration = Engine::Testing::FakeVibration::Install();
    PlayerPrefsEx::SetInt("Vibration", 1, true);
    Manager().Vibration(NativeManager::VibrationType::Short);
    Manager().Vibration(NativeManager::VibrationType::Middle);
    Manager().Vibration(NativeManager::VibrationType::Long);
    Manager().Vibration(static_cast<NativeManager::VibrationType>(7));   // names no type: the short one
    // In order the types give 100, 300 and 600, and the value outside the enum falls back to 100.
    EXPECT_EQ(vibration.calls, (std::vector<int>{100, 300, 600, 100}));

    // The settings' toggle only saves the value; the next call follows it.
    for (int saved : {0, 2, -1}) {
        PlayerPrefsEx::SetInt("Vibration", saved, true);
        Manager().Vibration(NativeManager::VibrationType::Middle);
    }
    PlayerPrefsEx::SetInt("Vibration", 1, true);
    Manager().Vibration(NativeManager::VibrationType::Middle);
    EXPECT_EQ(vibration.calls, (std::vector<int>{100, 300, 600, 100, 300}));
}

TEST_F(Native, NothingVibratesWhenTheSettingWasNeverSaved) {
    auto& vibration = Engine::Testing::FakeVibration::Install();
    // A missing setting counts as off, not on.
    Manager().Vibration(NativeManager::VibrationType::Long);
    EXPECT_TRUE(vibration.calls.empty());
}

TEST_F(Native, TheVersionComesFromTheHelper) {
    EXPECT_EQ(Manager().GetVersion(), Engine::Application::Version());
    EXPECT_TRUE(log.Contains("GetVertion : " + Engine::Application::Version()));
    // The helper component sits on the manager's own object, where messages sent to that object
    // can reach it.
    ASSERT_NE(Manager().GetGameObject()->GetComponent<Client::Framework::Natives::Platform::NativeHelperAndroid>(), nullptr);
}

TEST_F(Native, AShareOpensTheSharePageAndAnswersSuccessOneSecondLater) {
    // The share page's base address comes from this environment variable, so it must be set before
    // the call.
    Testing::ScopedEnv share("KANAGRID_SHAREURL", "https://share.example/");
    std::vector<std::string> results;
    Manager().Tweet("クリア！ 100% & more", "https://game.example/?s=1", "shot.png",
                    [&](const std::string& result) { results.push_back(result); });
    // Text and game address are joined by one space and encoded as a single value: a space becomes
    // %20, the percent sign %25 and the ampersand %26, so none of them can split the query. The
    // picture's name does not appear in it.
    EXPECT_EQ(h.OpenedUrls(),
              (std::vector<std::string>{"https://share.example/intent/tweet?text=%E3%82%AF%E3%83%AA%E3%82%A2%EF%BC%81%20100%25"
                                        "%20%26%20more%20https%3A%2F%2Fgame.example%2F%3Fs%3D1"}));
    // 0.9 s is still too early; 0.9 + 0.15 = 1.05 s is just past the one second.
    h.StepSeconds(0.9f);
    EXPECT_TRUE(results.empty());
    h.StepSeconds(0.15f);
    EXPECT_EQ(results, std::vector<std::string>{"success"});
    // The further wait shows that the answer comes once and does not repeat.
    h.StepSeconds(2.0f);
    EXPECT_EQ(results.size(), 1u);
}

TEST_F(Native, WithoutASharePageNothingOpensAndNothingAnswers) {
    std::vector<std::string> results;
    Manager().Tweet("text", "https://game.example/", "", [&](const std::string& result) { results.push_back(result); });
    // Twice the usual delay, so a late answer would have been seen. The caller gets no callback at
    // all in this case, only the log line.
    h.StepSeconds(2.0f);
    EXPECT_TRUE(h.OpenedUrls().empty());
    EXPECT_TRUE(results.empty());
    EXPECT_TRUE(log.Contains("ShareURL is empty"));
}

TEST_F(Native, APhotoRollSaveAndNotificationsDoNothingHere) {
    int finished = 0;
    Manager().SaveCameraRoll("shot.png", [&](const std::string&) { ++finished; });
    Manager().SetLocalNitificationAddTime("また遊んでね", 3600);
    Manager().ClearLocalNitification();
    h.StepSeconds(2.0f);
    // The callback is kept, not called: a caller that waits for the save hears nothing until the
    // message below arrives.
    EXPECT_EQ(finished, 0);
    // The answer the helper would send still reaches the caller.
    Manager().GetGameObject()->SendMessage("SaveCameraRollFinished", "ok");
    EXPECT_EQ(finished, 1);
}

}  // namespace
