#pragma once
// Scene data of the ranking widgets:
//
//   kRankingBarTemplate     RankingBar, 600 x 100: the bar plate, the rank badge
//                           (84) inside its ring (110) at the left, the place
//                           ("RankingText"), the name and the points; the
//                           player's frame over the whole bar, hidden
//   kPlayerListBarTemplate  PlayerListBar, 600 x 80: the plate, the badge (60)
//                           in its ring (80) and the name
//   kRankUpDialogTemplate   RankUpDialog over a dim cover that takes every tap:
//                           a panel with "ランクアップ！", the rank before (small,
//                           left), an arrow, the rank after (large, right) over
//                           the turning gold circle, and "CloseButton"
//                           (UI_DIALOG_OK); hidden
//
// Their sprites are on the UI sheet, the ranking sheet and the rank sheets:
// LoadRankingSheets before making copies.

namespace Client::Scenes {

inline constexpr const char* kRankingBarTemplate = "Prefabs/Ranking/RankingBar";
inline constexpr const char* kPlayerListBarTemplate = "Prefabs/Ranking/PlayerListBar";
inline constexpr const char* kRankUpDialogTemplate = "Prefabs/Ranking/RankUpDialog";
inline constexpr const char* kRankingSheet = "Sprites/Ranking/RankingSheet";

// Loads the UI, ranking and rank sheets through the resource manager, each
// cached before the call returns.
void LoadRankingSheets();

}  // namespace Client::Scenes
