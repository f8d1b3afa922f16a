/*
 * Puts two stored callbacks behind a text dialog's buttons; a press runs a copy, so a callback may
 * replace the stored ones while it runs.
 */
#include "Client/Framework/UI/Dialog/YesNoDialog.h"

namespace Client::Framework::UI::Dialog {

void YesNoDialog::Show(const std::string& title, const std::string& message, Action onClickedYes, Action onClickedNo) {
    onClickedYesButton = std::move(onClickedYes);
    onClickedNoButton = std::move(onClickedNo);
    SetText(title, message);
    Show(Action{});
}

void YesNoDialog::OnClickedYes() {
    if (auto yes = onClickedYesButton) yes();
}

void YesNoDialog::OnClickedNo() {
    if (auto no = onClickedNoButton) no();
}

}  // namespace Client::Framework::UI::Dialog
