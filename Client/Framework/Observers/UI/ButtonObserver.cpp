/*
 * Applies the enabled or disabled look only when SetActive is called; nothing here watches the
 * button for changes made elsewhere.
 */
#include "Client/Framework/Observers/UI/ButtonObserver.h"

#include "Client/Framework/Core/CachedComponent.h"
#include "Client/Framework/Observers/UI/WidgetTint.h"

namespace Client::Framework::Observerss::UI {

Engine::Button* ButtonObserver::button() { return Core::CachedComponent(_button, *this); }
Engine::Image* ButtonObserver::image() { return Core::CachedComponent(_image, *this); }

void ButtonObserver::SetActive(bool active) {
    if (Engine::Button* b = button()) b->SetInteractable(active);
    if (Engine::Image* i = image()) i->SetRaycastTarget(active);
    // Leaves before collecting, so the text list is built at the first call made with
    // textEffective on, not necessarily at the first call.
    if (!textEffective) return;
    if (!textsCollected) {
        _textList = Detail::ActiveInChildren<Engine::Text>(GetGameObject());
        textsCollected = true;
    }
    Detail::Tint(_textList, active ? enableTextColor : unableTextColor);
}

}  // namespace Client::Framework::Observerss::UI
