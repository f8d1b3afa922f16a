// "SaveClear" on a real save file: every save and loaded table gone, the game
// asks to be started again, and the next start is a first launch.
#ifdef KANAGRID_DEBUG

#include <gtest/gtest.h>

#include "Client/Framework/Core/PlayerPrefsEx.h"
#include "Client/Framework/Dao/Heap.h"
#include "Client/Framework/Scenes/Boot.h"
#include "Client/Framework/Servers/CoinManager.h"
#include "Client/Game/Model/Master/GameMasters.h"
#include "Client/Game/Scene/BootScene.h"
#include "Client/Game/Scene/Main/BootSceneDebug.h"
#include "Client/Game/Scene/SceneBase.h"
#include "Client/Scenes/Scenes.h"
#include "engine/prefs/prefs.h"
#include "tests/debugmenu/debug_menu_fixture.h"
#include "tests/support/temp_dir.h"

namespace DebugMenuTest {
namespace {

using Client::Framework::Core::PlayerPrefsEx;
using Client::Framework::Servers::CoinManager;

class SaveClearTest : public MenuFixture {
protected:
    void SetUp() override {
        Engine::Application::SetPersistentDataPath(data.Path());
        ASSERT_TRUE(Engine::Prefs::UseFile(data / "prefs.sqlite3"));
    }
    void TearDown() override {
        NewProcess();
        Engine::World::Reset();
        Engine::SceneRegistry::Clear();
        Engine::Prefs::UseMemory();
        Engine::Application::SetPersistentDataPath({});
    }

    // The start-up, the tables and the scenes as a new process finds them.
    static void NewProcess() {
        Engine::World::Reset();
        Client::Framework::Scenes::Boot::ResetInstanceForTests();
        Client::Game::Scene::SceneBase::ResetInitalizedForTests();
        Client::Framework::Dao::Heap::Instance()->AllClear();
        Client::Framework::Dao::MasterRegistry::RegisterFrameworkMasters();
        Client::Game::Model::Master::RegisterGameMasters();
        Engine::SceneRegistry::Clear();
        Client::Scenes::RegisterAll();
    }

    // The boot scene, started (the start-up has run).
    void Boot() {
        ASSERT_TRUE(h.LoadScene("BootScene"));
        auto* boot = Engine::FindObjectOfType<Client::Game::Scene::BootScene>();
        ASSERT_NE(boot, nullptr);
        for (int i = 0; i < 60 && !boot->IsStarted(); ++i) h.Step();
        ASSERT_TRUE(boot->IsStarted());
    }

    Testing::TempDir data;
};

TEST_F(SaveClearTest, EverySaveAndTableIsGoneAndTheNextStartIsAFirstLaunch) {
    NewProcess();
    Boot();
    EXPECT_EQ(PlayerPrefsEx::GetInt("StartUp", 0), 1);
    CoinManager::Instance()->Set(500);
    ASSERT_FALSE(Client::Framework::Dao::Heap::Instance()->data.empty());

    auto* menu = MakeMenu<Client::Game::Scene::Main::BootSceneDebug>();
    Open();
    ASSERT_TRUE(TapButton("SaveClear"));
    EXPECT_TRUE(h.RestartRequested());
    EXPECT_FALSE(menu->debugOpened);
    EXPECT_TRUE(Client::Framework::Dao::Heap::Instance()->data.empty());
    EXPECT_FALSE(PlayerPrefsEx::HasKey("StartUp"));
    EXPECT_FALSE(PlayerPrefsEx::HasKey("Coins"));

    // The shell: the world ends, the save file is closed; on the file as
    // the next process opens it, nothing.
    Engine::World::Reset();
    Engine::Prefs::UseMemory();
    ASSERT_TRUE(Engine::Prefs::UseFile(data / "prefs.sqlite3"));
    EXPECT_FALSE(PlayerPrefsEx::HasKey("StartUp"));
    EXPECT_FALSE(PlayerPrefsEx::HasKey("Coins"));

    NewProcess();
    Boot();
    EXPECT_EQ(PlayerPrefsEx::GetInt("StartUp", 0), 1);
    EXPECT_EQ(CoinManager::Instance()->Coins(), 100);
}

}  // namespace
}  // namespace DebugMenuTest

#endif  // KANAGRID_DEBUG
