/*
 * Adds a closing flag to the animated dialog: Hide sets it, Show clears it, and in between both
 * the tap and the script message are ignored.
 */
#include "Client/Game/Containers/Scripts/Parts/StoryTalkContainer.h"

namespace Client::Game::Containers::Scripts::Parts {

StoryTalkContainer::StoryTalkContainer() {
    RegisterMessage("Close", [this](const std::string&) {
        if (IsActive() && !closing_) Close();
    });
}

void StoryTalkContainer::Show(const std::string& message, Action onCompleted) {
    if (TextEx* widget = text.Get()) widget->SetText(message);
    closing_ = false;
    AnimationDialog::Show(std::move(onCompleted));
}

void StoryTalkContainer::Hide(Action onClosed) {
    // Set before the base call, so a tap arriving during the hide is already refused.
    closing_ = true;
    AnimationDialog::Hide(std::move(onClosed));
}

void StoryTalkContainer::OnClick() {
    if (!IsActive() || closing_) return;
    AnimationDialog::OnClick();
    Close();
}

}  // namespace Client::Game::Containers::Scripts::Parts
