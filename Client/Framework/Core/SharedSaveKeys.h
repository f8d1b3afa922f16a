#pragma once
// Save keys the framework reads that belong to the game's tables (the game's
// GameConfig::SaveKey and StageInfo::SaveKey). The framework may not include
// the game, so it names them here; a game-layer test checks they agree.

#include <string_view>

namespace Client::Framework::Core {

struct SharedSaveKey {
    static constexpr std::string_view Vibration = "Vibration";                 // 1: vibration allowed
    static constexpr std::string_view NewStageProgress = "NewStageProgress";   // stage report version - 1
    static constexpr std::string_view FirstInstallVersion = "FirstInstallVersion";
    static constexpr std::string_view ForwordStage = "ForwordStage";           // the furthest opened stage
    static constexpr std::string_view StartUp = "StartUp";                     // scene starts so far
};

}  // namespace Client::Framework::Core
