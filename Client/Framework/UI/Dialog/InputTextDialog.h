#pragma once
// The text-input dialog: a title, an input field showing a default text,
// decide and cancel.
//
//   Show(defaultText, onClickedDecide, onClickedCancel)  SetDefaultText,
//       stores onClickedDecide (none included), replaces onClickedNoButton
//       only when a cancel callback is given, then TextDialog's Show(none)
//   OnTextDecide()     onClickedDecide(GetInputText()), then Hide(none)
//   OnClickedCancel()  onClickedNoButton, then Hide(none)
//   GetInputText()     the field's committed text (never an IME
//                      composition still showing), or the placeholder's
//                      text when that is empty

#include <functional>
#include <string>

#include "Client/Framework/UI/Dialog/YesNoDialog.h"
#include "engine/ui/input_field.h"

namespace Client::Framework::UI::Dialog {

class InputTextDialog : public YesNoDialog {
    ENGINE_COMPONENT(InputTextDialog, "Client.Framework.UI.Dialog.InputTextDialog")

public:
    using TextAction = std::function<void(const std::string&)>;

    TextAction onClickedDecide = [](const std::string&) {};
    Engine::Ref<Engine::InputField> inputField;
    Engine::Ref<Engine::Text> inputTextField;     // shows what is typed
    Engine::Ref<Engine::Text> defaultTextField;   // the placeholder showing the default

    using YesNoDialog::Show;
    void Show(const std::string& defaultText, TextAction onClickedDecide, Action onClickedCancel);
    void SetTitle(const std::string& title);
    // The placeholder and the field's text.
    void SetDefaultText(const std::string& defaultText);
    std::string GetInputText();
    void OnTextDecide();
    void OnClickedCancel();
    void OnTextChange() {}
};

}  // namespace Client::Framework::UI::Dialog
