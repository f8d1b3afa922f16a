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

// The framework's list equals the members of the game's enumeration, in
// order, and neither a key nor a numbered key is a variable name.
template <class Enum, std::size_t N, class KeyOf>
void ExpectTheGamesKeys(const std::array<std::string_view, N>& list, Enum last, KeyOf key) {
    ASSERT_EQ(list.size(), static_cast<std::size_t>(last) + 1);
    for (std::size_t i = 0; i < N; ++i) {
        const std::string_view name = key(static_cast<Enum>(i));
        EXPECT_EQ(list[i], name);
        EXPECT_FALSE(ScriptVar::IsAllowedName(std::string(name))) << name;
        EXPECT_FALSE(ScriptVar::IsAllowedName(std::string(name) + "12")) << name;
    }
}

TEST(ReservedSaveKeys, HoldEveryGameConfigAndStageInfoKey) {
    ExpectTheGamesKeys(ReservedSaveKeys::gameConfig, GameConfig::SaveKey::MaterForceUpdated, GameConfig::Key);
    ExpectTheGamesKeys(ReservedSaveKeys::stageInfo, StageInfo::SaveKey::StageResult, StageInfo::Key);
}

}  // namespace
