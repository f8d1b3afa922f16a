#pragma once
// The game's compiled-in identity and constants, and the save keys that
// several subsystems share.
//
// StoreURL and URLScheme are settings (Engine::Settings): "StoreURL" is the
// address of the game's store page, to which "?id=" and BundleId are added;
// "URLScheme" the game's identifier in the other platform's store. Both are
// read once, at their first use.

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/vector.h"

namespace Client::Game {

class GameConfig {
public:
    static constexpr std::string_view BundleId = "com.tolvane.word";
    static const std::string& StoreURL();
    static const std::string& URLScheme();
    static constexpr std::string_view ScreenShotFile = "screenshot";

    static inline const std::vector<int> areaCharaList{1, -1, 2, -1, 3, -1, 4, -1, 5, -1};
    static inline const Engine::Vector3 MapCharaScale{60, 60, 1};

    static constexpr int InitialFastItemCount = 3;
    static constexpr int MovieIntervalCount = 3;
    static constexpr float PixelUnit = 0.01f;
    static constexpr int MaxAreaCount = 5;
    static constexpr int StageMaxCount = 20;
    static constexpr int TiledWidth = 15;
    static constexpr int TiledHeight = 18;
    static constexpr int StageTiledId = 9;
    static constexpr float TiledChipSize = 58.0f;
    static constexpr float FallSpeedScale = 1.0f;
    static constexpr int TutorialCollectionStageIndex = 20;
    static constexpr int StageClearAddCoin = 10;
    static constexpr int InterstitialInterval = 900;

    // ---- Shared save keys ---------------------------------------------------
    // The member's name is the key (Key(SaveKey::Vibration) is "Vibration");
    // some are prefixes with a number appended ("BuiedCubeItem" + "1").
    enum class SaveKey {
        StartUp, CurrentStageIndex, FastItemCount, FastEnable, MovieInterval, BloodEffectOff,
        OpenInfoDialog, ReplayMode, CurrentPoint, TotalInfectCount, StagePointCompensation,
        CurrentCubeSheetIndex, BuiedCubeItem, BuiedBgItem, NewStageProgress, ActorArrowDisp,
        Vibration, FirstInstallVersion, BackGroundState, CurrentBackGroundIndex, InputArrowType,
        SoundBGMIndex, EffectOffMode, MaterForceUpdated,
    };
    static std::string_view Key(SaveKey key);

    // ---- Analytics ----------------------------------------------------------
    enum class AnalyticsEventKey { Progress = 0, ShowVideo = 1, Purchaser = 2 };
    enum class AnalyticsSubEventKey { StageIndex = 0, StageResult = 1, StageScore = 2, VideoType = 3, GemCount = 4 };
    enum class AnalyticsVideoType { MovieHealHeart = 0, MovieAdd3Move = 1, MovieClearCoinUp = 2, MovieStartAbility = 3 };
    static std::string_view Name(AnalyticsEventKey key);  // the event's name: "ShowVideo"
};

}  // namespace Client::Game
