/*
 * Opens and closes a dialog by scaling it, with a single tween member serving both directions.
 * Deactivation and onClosed hang on the shrink's completion, so killing that tween in Show also
 * cancels the pending close.
 */
#include "Client/Framework/Observers/UI/Dialog/DialogBase.h"

#include "engine/tween/transform_tweens.h"

namespace Client::Framework::Observerss::UI::Dialog {

void DialogBase::Show(Action closed) {
    if (closed) onClosed = std::move(closed);
    tween.Kill();
    Engine::Transform* t = cachedTransform();
    if (!t) return;
    // Set to zero before activation so the dialog never appears at its old size; a Show during a
    // shrink therefore restarts from zero.
    t->SetLocalScale(Engine::Vector3::Zero());
    SetActive(true);
    tween = Engine::Tweens::Scale(t, Engine::Vector3::One(), openTime);
}

void DialogBase::Hide(Action closed) {
    if (closed) onClosed = std::move(closed);
    tween.Kill();
    Engine::Transform* t = cachedTransform();
    if (!t) return;
    Engine::Ref<DialogBase> self(this);
    tween = Engine::Tweens::Scale(t, Engine::Vector3::Zero(), openTime).OnComplete([self] {
        DialogBase* d = self.Get();
        if (!d) return;
        d->SetActive(false);
        // Called on a copy, since the callback may show this dialog again and replace onClosed.
        if (auto done = d->onClosed) done();
    });
}

bool DialogBase::IsActive() {
    Engine::GameObject* go = cachedGameObject();
    return go && go->ActiveSelf();
}

void DialogBase::OnClick() {
    if (auto clicked = onClicked) clicked();
}

}  // namespace Client::Framework::Observerss::UI::Dialog
