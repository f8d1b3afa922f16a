/*
 * Shows a tab as selected or not by recolouring its image and texts, using lazily found
 * components.
 */
#include "Client/Framework/Observers/UI/TabButton.h"

#include "Client/Framework/Core/CachedComponent.h"
#include "Client/Framework/Observers/UI/WidgetTint.h"

namespace Client::Framework::Observerss::UI {

Engine::Button* TabButton::button() { return Core::CachedComponent(_button, *this); }
Engine::Image* TabButton::image() { return Core::CachedComponent(_image, *this); }

void TabButton::SetActive(bool active) {
    // Once filled, the list is kept, so texts added later are not tinted; while empty, it is
    // searched again on each call.
    if (_textList.empty()) _textList = Detail::ActiveInChildren<Engine::Text>(GetGameObject());
    if (Engine::Image* i = image()) i->SetColor(active ? Engine::Color::White : Engine::Color::Gray);
    Detail::Tint(_textList, active ? enableTextColor : unableTextColor);
}

}  // namespace Client::Framework::Observerss::UI
