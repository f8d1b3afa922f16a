#pragma once
// Scene data of the gacha and equipment screens. Each template's root is the
// size given below, pinned to the middle of its parent (the result panel,
// page and movie fill it); copy them with InstantiateTemplate<T>.
//
//   kItemCellTemplate      ItemCellContainer, 120 x 150: the frame (normal,
//                          silver, gold of the gacha sheet), the picture, five
//                          stars under it ("StarRoot"), a "NEW" plate and the
//                          name line; a tap calls OnClick
//   kGachaResultTemplate   GachaResultContainer filling its parent: a dim cover,
//                          11 cells in rows of 3, 3, 3 and 2 (cell 4 in the
//                          middle of the 3 x 3), "BackButton" and "RetryButton"
//   kGachaMovieTemplate    GachaMovieContainer filling its parent: the prize
//                          capsule in rays and "SkipButton" (the whole cover
//                          also skips)
//   kGachaPagePrefix + a gacha's pagePrefabName ("PageCoin", "PageGem"):
//                          GachaPageContainer filling its parent: the gacha's
//                          name and comment ("Title", "Comment"), the item
//                          picture and name between "ArrowL" and "ArrowR", the
//                          draw buttons "OneButton" and "TenButton" with their
//                          prices, and "CancelButton"
//   kGachaBannerPrefix + a gacha's bannerPrefabName ("BannerCoin", "BannerGem"):
//                          GachaBannerContainer, 520 x 140: a coloured plate with
//                          the name and comment; a tap calls OnClicked
//
// Names from a master become template paths only through GachaTemplatePath,
// which refuses anything but a plain name. The templates use the UI sheet
// and kGachaSheet: load both before making copies.

#include <optional>
#include <string>

namespace Client::Scenes {

inline constexpr const char* kGachaSheet = "Sprites/Gacha/GachaSheet";
inline constexpr const char* kItemCellTemplate = "Prefabs/Gacha/ItemCell";
inline constexpr const char* kGachaResultTemplate = "Prefabs/Gacha/GachaResult";
inline constexpr const char* kGachaMovieTemplate = "Prefabs/Gacha/GachaMovie";
inline constexpr const char* kGachaPagePrefix = "Prefabs/Gacha/Page/";
inline constexpr const char* kGachaBannerPrefix = "Prefabs/Gacha/Banner/";

// prefix + name for a plain name; empty, logged, otherwise.
std::optional<std::string> GachaTemplatePath(const char* prefix, const std::string& name);

}  // namespace Client::Scenes
