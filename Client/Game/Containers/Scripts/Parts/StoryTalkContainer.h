#pragma once
// The talk dialog of a scenario: one text in a line-breaking text widget.
//
//   Show(text, onCompleted)  sets the text and opens the dialog; onCompleted
//                            runs once the dialog has closed (after the
//                            close animation)
//   OnClick()                the player's tap (a full-screen button of the
//                            scene data): closes the open dialog; taps while
//                            it closes do nothing
//
// The message "Close" (for scripts, through ScriptMessageTarget) closes the
// open dialog as a tap does.

#include <string>

#include "Client/Framework/Observers/UI/Dialog/AnimationDialog.h"
#include "Client/Framework/UI/TextEx.h"

namespace Client::Game::Containers::Scripts::Parts {

class StoryTalkContainer : public Client::Framework::Observerss::UI::Dialog::AnimationDialog {
    ENGINE_COMPONENT(StoryTalkContainer, "Client.Game.Containers.Scripts.Parts.StoryTalkContainer")

public:
    Engine::Ref<TextEx> text;

    StoryTalkContainer();

    using AnimationDialog::Show;
    void Show(const std::string& message, Action onCompleted);
    void Hide(Action onClosed) override;
    void OnClick() override;
    bool IsClosing() const { return closing_; }

private:
    bool closing_ = false;   // a close has started since the last Show
};

}  // namespace Client::Game::Containers::Scripts::Parts
