#pragma once
// Scene data of the standard dialogs: the OK, Yes/No and text-input dialog
// templates, their animator controller, and AddStandardDialogs, which gives
// a scene its DialogManager.
//
// Each dialog is a full-screen dim cover that takes every tap (nothing under
// an open dialog gets one) with a panel of the UI sheet in its middle: a
// title, a message (the input dialog: an input field instead), and buttons
// whose labels come from UI_DIALOG_OK, _YES, _NO, _DECIDE and _CANCEL
// through LocalizeObserver. Title and message heights follow their texts,
// and the panel's follows them (TextDialog::UpdateSize).
//
// The controller: "Idle" (the default: the closed pose, alpha 0 and the
// panel at scale 0.9, no events), "Open" (0.2 s: alpha 0 to 1, scale 0.9 to
// 1) and "Close" (the reverse), both ending in the event "AnimationEnd"; it
// animates the alpha of a canvas group on the dialog's object and the scale
// of its child "Panel". AnimationDialog::Hide plays the close's sound, and
// AnimationDialog::Show the open's, but TextDialog and its kinds play none
// on open: their controller's "Open" clip plays "click" at its start.

#include <memory>

#include "engine/anim/animator_controller.h"

namespace Engine {
class RectTransform;
}
namespace Client::Framework::UI::Dialog {
class DialogManager;
}

namespace Client::Scenes {

inline constexpr const char* kOkDialogTemplate = "Prefabs/Dialog/OkDialog";
inline constexpr const char* kYesNoDialogTemplate = "Prefabs/Dialog/YesNoDialog";
inline constexpr const char* kInputDialogTemplate = "Prefabs/Dialog/InputDialog";

inline constexpr float kDialogAnimationSeconds = 0.2f;

// openSound: the "Open" clip plays "click" (for TextDialog and its kinds).
std::shared_ptr<const Engine::AnimatorController> StandardDialogController(bool openSound = true);

// Adds, as the last child of canvas (a root canvas's rect transform), the
// object "DialogManager": a nested canvas drawn above the scene's own, the
// scene's DialogManager, and the three dialogs, closed. Loads the UI sheet
// through the resource manager. Call it once per scene builder.
Framework::UI::Dialog::DialogManager* AddStandardDialogs(Engine::RectTransform* canvas);

}  // namespace Client::Scenes
