/*
 * Turns pointer and selection events into one visible state and tints a graphic to match. The
 * event handlers record flags and call Evaluate, which derives the state from them and runs the
 * virtual DoStateTransition when the result differs from what was last shown. Enabling forces a
 * fresh, instant transition; disabling clears the flags.
 */
#include "engine/ui/selectable.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_data.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/internal/ui_world.h"

namespace Engine {

void Selectable::SetInteractable(bool on) {
    if (interactable_ == on) return;
    interactable_ = on;
    // The event system is cleared only if this object is its current one, so switching this widget
    // off cannot take the selection from another.
    if (!on && hasSelection_)
        if (EventSystem* system = EventSystem::Current(); system && system->CurrentSelectedGameObject() == GetGameObject())
            system->SetSelectedGameObject(nullptr);
    Evaluate();
}

bool Selectable::IsInteractable() const {
    return interactable_ && IsActiveAndEnabled() && CanvasGroup::GroupsAllowInteraction(GetGameObject());
}

void Selectable::SetTransition(Transition t) {
    transition_ = t;
    Evaluate(true);
}

void Selectable::SetColors(const ColorBlock& colors) {
    if (colors_ == colors) return;
    colors_ = colors;
    // The state itself is unchanged, so Evaluate would skip it; the transition is run directly to
    // show the new colours.
    if (IsActiveAndEnabled()) DoStateTransition(state_, false);
}

Graphic* Selectable::TargetGraphic() const {
    if (Graphic* g = targetGraphic_.Get()) return g;
    return GetComponent<Graphic>();
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    targetGraphic_ = graphic;
    if (IsActiveAndEnabled()) DoStateTransition(state_, true);
}

void Selectable::Select() {
    if (EventSystem* system = EventSystem::Current()) system->SetSelectedGameObject(GetGameObject());
}

// The order of the tests is the priority: a widget that is pressed, selected and hovered shows
// Pressed, and falls back to Selected once the button is up.
Selectable::SelectionState Selectable::ComputeState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pointerDown_) return SelectionState::Pressed;
    if (hasSelection_) return SelectionState::Selected;
    if (pointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::Evaluate(bool instant) {
    if (!IsActiveAndEnabled()) return;
    const SelectionState next = ComputeState();
    // applied_ tells whether state_ has been shown since enabling. Without it a widget enabled in
    // the Normal state, which is also the initial value of state_, would not get its normal tint.
    if (applied_ && next == state_) return;
    state_ = next;
    applied_ = true;
    DoStateTransition(state_, instant);
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    if (transition_ != Transition::ColorTint) return;
    Graphic* target = TargetGraphic();
    if (!target) return;
    Color c = colors_.normalColor;
    switch (state) {
        case SelectionState::Normal: c = colors_.normalColor; break;
        case SelectionState::Highlighted: c = colors_.highlightedColor; break;
        case SelectionState::Pressed: c = colors_.pressedColor; break;
        case SelectionState::Selected: c = colors_.selectedColor; break;
        case SelectionState::Disabled: c = colors_.disabledColor; break;
    }
    target->CrossFadeColor(c * colors_.colorMultiplier, instant ? 0.0f : colors_.fadeDuration, true, true);
}

void Selectable::OnEnable() {
    Detail::UIWorld::Add(Detail::UIWorld::Get().selectables, this);
    // The object may already be selected when this component is enabled, so the flag is read here
    // instead of waiting for OnSelect.
    if (EventSystem* system = EventSystem::Current(); system && system->CurrentSelectedGameObject() == GetGameObject())
        hasSelection_ = true;
    applied_ = false;
    Evaluate(true);
}

void Selectable::OnDisable() {
    if (auto* w = Detail::UIWorld::Find()) Detail::UIWorld::Remove(w->selectables, this);
    // Forgets pointer and selection, so a stale press or hover cannot show after re-enabling.
    pointerInside_ = pointerDown_ = hasSelection_ = false;
    applied_ = false;
    // Back to the untinted look, so a re-enabled widget starts clean.
    if (transition_ == Transition::ColorTint)
        if (Graphic* target = TargetGraphic()) target->CrossFadeColor(Color::White, 0.0f, true, true);
}

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    Evaluate();
}

void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
    Evaluate();
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left) return;
    if (IsInteractable() && eventData.eventSystem) eventData.eventSystem->SetSelectedGameObject(GetGameObject());
    // Recorded even when not interactable: ComputeState tests Disabled first, so the press shows
    // only once interaction is allowed.
    pointerDown_ = true;
    Evaluate();
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left) return;
    pointerDown_ = false;
    Evaluate();
}

void Selectable::OnSelect(BaseEventData&) {
    hasSelection_ = true;
    Evaluate();
}

void Selectable::OnDeselect(BaseEventData&) {
    hasSelection_ = false;
    Evaluate();
}

}  // namespace Engine
