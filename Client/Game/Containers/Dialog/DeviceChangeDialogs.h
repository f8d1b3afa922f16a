#pragma once
// The two dialogs of moving an account to another device, in the menu
// dialog's scene data. The password is shown, never logged.
//
//   DeviceChangeShowPasswordDialog::Show(password, onClosed)  the password
//       into passwordText, the size recomputed, then opened with onClosed
//   DeviceChangeInputPasswordDialog::Show(onClickedDecide, onClickedNoButton)
//       keeps onClickedDecide (it receives the entered text), replaces the
//       cancel callback only when one is given, opens without a closing
//       callback

#include <string>

#include "Client/Framework/UI/Dialog/InputTextDialog.h"
#include "Client/Framework/UI/Dialog/TextDialog.h"

namespace Client::Game::Containers::Dialog {

class DeviceChangeShowPasswordDialog : public Framework::UI::Dialog::TextDialog {
    ENGINE_COMPONENT(DeviceChangeShowPasswordDialog, "Client.Game.Containers.Dialog.DeviceChangeShowPasswordDialog")

public:
    Engine::Ref<Engine::Text> passwordText;

    DeviceChangeShowPasswordDialog() {
        titleHeight = 20;
        messagePaddingHeight = 40;
        buttonHeight = 100;
    }

    using TextDialog::Show;
    void Show(const std::string& password, Action onClosed) {
        if (passwordText) passwordText->SetText(password);
        UpdateSize();
        TextDialog::Show(std::move(onClosed));
    }
};

class DeviceChangeInputPasswordDialog : public Framework::UI::Dialog::InputTextDialog {
    ENGINE_COMPONENT(DeviceChangeInputPasswordDialog, "Client.Game.Containers.Dialog.DeviceChangeInputPasswordDialog")

public:
    using InputTextDialog::Show;
    void Show(TextAction decide, Action noButton) {
        onClickedDecide = std::move(decide);
        if (noButton) onClickedNoButton = std::move(noButton);
        TextDialog::Show(Action{});
    }
};

}  // namespace Client::Game::Containers::Dialog
