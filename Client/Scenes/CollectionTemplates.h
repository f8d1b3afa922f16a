#pragma once
// Scene data of the animal collection, pinned to the middle of their parent:
//
//   kSkinBannerTemplate       SkinAchievementContainer filling its parent's top:
//                             "Root" (hidden) holding the sliding "Back" plate
//                             with the turning "Circle" light, the animal's
//                             thumbnail and the unlock text
//   kCollectionButtonTemplate CollectionButton, 120 x 120: the frame and the
//                             animal's thumbnail; a tap calls OnClickButton
//
// They use the UI sheet, the gacha sheet (the light) and
// "City/Sprites/AnimalThumbnailSheet": load them before making copies.

namespace Client::Scenes {

inline constexpr const char* kAnimalThumbnailSheet = "City/Sprites/AnimalThumbnailSheet";
inline constexpr const char* kSkinBannerTemplate = "Prefabs/Collection/SkinAchievementBanner";
inline constexpr const char* kCollectionButtonTemplate = "Prefabs/Collection/CollectionButton";

// Registers both (RegisterAll calls it).
void RegisterCollectionTemplates();

}  // namespace Client::Scenes
