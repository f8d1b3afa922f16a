/*
 * Turns left clicks into onClick calls, dropping them while the button isn't interactable.
 */
#include "engine/ui/button.h"

#include "engine/ui/event_data.h"

namespace Engine {

void Button::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left || !IsInteractable()) return;
    onClick.Invoke();
}

}  // namespace Engine
