/*
 * Ties a text field to the decide and cancel callbacks of an input dialog. Show fills in the
 * default text and stores the callbacks; a press calls the stored one first and then hides the
 * dialog. A widget that is not linked is passed over.
 */
#include "Client/Framework/UI/Dialog/InputTextDialog.h"

namespace Client::Framework::UI::Dialog {

void InputTextDialog::Show(const std::string& defaultText, TextAction decide, Action cancel) {
    SetDefaultText(defaultText);
    onClickedDecide = std::move(decide);
    if (cancel) onClickedNoButton = std::move(cancel);
    TextDialog::Show(Action{});
}

void InputTextDialog::SetTitle(const std::string& title) {
    if (Engine::Text* t = titleText.Get()) t->SetText(title);
}

void InputTextDialog::SetDefaultText(const std::string& defaultText) {
    if (Engine::Text* placeholder = defaultTextField.Get()) placeholder->SetText(defaultText);
    if (Engine::InputField* field = inputField.Get()) field->SetText(defaultText);
}

std::string InputTextDialog::GetInputText() {
    std::string text;
    if (Engine::InputField* field = inputField.Get()) text = field->GetText();
    else if (Engine::Text* shown = inputTextField.Get()) text = shown->GetText();
    // SetDefaultText writes the default to the placeholder too, so a user who clears the default
    // "Bob" and presses decide still gives "Bob", not an empty text.
    if (text.empty())
        if (Engine::Text* placeholder = defaultTextField.Get()) text = placeholder->GetText();
    return text;
}

void InputTextDialog::OnTextDecide() {
    // Called through a copy, since the callback may assign a new onClickedDecide and must not
    // destroy the function that is running.
    if (auto decide = onClickedDecide) decide(GetInputText());
    Hide(Action{});
}

void InputTextDialog::OnClickedCancel() {
    if (auto cancel = onClickedNoButton) cancel();
    Hide(Action{});
}

}  // namespace Client::Framework::UI::Dialog
