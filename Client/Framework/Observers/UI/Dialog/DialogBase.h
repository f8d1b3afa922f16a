#pragma once
// The scale-tween alternative to AnimationDialog: Show grows the object from
// scale 0 to 1 over openTime, Hide shrinks it back and then deactivates it
// and runs the stored onClosed. A Show or Hide ends the tween of the one
// before it, so a late shrink never closes a dialog shown again.

#include "Client/Framework/Observers/UI/Dialog/IDialog.h"
#include "engine/tween/tween.h"

namespace Client::Framework::Observerss::UI::Dialog {

class DialogBase : public IDialog {
    ENGINE_COMPONENT(DialogBase, "Client.Framework.Observerss.UI.Dialog.DialogBase")

public:
    Action onClicked = [] {};
    Action onClosed = [] {};
    float openTime = 0.25f;

    void Show(Action onClosed) override;
    void Hide(Action onClosed) override;
    bool IsActive() override;
    void OnClick();

private:
    Engine::Tween tween;
};

}  // namespace Client::Framework::Observerss::UI::Dialog
