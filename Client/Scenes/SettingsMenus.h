#pragma once
// Scene data of the settings menus. Each template's root fills its parent.
//
//   kStageSelectMenuTemplate  StageSelectMenuContainer: "Root" (hidden once
//       made) a dim cover with a 560 x 920 panel: the title
//       (STAGE_SELECT_MENU_TITLE), "TotalInfectCount", and one button per
//       ButtonType in a column, "Button" + the type's number (GoToTitle,
//       BGM, SE, ReplayMode, Blood, Vibration, InputType, Report, Review,
//       Cancel), each with its label "Text"; and "ReportText"
//       (STAGE_SELECT_MENU_REPORT_BUTTON) at the bottom, shown while the
//       panel is closed
//   kMenuContainerTemplate    MenuContainer: "MenuButton" (the menu's
//       opener, top right) and "MenuRoot" (hidden once made) a dim cover
//       with a 520 x 640 panel: the title (UI_MENU_TITLE), "Button0" ..
//       "Button4" (delete all, close, sound, vibration, language; the
//       language button does nothing) and "Version". Set gameCanvas after
//       making a copy.
//   kMenuDialogTemplate       MenuDialog: a dim cover with a 540 x 760 panel:
//       the title, the scroll list "Scroll" whose content gets the buttons,
//       "UserId", "Version" and "CloseButton"; closed once made
//   kMenuButtonTemplate       one menu-dialog button, 440 x 80, its label "Text"
//   kDeviceChangeShowPasswordTemplate   DeviceChangeShowPasswordDialog: an OK
//       dialog (DEVICE_CHANGE_SHOW_PASSWORD_TITLE, _TEXT) with the password
//       in large type under the message; closed once made
//   kDeviceChangeInputPasswordTemplate  DeviceChangeInputPasswordDialog:
//       the input dialog (DEVICE_CHANGE_INPUT_PASSWORD_TITLE); closed once made
//
// The templates use the UI sheet (load it through the resource manager) and
// ask their questions through the scene's standard dialogs.

namespace Client::Scenes {

inline constexpr const char* kStageSelectMenuTemplate = "Prefabs/UI/StageSelectMenu";
inline constexpr const char* kMenuContainerTemplate = "Prefabs/UI/MenuContainer";
inline constexpr const char* kMenuDialogTemplate = "Prefabs/Dialog/MenuDialog";
inline constexpr const char* kMenuButtonTemplate = "Prefabs/UI/MenuButton";
inline constexpr const char* kDeviceChangeShowPasswordTemplate = "Prefabs/Dialog/DeviceChangeShowPasswordDialog";
inline constexpr const char* kDeviceChangeInputPasswordTemplate = "Prefabs/Dialog/DeviceChangeInputPasswordDialog";

}  // namespace Client::Scenes
