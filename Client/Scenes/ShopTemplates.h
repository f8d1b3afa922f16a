#pragma once
// Scene data of the shop, its confirmation, the gift box and the login-bonus
// calendar, and the Add functions that place them in a scene.
//
//   kShopDialogTemplate        ShopDialog over a dim cover that takes every
//                              tap: the title, the gem and coin balances, the
//                              gem and coin tabs ("GemTab", "CoinTab"), the
//                              list (scrollRoot "Content"), "BuyButton" (the
//                              purchase dialog) and "CloseButton"
//   kShopItemButtonTemplate    a shop row (ShopItemButton): thumbnail, name,
//                              comment, the sale label, the price with its
//                              gem or coin mark; the whole row is its button
//   kShopConfirmDialogTemplate ShopConfirmDialog: thumbnail, the question,
//                              "YesButton" and "NoButton"
//   kInventoryDialogTemplate   InventoryDialog: the pending and history tabs
//                              ("NonRecieveTab", "RecievedTab"), the list,
//                              "AllAcceptButton" and "CloseButton"
//   kInventoryNonRecievedButtonTemplate  a pending gift row, its own button
//   kInventoryRecievedButtonTemplate     a history row: no button, no taps
//   kLoginBonusDialogTemplate  LoginBonusDialog: seven day frames ("Day0" to
//                              "Day6", each with its "Thumbnail" image) and
//                              "CloseButton"
//
// Names, comments and prices are drawn as plain text (no rich-text tags).
// The dialogs use the standard dialog controller without its sound
// (AnimationDialog plays "dialog_open"), and the UI and shop sheets: the Add
// functions load both.

#include "engine/core/object_template.h"

namespace Engine {
class RectTransform;
}
namespace Client::Game::Dialog {
class InventoryDialog;
class LoginBonusDialog;
class ShopDialog;
}  // namespace Client::Game::Dialog

namespace Client::Scenes {

inline constexpr const char* kShopSheet = "Sprites/Shop/ShopSheet";
inline constexpr const char* kShopDialogTemplate = "Prefabs/Shop/ShopDialog";
inline constexpr const char* kShopItemButtonTemplate = "Prefabs/Shop/ShopItemButton";
inline constexpr const char* kShopConfirmDialogTemplate = "Prefabs/Shop/ShopConfirmDialog";
inline constexpr const char* kInventoryDialogTemplate = "Prefabs/Shop/InventoryDialog";
inline constexpr const char* kInventoryNonRecievedButtonTemplate = "Prefabs/Shop/InventoryNonRecievedButton";
inline constexpr const char* kInventoryRecievedButtonTemplate = "Prefabs/Shop/InventoryRecievedButton";
inline constexpr const char* kLoginBonusDialogTemplate = "Prefabs/Shop/LoginBonusDialog";

// Each adds its dialog, closed, as the last child of canvas (a root canvas's
// rect transform). The shop brings its confirmation (drawn above it). Call
// them before AddStandardDialogs, so the messages draw above the dialogs.
Game::Dialog::ShopDialog* AddShopDialog(Engine::RectTransform* canvas);
Game::Dialog::InventoryDialog* AddInventoryDialog(Engine::RectTransform* canvas);
Game::Dialog::LoginBonusDialog* AddLoginBonusDialog(Engine::RectTransform* canvas);

}  // namespace Client::Scenes
