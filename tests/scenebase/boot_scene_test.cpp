// The boot scene over the packaged masters: the first-launch defaults, the
// once-per-process set-up and the choice of the next scene.
#include <gtest/gtest.h>

#include "Client/Framework/Scenes/SceneManager.h"
#include "Client/Framework/Servers/CoinManager.h"
#include "Client/Framework/Sounds/SoundManager.h"
#include "Client/Game/Model/StageInfo.h"
#include "Client/Game/Scene/BootScene.h"
#include "tests/scenebase/scenebase_fixture.h"

namespace SceneBaseTest {
namespace {

using Client::Framework::Scenes::SceneManager;
using Client::Framework::Servers::CoinManager;
using Client::Framework::Sounds::SoundManager;
using Client::Game::Scene::BootScene;
using Key = GameConfig::SaveKey;

constexpr int kFadeFrames = 15;   // 0.25 s of 1/60 s frames

// Each test boots on top of the fixture's fresh process. Boot() can run more than once in a test,
// with NewProcess in between, to act out later launches on the same save store.
class BootSceneTest : public SceneBaseFixture {
protected:
    // Loads the packaged boot scene, pointed at test scenes, and steps until
    // it has started.
    BootScene* Boot() {
        // NewProcess empties the scene registry, so the two empty targets are registered on each
        // boot. Without them the fade would have no scene of that name to end in.
        for (const char* name : {"Opening", "Normal"}) Engine::SceneRegistry::Register(name, [](Engine::Scene&) {});
        EXPECT_TRUE(h.LoadScene("BootScene"));
        auto* boot = Engine::FindObjectOfType<BootScene>();
        EXPECT_NE(boot, nullptr);
        // EXPECT_NE doesn't leave the function, so the null has to be caught here before boot is
        // used. The callers' ASSERT_TRUE then ends the test.
        if (!boot) return nullptr;
        EXPECT_EQ(boot->openingScene, "MainScene");   // the scene data's choice
        EXPECT_EQ(boot->normalScene, "MainScene");
        // Both names are replaced before stepping to the start, because the start is where the
        // next scene is chosen.
        boot->openingScene = "Opening";
        boot->normalScene = "Normal";
        EXPECT_TRUE(StepUntil([boot] { return boot->IsStarted(); }));
        return boot;
    }
    static std::string ActiveScene() { return Engine::SceneLoader::ActiveScene().Name(); }
    // The frames until the active scene is no longer the boot scene.
    int FramesUntilLoaded() {
        // Counts steps, giving up at 100. A scene that never loads therefore returns 100, which
        // fails the comparison with kFadeFrames instead of hanging the run.
        int frames = 0;
        while (ActiveScene() == "BootScene" && frames < 100) {
            h.Step();
            ++frames;
        }
        return frames;
    }
};

TEST_F(BootSceneTest, AFreshInstallationGetsItsDefaultsAndFadesToTheOpeningScene) {
    ASSERT_TRUE(Boot());
    // Int gives -1 for a key that isn't stored, so 1 shows that the first start wrote the counter.
    EXPECT_EQ(Int(Key::StartUp), 1);
    const auto& volume = SoundManager::Instance()->volume;
    EXPECT_EQ(volume.BGM(), 0.5f);
    EXPECT_EQ(volume.SE(), 0.5f);
    EXPECT_EQ(volume.Voice(), 0.5f);
    EXPECT_FALSE(volume.Mute());
    // The volume is saved as a whole percentage, so 0.5 is stored as 50.
    EXPECT_EQ(Int("SoundBGMVolume"), 50);   // saved, and read back by the once-per-process step
    EXPECT_EQ(Int(Key::FastItemCount), 3);
    EXPECT_EQ(Int(Key::Vibration), 1);
    EXPECT_EQ(PlayerPrefsEx::GetString(std::string(GameConfig::Key(Key::FirstInstallVersion))), Engine::Application::Version());
    EXPECT_EQ(CoinManager::Instance()->Coins(), 100);
    EXPECT_EQ(Int("Coins"), 100);

    for (auto key : {Key::CurrentCubeSheetIndex, Key::CurrentBackGroundIndex}) EXPECT_EQ(Int(key), 1) << GameConfig::Key(key);
    EXPECT_EQ(Int("BuiedCubeItem1"), 1);
    EXPECT_EQ(Int("BuiedBgItem1"), 1);
    // NewProcess set the rate to -1, so 60 can only come from the boot.
    EXPECT_EQ(Engine::Time::TargetFrameRate(), 60);
    EXPECT_TRUE(SceneBase::IsInitalized());
    EXPECT_TRUE(log.Contains("BootScene.Initalize"));
    EXPECT_TRUE(log.Contains("SceneBase [Initialized]"));

    SceneManager* scenes = SceneManager::Instance();
    // The fade is already requested when IsStarted turns true, so the frames counted below cover
    // the whole fade.
    EXPECT_EQ(scenes->CurrentStep(), SceneManager::Step::FadeOut);
    ASSERT_NE(scenes->CurrentTransition(), nullptr);
    EXPECT_EQ(scenes->CurrentTransition()->GetGameObject()->Name(), "ColorFadeTransition");
    EXPECT_EQ(scenes->TargetSceneName(), "Opening");
    EXPECT_EQ(FramesUntilLoaded(), kFadeFrames);
    EXPECT_EQ(ActiveScene(), "Opening");
}

TEST_F(BootSceneTest, TheSecondStartOnlyCountsAndAnOpenedStageLeadsToTheNormalScene) {
    ASSERT_TRUE(Boot());
    // The player's own choices since the first start must survive the second.
    SoundManager::Instance()->volume.SetBGM(0.75f);
    SetInt(Key::FastItemCount, 7);
    SetInt(Key::Vibration, 0);
    CoinManager::Instance()->Set(42);
    SetInt(Key::CurrentCubeSheetIndex, 3);
    PlayerPrefsEx::SetString(std::string(GameConfig::Key(Key::FirstInstallVersion)), "0.0.9", true);
    // With an opened stage stored, the next boot goes to normalScene. The fresh profile of the
    // test above, with none, goes to openingScene.
    Client::Game::Model::StageInfo::Instance()->SetForwordStage(3);

    // Drops the objects and the once-per-process state but keeps the save store, so the next
    // Boot() sees a returning player and StartUp goes from 1 to 2.
    NewProcess();
    ASSERT_TRUE(Boot());
    EXPECT_EQ(Int(Key::StartUp), 2);
    EXPECT_EQ(Int("SoundBGMVolume"), 75);
    EXPECT_EQ(SoundManager::Instance()->volume.BGM(), 0.75f);
    EXPECT_EQ(Int(Key::FastItemCount), 7);
    EXPECT_EQ(Int(Key::Vibration), 0);
    EXPECT_EQ(CoinManager::Instance()->Coins(), 42);
    EXPECT_EQ(Int(Key::CurrentCubeSheetIndex), 3);
    EXPECT_EQ(PlayerPrefsEx::GetString(std::string(GameConfig::Key(Key::FirstInstallVersion))), "0.0.9");
    EXPECT_EQ(SceneManager::Instance()->TargetSceneName(), "Normal");
    EXPECT_EQ(FramesUntilLoaded(), kFadeFrames);
    EXPECT_EQ(ActiveScene(), "Normal");
}

// The cube sheet's default depends on two stored keys, its own index and BuiedCubeItem1, with
// CurrentBgSheetIndex as the fallback. Each row stores a different mix of them before booting.
TEST_F(BootSceneTest, SkinDefaultsKeepAChosenSkinUnlessTheFirstSkinIsMissing) {
    struct Case {
        const char* name;
        int cubeSheet, bgSheet, firstCubeBought;   // -1: not stored
        int expectedCubeSheet;
    };
    // The second row loses sheet 4 and gets 1 because BuiedCubeItem1 is absent. In the third the
    // item is there but the sheet isn't, so the background sheet's 2 is copied. With neither sheet
    // stored the result is 0, not the 1 of a fresh installation.
    const Case cases[] = {
        {"a set skin stays", 4, 2, 1, 4},
        {"a missing first skin still resets it", 4, 2, -1, 1},
        {"no skin yet takes the background sheet", -1, 2, 1, 2},
        {"no skin and no background sheet", -1, -1, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row needs an empty store, since NewProcess keeps the old one and the previous row's
        // keys would make a -1 column untrue.
        Engine::Prefs::UseMemory();
        NewProcess();
        if (c.cubeSheet >= 0) SetInt(Key::CurrentCubeSheetIndex, c.cubeSheet);
        if (c.bgSheet >= 0) SetInt("CurrentBgSheetIndex", c.bgSheet);
        if (c.firstCubeBought >= 0) SetInt("BuiedCubeItem1", c.firstCubeBought);
        // The first background counts as bought in each row, so its index must stay at 3 and only
        // the cube columns decide the outcome.
        SetInt("BuiedBgItem1", 1);
        SetInt(Key::CurrentBackGroundIndex, 3);
        ASSERT_TRUE(Boot());
        EXPECT_EQ(Int(Key::CurrentCubeSheetIndex), c.expectedCubeSheet);
        // Holds for the second row too, which began without the key: the reset also stores the
        // first cube as bought.
        EXPECT_EQ(Int("BuiedCubeItem1"), 1);
        EXPECT_EQ(Int(Key::CurrentBackGroundIndex), 3);   // the first background was already bought
    }
}

}  // namespace
}  // namespace SceneBaseTest
