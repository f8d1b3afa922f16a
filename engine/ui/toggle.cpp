/*
 * Clicks and both setters go through Set, which stores the value, starts the graphic's alpha fade
 * and then notifies listeners. Enabling the toggle or giving it a graphic snaps the alpha to the
 * current value.
 */
#include "engine/ui/toggle.h"

#include "engine/ui/event_data.h"
#include "engine/ui/graphic.h"

namespace Engine {

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::SetGraphic(Graphic* graphic) {
    graphic_ = graphic;
    ShowGraphic(true);
}

void Toggle::Set(bool on, bool notify) {
    // Stopping on an equal value lets a listener call SetIsOn with the value it received without
    // recursing.
    if (isOn_ == on) return;
    isOn_ = on;
    ShowGraphic(toggleTransition_ == ToggleTransition::None);
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::ShowGraphic(bool instant) {
    if (Graphic* g = graphic_.Get()) g->CrossFadeAlpha(isOn_ ? 1.0f : 0.0f, instant ? 0.0f : 0.1f, true);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowGraphic(true);
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

}  // namespace Engine
