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

#include <functional>
#include <memory>
#include <string>

#include "engine/anim/animator_controller.h"
#include "engine/math/vector.h"
#include "engine/ui/text.h"

namespace Engine {
class Button;
class GameObject;
class RectTransform;
class Transform;
}  // namespace Engine
namespace Client::Framework::Observerss {
class AnimationObserver;
}
namespace Client::Framework::UI::Dialog {
class DialogManager;
class InputTextDialog;
class TextDialog;
}  // namespace Client::Framework::UI::Dialog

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

// ---- Building blocks for other dialogs in the same looks ----------------------

inline constexpr float kDialogTextWidth = 460;
inline constexpr Engine::Vector2 kDialogButtonSize{210, 72};

// A full-screen dim cover named `name` that takes every tap, with a canvas
// group (alpha 0), an animator playing StandardDialogController(openSound),
// an animation observer, and a child "Panel" of the UI sheet's
// "dialog_panel", panelSize large in the middle, in its closed pose. The
// caller adds the dialog component to root and sets its animation.
struct DialogFrame {
    Engine::GameObject* root = nullptr;
    Engine::RectTransform* panel = nullptr;
    Framework::Observerss::AnimationObserver* observer = nullptr;
};
DialogFrame NewDialogFrame(const std::string& name, Engine::Transform* parent, Engine::Vector2 panelSize,
                           bool openSound = true);

// A text of a panel pinned at its top or bottom edge, kDialogTextWidth wide,
// its height following its lines, growing away from that edge.
Engine::Text* PanelText(const std::string& name, Engine::RectTransform* panel, bool top, float edge, float height,
                        int fontSize, Engine::FontStyle style);
// A button of the UI sheet's sprite on rect with a white bold label: the
// localised key (none: sceneText stays), sceneText until the text service is
// ready.
Engine::Button* TextButton(Engine::RectTransform* rect, const char* sprite, const char* key, const char* sceneText,
                           int fontSize = 32);
// A TextButton of kDialogButtonSize at the panel's bottom, x from its centre.
Engine::Button* PanelButton(const std::string& name, Engine::RectTransform* panel, float x, const char* sprite,
                            const char* key, const char* sceneText);

// The OK and input dialogs' layouts, closed, with the dialog component that
// `add` puts on the root (a kind derived from TextDialog or InputTextDialog).
Framework::UI::Dialog::TextDialog* BuildOkDialog(
    const std::string& name, Engine::Transform* parent,
    const std::function<Framework::UI::Dialog::TextDialog*(Engine::GameObject*)>& add);
Framework::UI::Dialog::InputTextDialog* BuildInputDialog(
    const std::string& name, Engine::Transform* parent,
    const std::function<Framework::UI::Dialog::InputTextDialog*(Engine::GameObject*)>& add);

}  // namespace Client::Scenes
