#pragma once
// Buttons: a selectable that runs onClick when clicked with the left button
// (or tapped) while interactable.

#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace Engine {

class Button : public Selectable, public PointerClickHandler {
    ENGINE_COMPONENT(Button, "Engine.Button")

public:
    UIEvent<> onClick;

    void OnPointerClick(PointerEventData& eventData) override;
};

}  // namespace Engine
