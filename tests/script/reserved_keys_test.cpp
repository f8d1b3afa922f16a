// The framework's copy of the game's shared save keys matches the game's.
#include <gtest/gtest.h>

#include "Client/Framework/Scripts/ScriptVar.h"
#include "Client/Game/GameConfig.h"
#include "Client/Game/Model/StageInfo.h"

namespace {

using Client::Framework::Scripts::ReservedSaveKeys;
using Client::Framework::Scripts::ScriptVar;
using Client::Game::GameConfig;
using Client::Game::Model::StageInfo;

TEST(ReservedSaveKeys, HoldEveryGameConfigKeyInOrder) {
    const auto last = static_cast<int>(GameConfig::SaveKey::MaterForceUpdated);
    ASSERT_EQ(ReservedSaveKeys::gameConfig.size(), static_cast<std::size_t>(last + 1));
    for (int i = 0; i <= last; ++i) {
        const auto key = GameConfig::Key(static_cast<GameConfig::SaveKey>(i));
        EXPECT_EQ(ReservedSaveKeys::gameConfig[static_cast<std::size_t>(i)], key);
        EXPECT_FALSE(ScriptVar::IsAllowedName(std::string(key))) << key;
    }
}

TEST(ReservedSaveKeys, HoldEveryStageInfoKeyAndItsNumberedForms) {
    const auto last = static_cast<int>(StageInfo::SaveKey::StageResult);
    ASSERT_EQ(ReservedSaveKeys::stageInfo.size(), static_cast<std::size_t>(last + 1));
    for (int i = 0; i <= last; ++i) {
        const auto key = StageInfo::Key(static_cast<StageInfo::SaveKey>(i));
        EXPECT_EQ(ReservedSaveKeys::stageInfo[static_cast<std::size_t>(i)], key);
        EXPECT_FALSE(ScriptVar::IsAllowedName(std::string(key) + "12")) << key;
    }
}

}  // namespace
