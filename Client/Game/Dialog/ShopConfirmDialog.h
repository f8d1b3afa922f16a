#pragma once
// The confirmation of one shop row before the shop charges for it. (In the
// framework's dialog namespace, but it reads the game's products, so it
// lives with the game's dialogs.)
//
// Show(model, onClickedYes, onClickedNo) shows the product's thumbnail and
// "「{name}」x{count}を{currency}{price}枚で購入しますか？": the product's name
// or else its first item's, the first line's count, and the gem or coin price
// of the row. A row whose product is missing or has no item line is logged,
// not shown, and answered No at once.
//
// One answer per Show: Yes or No closes the dialog and runs its callback at
// the press; any later press before the next Show does nothing.

#include <functional>

#include "Client/Framework/Observers/UI/Dialog/AnimationDialog.h"
#include "Client/Game/Model/Master/ShopMaster.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace Client::Framework::UI::Dialog {

class ShopConfirmDialog : public Observerss::UI::Dialog::AnimationDialog {
    ENGINE_COMPONENT(ShopConfirmDialog, "Client.Framework.UI.Dialog.ShopConfirmDialog")

public:
    Action onClickedYesButton = [] {};
    Action onClickedNoButton = [] {};
    Engine::Ref<Engine::Image> thumbnail;
    Engine::Ref<Engine::Text> comment;

    using AnimationDialog::Show;
    void Show(const Game::Model::Master::ShopModel& model, Action onClickedYes, Action onClickedNo);
    void OnClickedYes();
    void OnClickedNo();

    bool IsAnswered() const { return answered; }

private:
    void Answer(const Action& callback);

    bool answered = true;   // nothing to answer before the first Show
};

}  // namespace Client::Framework::UI::Dialog
