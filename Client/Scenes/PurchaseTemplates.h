#pragma once
// Scene data of the item-pack purchase: the purchase dialog and its two row
// templates, and AddPurchaseController, which gives a scene its
// PurchaserController and dialog.
//
//   kPurchaseDialogTemplate           PurchaseDialog over a dim cover that takes
//                                     every tap: a panel with the title
//                                     PURCHASE_DIALOG_TITLE, a scroll list of
//                                     rows (scrollRoot "Content") and
//                                     "CancelButton" (UI_DIALOG_CANCEL); the
//                                     standard dialog controller without sound
//   kPurchaseFastItemButtonTemplate   a row (BuyList) for the fast-item packs:
//                                     icon, the name across the top, below it the
//                                     description and the price on an orange
//                                     plate; the whole row is its button
//   kPurchaseButtonTemplate           the same without the icon, the price on green
//
// The templates use the UI sheet: load it through the resource manager
// before making copies (AddPurchaseController does).

namespace Engine {
class RectTransform;
}
namespace Client::Game::Controllers {
class PurchaserController;
}

namespace Client::Scenes {

inline constexpr const char* kPurchaseDialogTemplate = "Prefabs/Purchase/PurchaseDialog";
inline constexpr const char* kPurchaseButtonTemplate = "Prefabs/Purchase/PurchaseButton";
inline constexpr const char* kPurchaseFastItemButtonTemplate = "Prefabs/Purchase/PurchaseFastItemButton";

inline constexpr float kPurchaseRowWidth = 552;
inline constexpr float kPurchaseRowHeight = 128;

// Adds a closed purchase dialog as the last child of canvas (a root canvas's
// rect transform) and the object "PurchaserController" with the scene's
// controller, its dialog set. Call it before AddStandardDialogs, so the
// error dialogs draw above the purchase dialog.
Game::Controllers::PurchaserController* AddPurchaseController(Engine::RectTransform* canvas);

}  // namespace Client::Scenes
