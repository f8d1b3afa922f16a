/*
 * Flips a button between its normal and pressed looks on pointer presses. Start hooks up the
 * pointer events and shows the normal look; OnPointerDown then passes the opposite of pressed to
 * Toggle, which applies sprites, colours and offsets. Toggle can also be called directly, even
 * before Start.
 */
#include "Client/Framework/Observers/UI/ToggleObserver.h"

#include "Client/Framework/Core/CachedComponent.h"

namespace Client::Framework::Observerss::UI {

Engine::Image* ToggleObserver::image() { return Core::CachedComponent(_image, *this); }

void ToggleObserver::Start() {
    // An assigned or existing trigger is reused; one is added only when neither is found.
    if (!_trigger) _trigger = GetComponent<Engine::EventTrigger>();
    if (!_trigger) _trigger = GetGameObject()->AddComponent<Engine::EventTrigger>();
    // EntryFor may add to the list, so each entry is used before the next is asked for.
    _trigger->EntryFor(Engine::EventTriggerType::PointerDown)
        .callback.AddListener(this, [this](Engine::BaseEventData&) { OnPointerDown(); });
    // The release only clears the guard; the look stays as the press left it.
    _trigger->EntryFor(Engine::EventTriggerType::PointerUp)
        .callback.AddListener(this, [this](Engine::BaseEventData&) { firstPressed = false; });
    KeepRestPositions();
    Toggle(false);
}

void ToggleObserver::KeepRestPositions() {
    // Keeping the positions once matters because a later call could read an already shifted
    // position as the rest position.
    if (restKept) return;
    restKept = true;
    if (Engine::Image* upper = upperImage.Get()) upperInitPosition = upper->GetTransform()->LocalPosition();
    if (Engine::Text* text = upperText.Get()) upperTextInitPosition = text->GetTransform()->LocalPosition();
}

void ToggleObserver::OnPointerDown() {
    // Further presses before a release are ignored, so pressed flips once per press.
    if (firstPressed) return;
    firstPressed = true;
    Toggle(!pressed);
}

void ToggleObserver::Toggle(bool active) {
    KeepRestPositions();   // a Toggle before Start moves from where the parts were built
    pressed = active;
    const Engine::Vector3 offset = active ? offsetPosition : Engine::Vector3::Zero();
    if (Engine::Image* own = image()) {
        const auto& sprite = active ? pressButtonSprite : normalButtonSprite;
        // A sprite replaces the colour change, so when only one state has a sprite, the colour set
        // by the other state remains.
        if (sprite) own->SetSprite(sprite);
        else own->SetColor(active ? pressButtonColor : Engine::Color::White);
    }
    if (Engine::Image* upper = upperImage.Get()) {
        // The offset is added to the rest position, not the current one, so repeated calls with
        // the same state do not make the part drift.
        upper->GetTransform()->SetLocalPosition(upperInitPosition + offset);
        const auto& sprite = active ? pressUpperSprite : normalUpperSprite;
        if (sprite) upper->SetSprite(sprite);
        else upper->SetColor(active ? pressColor : normalColor);
    }
    if (Engine::Text* text = upperText.Get()) {
        text->GetTransform()->SetLocalPosition(upperTextInitPosition + offset);
        text->SetColor(active ? pressColor : Engine::Color::White);
    }
}

}  // namespace Client::Framework::Observerss::UI
