#pragma once
// The login-bonus calendar: one image per calendar day, in calendar order,
// each showing that day's product.
//
// Show(bonusId, currentDay, onClosed) puts the thumbnail of each row's product
// (its own, or its first item's when it has none) into image i of
// loginBonusImageList, then opens the dialog; onClosed runs when it has
// closed. Rows beyond the images are skipped (logged once per Show).
// currentDay is not marked. OnClickClose closes the dialog; a second press
// during the close does nothing.

#include <string>
#include <vector>

#include "Client/Framework/Observers/UI/Dialog/AnimationDialog.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace Client::Game::Dialog {

class LoginBonusDialog : public Framework::Observerss::UI::Dialog::AnimationDialog {
    ENGINE_COMPONENT(LoginBonusDialog, "Client.Game.Dialog.LoginBonusDialog")

public:
    std::vector<Engine::Ref<Engine::Image>> loginBonusImageList;
    std::vector<Engine::Ref<Engine::Image>> loginBonusGettedIconList;   // scene data; not changed here
    Engine::Ref<Engine::Text> nextComment;                              // scene data; not changed here
    Action onSelected = [] {};
    Action onCancel = [] {};

    using AnimationDialog::Show;
    void Show(int bonusId, int currentDay, Action onClosed);
    void OnClickClose();
    void CreateShopLoginBonusList() {}

private:
    bool closing = false;
};

}  // namespace Client::Game::Dialog
