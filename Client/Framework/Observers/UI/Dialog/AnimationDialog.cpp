/*
 * Opens and closes a dialog around animation states. Show and Hide store the callback, play the
 * sound and hand PlayState a completion, which reports the opening or leads to FinishClose. The
 * object must stay active until the close state ends, so deactivation happens only in that
 * completion.
 */
#include "Client/Framework/Observers/UI/Dialog/AnimationDialog.h"

#include "Client/Framework/Sounds/SoundManager.h"

namespace Client::Framework::Observerss::UI::Dialog {

void AnimationDialog::Show(Action closed) { Show(openAnimation, std::move(closed)); }

void AnimationDialog::Show(const std::string& dialogAnimationName, Action closed) {
    if (closed) onClosed = std::move(closed);
    SetActive(true);
    if (!animationSE.empty()) Sounds::SoundManager::Instance()->PlaySE(animationSE, 3);
    // The completion may run long after this call, so it holds a Ref and checks it instead of
    // capturing this.
    Engine::Ref<AnimationDialog> self(this);
    PlayState(dialogAnimationName, [self] {
        if (AnimationDialog* d = self.Get())
            if (auto opened = d->onOpened) opened();
    });
}

void AnimationDialog::Hide(Action closed) {
    if (closed) onClosed = std::move(closed);
    if (!animationSE.empty()) Sounds::SoundManager::Instance()->PlaySE(animationSE, 0);
    Engine::Ref<AnimationDialog> self(this);
    PlayState(closeAnimation, [self] {
        if (AnimationDialog* d = self.Get()) d->FinishClose();
    });
}

bool AnimationDialog::IsActive() {
    Engine::GameObject* go = cachedGameObject();
    return go && go->ActiveSelf();
}

void AnimationDialog::OnClick() {
    // Copied before the call, so the handler may assign a new onClicked while it runs.
    if (auto clicked = onClicked) clicked();
}

void AnimationDialog::PlayState(const std::string& state, Action completed) {
    AnimationObserver* observer = animation.Get();
    if (!observer) {
        Engine::Log::Warning(std::string(FullName()) + ": no animation observer; [" + state + "] ends at once");
        // Runs inside the caller: without an observer, onOpened or onClosed fires before Show or
        // Hide returns.
        completed();
        return;
    }
    observer->Play(state, std::move(completed));
}

void AnimationDialog::FinishClose() {
    SetActive(false);
    // A copy: the callback may show this dialog again and store another.
    if (auto closed = onClosed) closed();
}

}  // namespace Client::Framework::Observerss::UI::Dialog
