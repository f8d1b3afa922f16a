/*
 * Supplies the store settings and the text names behind the enums. Key and Name use the enum value
 * as an index into a table, so the tables must keep the order of the declarations.
 */
#include "Client/Game/GameConfig.h"

#include <array>

#include "engine/core/settings.h"

namespace Client::Game {

namespace {

// The shipped values; a settings file or the environment may replace them.
constexpr std::string_view kDefaultStorePage = "https://play.google.com/store/apps/details";
constexpr std::string_view kDefaultURLScheme = "";

// These strings are the keys of stored values: changing one makes values saved under the old
// spelling unreachable.
constexpr std::array<std::string_view, 24> kSaveKeyNames{
    "StartUp", "CurrentStageIndex", "FastItemCount", "FastEnable", "MovieInterval", "BloodEffectOff",
    "OpenInfoDialog", "ReplayMode", "CurrentPoint", "TotalInfectCount", "StagePointCompensation",
    "CurrentCubeSheetIndex", "BuiedCubeItem", "BuiedBgItem", "NewStageProgress", "ActorArrowDisp",
    "Vibration", "FirstInstallVersion", "BackGroundState", "CurrentBackGroundIndex", "InputArrowType",
    "SoundBGMIndex", "EffectOffMode", "MaterForceUpdated",
};
// Catches a missing or surplus name, but not two swapped ones. It relies on MaterForceUpdated
// staying the last enumerator.
static_assert(kSaveKeyNames.size() == static_cast<std::size_t>(GameConfig::SaveKey::MaterForceUpdated) + 1);

constexpr std::array<std::string_view, 3> kEventNames{"Progress", "ShowVideo", "Purchaser"};

}  // namespace

const std::string& GameConfig::StoreURL() {
    // The id is appended as it is, so the setting has to be an address without a query of its own.
    static const std::string url = Engine::Settings::Get("StoreURL", kDefaultStorePage) + "?id=" + std::string(BundleId);
    return url;
}

const std::string& GameConfig::URLScheme() {
    static const std::string scheme = Engine::Settings::Get("URLScheme", kDefaultURLScheme);
    return scheme;
}

std::string_view GameConfig::Key(SaveKey key) {
    const auto i = static_cast<std::size_t>(key);
    // A negative value becomes a huge index in the cast, so one comparison covers both ends; out
    // of range gives an empty view.
    return i < kSaveKeyNames.size() ? kSaveKeyNames[i] : std::string_view{};
}

std::string_view GameConfig::Name(AnalyticsEventKey key) {
    const auto i = static_cast<std::size_t>(key);
    return i < kEventNames.size() ? kEventNames[i] : std::string_view{};
}

}  // namespace Client::Game
