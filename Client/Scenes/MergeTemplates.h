#pragma once
// The merge table's and the level-up panel's templates and their sheet.
//
//   kMergeCellTemplate     a 96 x 96 DragAndDropCell with its MergeCellContainer
//                          and the slot picture (the pointer's target)
//   kMergeObjectTemplate   a 88 x 88 DragAndDropItem with its
//                          MergeObjectContainer: the unit picture (the item's
//                          own graphic, tinted while dragged) under its frame
//   kMergeRowTemplate      a row's plate
//   kLevelUpButtonTemplate a LevelUpButton on a plate button: "Title" (the
//                          caller sets its text or key), "Level", the price
//                          and the coin and video pictures
//   kEffectLightTemplate   an EffectLight whose "Circle" (the rays) is hidden
//                          until it plays
// The pictures come from kMergeSheet, which the scene loads first.

namespace Client::Scenes {

inline constexpr const char* kMergeSheet = "Merge/Sprites/MergeSheet";
inline constexpr const char* kMergeCellTemplate = "Prefabs/Merge/MergeCell";
inline constexpr const char* kMergeObjectTemplate = "Prefabs/Merge/MergeObject";
inline constexpr const char* kMergeRowTemplate = "Prefabs/Merge/MergeRow";
inline constexpr const char* kLevelUpButtonTemplate = "Prefabs/Merge/LevelUpButton";
inline constexpr const char* kEffectLightTemplate = "Prefabs/Merge/EffectLight";

}  // namespace Client::Scenes
