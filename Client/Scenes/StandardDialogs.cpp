/*
 * Builds the object trees of the three standard dialogs and puts copies of them into a scene.
 * NewDialogFrame makes the cover, animator and panel, NewDialog adds the dialog component and the
 * title, and the Build and Make functions add texts, buttons and listeners before switching the
 * root off. RegisterStandardDialogTemplates files the Make functions under template paths and
 * AddStandardDialogs looks those paths up, so registration has to come first. The child name
 * "Panel" and the closed scale tie the frame to the clips of StandardDialogController.
 */
#include "Client/Scenes/StandardDialogs.h"

#include <functional>
#include <string>

#include "Client/Framework/Localizations/LocalizeObserver.h"
#include "Client/Framework/UI/Dialog/DialogManager.h"
#include "Client/Scenes/Scenes.h"
#include "Client/Scenes/UiBuild.h"

namespace Client::Scenes {

using Framework::Observerss::AnimationObserver;
using Framework::UI::Dialog::DialogManager;
using Framework::UI::Dialog::InputTextDialog;
using Framework::UI::Dialog::TextDialog;
using Framework::UI::Dialog::YesNoDialog;

namespace {

constexpr Engine::Color kPlaceholderInk{0.55f, 0.58f, 0.65f, 1};
constexpr Engine::Color kCover{0, 0, 0, 0.55f};
constexpr float kPanelWidth = 540;
// Shared by the panel's initial scale and the closed end of the clips; if the two differed, the
// panel would jump when the animator takes over.
constexpr float kClosedScale = 0.9f;
// The panel's parts, from its top and its bottom edge (layout units). With
// TextDialog's defaults the panel is title + message + 160 tall: 28 above
// the title, 20 between the texts, 112 below the message.
constexpr float kTitleTop = 28;
// The buttons reach up to 20 + 72 = 92, which leaves 20 free below the message.
constexpr float kMessageBottom = 112;
constexpr float kButtonBottom = 20;

// The empty path addresses the object that carries the animator, where the canvas group sits, and
// "Panel" its child, so renaming that child would leave the scale curves without a target. The
// curves are straight lines: halfway through Open, at 0.1 s, alpha is 0.5 and the scale 0.95.
std::shared_ptr<Engine::AnimationClip> DialogClip(const char* name, float alphaFrom, float alphaTo, float scaleFrom,
                                                  float scaleTo, float length) {
    auto clip = std::make_shared<Engine::AnimationClip>(name);
    clip->AddCurve("", Engine::AnimatedProperty::CanvasGroupAlpha,
                   Engine::AnimationCurve::Linear(0, alphaFrom, length, alphaTo));
    for (auto axis : {Engine::AnimatedProperty::LocalScaleX, Engine::AnimatedProperty::LocalScaleY})
        clip->AddCurve("Panel", axis, Engine::AnimationCurve::Linear(0, scaleFrom, length, scaleTo));
    return clip;
}

// Turns off raycasts so that a text never takes the tap meant for the button or field under it.
// Horizontal overflow stays at the component's default; a caller that needs a single unwrapped
// line sets it itself, as the input field's two texts do.
Engine::Text* NewText(Engine::RectTransform* rect, int fontSize, Engine::FontStyle style, Engine::TextAnchor anchor,
                      Engine::Color colour) {
    auto* text = rect->GetGameObject()->AddComponent<Engine::Text>();
    text->SetFontSize(fontSize);
    text->SetFontStyle(style);
    text->SetColor(colour);
    text->SetAlignment(anchor);
    text->SetVerticalOverflow(Engine::VerticalWrapMode::Overflow);
    text->SetRaycastTarget(false);
    return text;
}

}  // namespace

// Pinned uses the anchor as the pivot too, so a top text hangs from its upper edge and a bottom
// text stands on its lower one. The sign of the offset follows: the title gets y = -28 from the
// top, the message y = +112 from the bottom.
Engine::Text* PanelText(const std::string& name, Engine::RectTransform* panel, bool top, float edge, float height,
                        int fontSize, Engine::FontStyle style) {
    Engine::RectTransform* rect = Pinned(name, panel, {0.5f, top ? 1.0f : 0.0f}, {kDialogTextWidth, height},
                                         {0, top ? -edge : edge});
    Engine::Text* text = NewText(rect, fontSize, style, Engine::TextAnchor::MiddleCenter, kInk);
    // The fitter takes over the height from the text's preferred size, so the height passed in is
    // just the starting value; the width stays fixed.
    rect->GetGameObject()->AddComponent<Engine::ContentSizeFitter>()->verticalFit =
        Engine::ContentSizeFitter::FitMode::PreferredSize;
    return text;
}

// The image goes on rect itself and becomes the button's target graphic, while the label is a
// child, since it needs its own offset.
Engine::Button* TextButton(Engine::RectTransform* rect, const char* sprite, const char* key, const char* sceneText,
                           int fontSize) {
    Engine::Image* plate = SlicedImage(rect->GetGameObject(), sprite);
    auto* button = rect->GetGameObject()->AddComponent<Engine::Button>();
    button->SetTargetGraphic(plate);
    Engine::RectTransform* labelRect = Stretched("Text", rect);
    labelRect->SetAnchoredPosition({0, 3});   // over the button's face, above its lip
    NewText(labelRect, fontSize, Engine::FontStyle::Bold, Engine::TextAnchor::MiddleCenter, Engine::Color::White)
        ->SetText(sceneText);
    // A null key adds no observer, so sceneText then stays for good.
    if (key) labelRect->GetGameObject()->AddComponent<Framework::Localizations::LocalizeObserver>()->SetLocalizeKey(key);
    return button;
}

Engine::Button* PanelButton(const std::string& name, Engine::RectTransform* panel, float x, const char* sprite,
                            const char* key, const char* sceneText) {
    return TextButton(Pinned(name, panel, {0.5f, 0}, kDialogButtonSize, {x, kButtonBottom}), sprite, key, sceneText);
}

// Leaves the frame in the same pose as the Idle clip, alpha 0 and scale 0.9, so it looks closed
// even before the animator has run. The dialog component is not added here; observer is returned
// so that the caller can hand it to that component.
DialogFrame NewDialogFrame(const std::string& name, Engine::Transform* parent, Engine::Vector2 panelSize,
                           bool openSound) {
    Engine::RectTransform* root = Stretched(name, parent);
    Engine::GameObject* go = root->GetGameObject();
    auto* cover = go->AddComponent<Engine::Image>();
    cover->SetColor(kCover);   // a raycast target over the whole screen
    go->AddComponent<Engine::CanvasGroup>()->SetAlpha(0);
    go->AddComponent<Engine::Animator>()->SetController(StandardDialogController(openSound));
    auto* observer = go->AddComponent<AnimationObserver>();
    Engine::RectTransform* panel = Pinned("Panel", root, {0.5f, 0.5f}, panelSize);
    panel->SetLocalScale({kClosedScale, kClosedScale, 1});
    SlicedImage(panel->GetGameObject(), "dialog_panel");
    return {go, panel, observer};
}

namespace {

// The cover, the panel, the title and the animation of a dialog; the dialog
// component is the one `add` puts on the root.
template <class T>
T* NewDialog(const std::string& name, Engine::Transform* parent, float panelHeight, const std::function<T*(Engine::GameObject*)>& add) {
    // Takes the default openSound, so these dialogs get the controller whose Open clip plays the
    // click.
    const DialogFrame frame = NewDialogFrame(name, parent, {kPanelWidth, panelHeight});
    // The result is used at once without a check, so add must return a component, not null.
    T* dialog = add(frame.root);
    dialog->animation = frame.observer;
    dialog->dialog = frame.panel;
    dialog->titleText = PanelText("Title", frame.panel, true, kTitleTop, 44, 34, Engine::FontStyle::Bold);
    return dialog;
}

template <class T>
std::function<T*(Engine::GameObject*)> Adds() {
    return [](Engine::GameObject* go) { return go->AddComponent<T>(); };
}

// Needs dialog->dialog, which NewDialog sets, because the text is made a child of that panel.
void AddMessage(TextDialog* dialog) {
    dialog->messageText =
        PanelText("Message", dialog->dialog.Get(), false, kMessageBottom, 36, 28, Engine::FontStyle::Normal);
}

Engine::GameObject* MakeOkDialog(Engine::Transform* parent) {
    return BuildOkDialog("OkDialog", parent, Adds<TextDialog>())->GetGameObject();
}

Engine::GameObject* MakeYesNoDialog(Engine::Transform* parent) {
    auto* dialog = NewDialog<YesNoDialog>("YesNoDialog", parent, 240, Adds<YesNoDialog>());
    AddMessage(dialog);
    // Half of a button plus half of the 24 gap: (210 + 24) / 2 = 117. The buttons' centres lie at
    // -117 and 117, so together they span 444 of the panel's 540.
    const float x = (kDialogButtonSize.x + 24) / 2;
    auto* no = PanelButton("NoButton", dialog->dialog.Get(), -x, "button_blue", "UI_DIALOG_NO", "いいえ");
    auto* yes = PanelButton("YesButton", dialog->dialog.Get(), x, "button_green", "UI_DIALOG_YES", "はい");
    no->onClick.AddListener(dialog, [dialog] { dialog->OnClickedNo(); });
    yes->onClick.AddListener(dialog, [dialog] { dialog->OnClickedYes(); });
    // Switched off last, once the tree is wired, so that the template and its copies start closed.
    dialog->GetGameObject()->SetActive(false);
    return dialog->GetGameObject();
}

Engine::GameObject* MakeInputDialog(Engine::Transform* parent) {
    return BuildInputDialog("InputDialog", parent, Adds<InputTextDialog>())->GetGameObject();
}

}  // namespace

TextDialog* BuildOkDialog(const std::string& name, Engine::Transform* parent,
                          const std::function<TextDialog*(Engine::GameObject*)>& add) {
    // 240 is the height for one-line texts: 28 + 44 for the title, a gap of 20, 36 for the message
    // and 112 below it.
    auto* dialog = NewDialog<TextDialog>(name, parent, 240, add);
    AddMessage(dialog);
    auto* ok = PanelButton("OkButton", dialog->dialog.Get(), 0, "button_green", "UI_DIALOG_OK", "OK");
    ok->onClick.AddListener(dialog, [dialog] { dialog->OnClick(); });
    dialog->GetGameObject()->SetActive(false);
    return dialog;
}

// Shares the frame and title with the other dialogs but calls no AddMessage, so messageText is
// left unset and the input field takes that place.
InputTextDialog* BuildInputDialog(const std::string& name, Engine::Transform* parent,
                                  const std::function<InputTextDialog*(Engine::GameObject*)>& add) {
    auto* dialog = NewDialog<InputTextDialog>(name, parent, 330, add);
    Engine::RectTransform* panel = dialog->dialog.Get();

    // The field spans 118 to 202 from the bottom: 26 above the buttons' top at 92, and 56 below a
    // title of the starting height, whose lower edge is at 330 - 28 - 44 = 258.
    Engine::RectTransform* fieldRect = Pinned("InputField", panel, {0.5f, 0}, {kDialogTextWidth, 84}, {0, 118});
    Engine::Image* plate = SlicedImage(fieldRect->GetGameObject(), "cell");
    auto* field = fieldRect->GetGameObject()->AddComponent<Engine::InputField>();
    field->SetTargetGraphic(plate);
    Engine::RectTransform* textRect = Stretched("Text", fieldRect);
    // On a stretched rect the size delta is added to the parent's size, so -40 leaves 460 - 40 =
    // 420, an inset of 20 on either side. The placeholder uses the same inset so that it lines up
    // with the typed text.
    textRect->SetSizeDelta({-40, 0});
    Engine::Text* typed = NewText(textRect, 32, Engine::FontStyle::Normal, Engine::TextAnchor::MiddleLeft, kInk);
    typed->SetHorizontalOverflow(Engine::HorizontalWrapMode::Overflow);
    Engine::RectTransform* placeholderRect = Stretched("Placeholder", fieldRect);
    placeholderRect->SetSizeDelta({-40, 0});
    Engine::Text* placeholder =
        NewText(placeholderRect, 32, Engine::FontStyle::Italic, Engine::TextAnchor::MiddleLeft, kPlaceholderInk);
    placeholder->SetHorizontalOverflow(Engine::HorizontalWrapMode::Overflow);
    field->SetTextComponent(typed);
    field->SetPlaceholder(placeholder);
    dialog->inputField = field;
    dialog->inputTextField = typed;
    dialog->defaultTextField = placeholder;

    const float x = (kDialogButtonSize.x + 24) / 2;
    auto* cancel = PanelButton("CancelButton", panel, -x, "button_blue", "UI_DIALOG_CANCEL", "キャンセル");
    auto* decide = PanelButton("DecideButton", panel, x, "button_green", "UI_DIALOG_DECIDE", "決定");
    cancel->onClick.AddListener(dialog, [dialog] { dialog->OnClickedCancel(); });
    decide->onClick.AddListener(dialog, [dialog] { dialog->OnTextDecide(); });
    // Submitting from the field takes the same path as the decide button, so both must stay on
    // OnTextDecide.
    field->onSubmit.AddListener(dialog, [dialog](const std::string&) { dialog->OnTextDecide(); });
    field->onValueChanged.AddListener(dialog, [dialog](const std::string&) { dialog->OnTextChange(); });
    dialog->GetGameObject()->SetActive(false);
    return dialog;
}

// Both variants are built on the first call, whichever is asked for, and kept in static locals.
// Dialogs share them, which is why they are handed out as const.
std::shared_ptr<const Engine::AnimatorController> StandardDialogController(bool openSound) {
    auto make = [](bool sound) {
        auto c = std::make_shared<Engine::AnimatorController>();
        Engine::AnimatorLayer& base = c->AddLayer("Base Layer");
        // Zero length with equal ends: a still pose, without an "AnimationEnd" that could be
        // mistaken for the end of an opening or closing.
        base.AddState("Idle", DialogClip("Idle", 0, 0, kClosedScale, kClosedScale, 0));
        auto open = DialogClip("Open", 0, 1, kClosedScale, 1, kDialogAnimationSeconds);
        if (sound) open->AddEvent(0, "PlaySE", "click");
        // Placed at the clip's exact length, so the length and the event time must change
        // together.
        open->AddEvent(kDialogAnimationSeconds, "AnimationEnd");
        base.AddState("Open", open);
        auto close = DialogClip("Close", 1, 0, 1, kClosedScale, kDialogAnimationSeconds);
        close->AddEvent(kDialogAnimationSeconds, "AnimationEnd");
        base.AddState("Close", close);
        return std::shared_ptr<const Engine::AnimatorController>(std::move(c));
    };
    static const auto withSound = make(true);
    static const auto silent = make(false);
    return openSound ? withSound : silent;
}

// Run this before AddStandardDialogs: InstantiateTemplate logs an error and returns null for a
// path that isn't registered, and the manager's dialog would then be null.
void RegisterStandardDialogTemplates() {
    Engine::Templates::Register(kOkDialogTemplate, MakeOkDialog);
    Engine::Templates::Register(kYesNoDialogTemplate, MakeYesNoDialog);
    Engine::Templates::Register(kInputDialogTemplate, MakeInputDialog);
}

DialogManager* AddStandardDialogs(Engine::RectTransform* canvas) {
    // Asked for before the copies are made, because SlicedImage takes sprites from the cached
    // sheet and gets null when it isn't loaded.
    Framework::Core::ResourceManager::Instance()->LoadSpriteSheets({kUiSpriteSheet});
    Engine::RectTransform* layer = Stretched("DialogManager", canvas);
    auto* nested = layer->GetGameObject()->AddComponent<Engine::Canvas>();
    // The override lets this canvas sort by its own order, 100, instead of its parent's.
    nested->SetOverrideSorting(true);
    nested->SetSortingOrder(100);
    auto* manager = layer->GetGameObject()->AddComponent<DialogManager>();
    manager->okDialog = InstantiateTemplate<TextDialog>(kOkDialogTemplate, layer);
    manager->yesNoDialog = InstantiateTemplate<YesNoDialog>(kYesNoDialogTemplate, layer);
    manager->inputDialog = InstantiateTemplate<InputTextDialog>(kInputDialogTemplate, layer);
    return manager;
}

}  // namespace Client::Scenes
