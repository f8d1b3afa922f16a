#pragma once
// Scene data of the collection: the dialog and the buttons of its two lists.
//
//   kCollectionDialogTemplate  CollectionDialog, a dim cover over the screen
//       with a 600 x 980 panel: the title (STAGE_SELECT_COLLECT_TITLE), the
//       points counter "TotalPoint" beside the price icon, the tabs
//       "CubeTab" and "BgTab" (ToggleObserver: blue, orange while chosen;
//       STAGE_SELECT_COLLECT_TAB_CUBE / _BG), the two lists "CubeView" and
//       "BgView" (three buttons to a row) and "CloseButton" (UI_MENU_CLOSE);
//       closed once made
//   kCubicItemButtonTemplate, kBgItemButtonTemplate  CubicItemButton,
//       170 x 210: the plate (the button's graphic), "Frame" (the lit frame,
//       hidden), "Picture", "Name", "CostIcon" and "CostText"
//
// The templates use the UI sheet and the widgets' sheet: load both through
// the resource manager (LoadSpriteSheets({kUiSpriteSheet, kMetaUiSpriteSheet}))
// before making a copy, and give the scene its standard dialogs.

namespace Client::Scenes {

inline constexpr const char* kCollectionDialogTemplate = "Prefabs/Dialog/CollectionDialog";
inline constexpr const char* kCubicItemButtonTemplate = "Prefabs/UI/CubicItemButton";
inline constexpr const char* kBgItemButtonTemplate = "Prefabs/UI/BgItemButton";

}  // namespace Client::Scenes
