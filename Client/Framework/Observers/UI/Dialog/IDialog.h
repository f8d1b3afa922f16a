#pragma once
// The base of every dialog: a UI element (rect transform and image) that
// opens, closes and says whether it is open.

#include <functional>

#include "Client/Framework/Observers/UI/ImageBehaviour.h"

namespace Client::Framework::Observerss::UI::Dialog {

class IDialog : public ImageBehaviour {
    ENGINE_COMPONENT(IDialog, "Client.Framework.Observerss.UI.Dialog.IDialog")

public:
    using Action = std::function<void()>;

    // Opens the dialog; onClosed runs once it has closed.
    virtual void Show(Action onClosed) = 0;
    virtual void Hide(Action onClosed) = 0;
    virtual bool IsActive() = 0;
};

}  // namespace Client::Framework::Observerss::UI::Dialog
