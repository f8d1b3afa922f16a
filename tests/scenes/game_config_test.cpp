/*
 * Pins down the strings that the game's configuration hands out: store addresses built from a
 * settings file, and save and event keys spelled like their enum members. The last test compares
 * the framework's separate copies of some save keys with the game's, since the two are defined
 * apart.
 */
#include <gtest/gtest.h>

#include "Client/Framework/Core/SharedSaveKeys.h"
#include "Client/Game/GameConfig.h"
#include "Client/Game/Model/StageInfo.h"
#include "engine/core/settings.h"
#include "tests/support/temp_dir.h"

using Client::Game::GameConfig;

namespace {

TEST(GameConfig, StorePagesComeFromTheSettings) {
    Testing::TempDir dir;
    dir.Write("settings.json", R"({"StoreURL": "https://store.example/details", "URLScheme": "id4242"})");
    Engine::Settings::SetFile(dir / "settings.json");
    // The base address from the file gets the application's id appended as a query, while the
    // scheme is returned just as it was read.
    EXPECT_EQ(GameConfig::StoreURL(), "https://store.example/details?id=com.tolvane.word");
    EXPECT_EQ(GameConfig::URLScheme(), "id4242");
    // Nothing was written under this name, so the values above don't stay in force for later
    // tests.
    Engine::Settings::SetFile(dir / "none.json");
}

// The odd spellings are part of the stored keys. Correcting one would make values already saved
// under it unreachable.
TEST(GameConfig, SaveKeysAndEventsAreNamedByTheirMembers) {
    EXPECT_EQ(GameConfig::Key(GameConfig::SaveKey::StartUp), "StartUp");
    EXPECT_EQ(GameConfig::Key(GameConfig::SaveKey::BuiedCubeItem), "BuiedCubeItem");
    EXPECT_EQ(GameConfig::Key(GameConfig::SaveKey::MaterForceUpdated), "MaterForceUpdated");
    EXPECT_EQ(GameConfig::Name(GameConfig::AnalyticsEventKey::ShowVideo), "ShowVideo");
}

// If a copy drifted from the game's key, the framework and the game would read and write different
// entries without any error.
TEST(GameConfig, TheFrameworksCopiesOfSharedSaveKeysMatchTheGames) {
    using Client::Framework::Core::SharedSaveKey;
    EXPECT_EQ(SharedSaveKey::Vibration, GameConfig::Key(GameConfig::SaveKey::Vibration));
    EXPECT_EQ(SharedSaveKey::NewStageProgress, GameConfig::Key(GameConfig::SaveKey::NewStageProgress));
    EXPECT_EQ(SharedSaveKey::FirstInstallVersion, GameConfig::Key(GameConfig::SaveKey::FirstInstallVersion));
    EXPECT_EQ(SharedSaveKey::StartUp, GameConfig::Key(GameConfig::SaveKey::StartUp));
    using Client::Game::Model::StageInfo;
    EXPECT_EQ(SharedSaveKey::ForwordStage, StageInfo::Key(StageInfo::SaveKey::ForwordStage));
}

}  // namespace
