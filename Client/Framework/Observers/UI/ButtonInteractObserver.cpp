/*
 * Keeps a button's look in step with its interactable flag, whether the change comes through
 * SetActive or directly on the button. Update compares the flag with the recorded state and calls
 * SetActive on a difference.
 */
#include "Client/Framework/Observers/UI/ButtonInteractObserver.h"

#include "Client/Framework/Core/CachedComponent.h"
#include "Client/Framework/Observers/UI/WidgetTint.h"

namespace Client::Framework::Observerss::UI {

Engine::Button* ButtonInteractObserver::button() { return Core::CachedComponent(_button, *this); }
Engine::Image* ButtonInteractObserver::image() { return Core::CachedComponent(_image, *this); }

bool ButtonInteractObserver::IsActive() {
    Engine::Button* b = button();
    return b && b->Interactable();
}

void ButtonInteractObserver::SetActive(bool active) {
    // The lists are gathered once and then reused, so texts and images added or activated below
    // the button later are not tinted.
    if (!listsCollected) {
        _textList = Detail::ActiveInChildren<Engine::Text>(GetGameObject());
        _imageList = Detail::ActiveInChildren<Engine::Image>(GetGameObject());
        listsCollected = true;
    }
    if (Engine::Image* i = image()) i->SetRaycastTarget(active);
    const Engine::Color colour = active ? enableTextColor : unableTextColor;
    Detail::Tint(_textList, colour);
    Detail::Tint(_imageList, colour);
    // Must equal the flag written to the button next; otherwise Update would see a difference and
    // apply the tint again.
    interactable = active;
    if (Engine::Button* b = button()) b->SetInteractable(active);
}

void ButtonInteractObserver::Start() {
    if (Engine::Button* b = button()) SetActive(b->Interactable());
}

void ButtonInteractObserver::Update() {
    Detail::FollowButton(button(), interactable, [this](bool flag) { SetActive(flag); });
}

}  // namespace Client::Framework::Observerss::UI
