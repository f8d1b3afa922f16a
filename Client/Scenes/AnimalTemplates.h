#pragma once
// Scene data of the animal collection viewer and its animal models.
//
//   kAnimalModelPrefix + name   an animal model (one per side view of
//       "City/Sprites/AnimalSideSheet", named as the sprite: "Cat", "Dog", …):
//       a SkinnedMeshRenderer with a low plinth (the engine's cylinder) whose
//       material colour is the model's tint, and the child "Side", a
//       SpriteRenderer with the animal's side view standing on the plinth in
//       that same tint. Turned about y it foreshortens like a card.
//   kCollectionAnchorTemplate   the viewer's invisible anchor point, 60 x 60
//   kCollectionViewerTemplate   CollectionContainer (not yet initialised) at
//       the world origin, hidden: "Root" holds the canvas "ViewerBack"
//       (sorting order kViewerSortingOrder: the cover, the panel, its title
//       and the page view "Pages" with its "Content"), the "Stage" far behind
//       the main camera (the models' parent "Models" and "ViewerCamera",
//       orthographic, drawn in canvas order kViewerSortingOrder + 1, layer
//       "UI" only) and the canvas "ViewerFront" (kViewerSortingOrder + 2:
//       "MissionText", the gauge "Gauge", "SelectButton", "CloseButton").
//
// They use the UI sheet and "City/Sprites/AnimalSideSheet": load both
// before making copies.

namespace Client::Scenes {

inline constexpr const char* kAnimalSideSheet = "City/Sprites/AnimalSideSheet";
inline constexpr const char* kAnimalModelPrefix = "City/Prefabs/Animals/";
inline constexpr const char* kCollectionAnchorTemplate = "Prefabs/Collection/ScrollViewPoint";
inline constexpr const char* kCollectionViewerTemplate = "Prefabs/Collection/CollectionViewer";
inline constexpr int kViewerSortingOrder = 20;

// Registers the models, the anchor and the viewer (RegisterCollectionTemplates calls it).
void RegisterAnimalTemplates();

}  // namespace Client::Scenes
