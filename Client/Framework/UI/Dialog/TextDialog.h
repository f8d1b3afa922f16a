#pragma once
// The one-button message dialog: a title and a message on a panel whose
// height follows the two texts, and an OK button bound to OnClick.
//
//   Show(title, message, onClosed)  SetText, then Show(onClosed)
//   Show(onClosed)   stores onClosed when given and activates the object;
//                    one frame later (skipped when the dialog is gone by
//                    then, or was hidden in between) UpdateSize runs and
//                    "Open" plays. No sound here and no onOpened: the open
//                    clip carries its own sound event.
//   OnClick()        onClicked, then Hide(none)
//
// UpdateSize: panel height = title height + titleHeight + message height +
// messagePaddingHeight + buttonHeight, from the current heights of the two
// texts' rects (a missing title counts 0); nothing without a message text.
// With the defaults the panel is 160 units taller than its texts.

#include <string>

#include "Client/Framework/Observers/UI/Dialog/AnimationDialog.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace Client::Framework::UI::Dialog {

class TextDialog : public Observerss::UI::Dialog::AnimationDialog {
    ENGINE_COMPONENT(TextDialog, "Client.Framework.UI.Dialog.TextDialog")

public:
    Engine::Ref<Engine::RectTransform> dialog;   // the panel
    Engine::Ref<Engine::Text> titleText;         // either text may be missing
    Engine::Ref<Engine::Text> messageText;
    int titleHeight = 20;
    int messagePaddingHeight = 40;
    int buttonHeight = 100;

    using AnimationDialog::Show;
    // Each text only where its element exists.
    void SetText(const std::string& title, const std::string& message);
    void SetTextAnchor(Engine::TextAnchor anchor);
    void SetTextSize(int size);
    void Show(const std::string& title, const std::string& message, Action onClosed);
    void Show(Action onClosed) override;
    void Hide(Action onClosed) override;
    void UpdateSize();
    void OnClick() override;

private:
    void OpenNow();

    unsigned openRequest = 0;   // counts Shows and Hides; a pending open checks it
};

}  // namespace Client::Framework::UI::Dialog
