#pragma once
// The two-button dialog. Yes and No run their stored callbacks and do not
// close the dialog: the callback is expected to call Hide.

#include "Client/Framework/UI/Dialog/TextDialog.h"

namespace Client::Framework::UI::Dialog {

class YesNoDialog : public TextDialog {
    ENGINE_COMPONENT(YesNoDialog, "Client.Framework.UI.Dialog.YesNoDialog")

public:
    Action onClickedYesButton = [] {};
    Action onClickedNoButton = [] {};

    using TextDialog::Show;
    // Stores both callbacks (none included), SetText, then Show(none).
    void Show(const std::string& title, const std::string& message, Action onClickedYes, Action onClickedNo);
    void OnClickedYes();
    void OnClickedNo();
};

}  // namespace Client::Framework::UI::Dialog
