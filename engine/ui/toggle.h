#pragma once
// Toggles: a selectable with an on/off value that each click flips. Its
// graphic (a check mark) shows while it is on: its tint alpha fades to 1 or
// 0 (over 0.1 s of real time with the Fade transition, at once with None).

#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace Engine {

class Toggle : public Selectable, public PointerClickHandler {
    ENGINE_COMPONENT(Toggle, "Engine.Toggle")

public:
    enum class ToggleTransition { None, Fade };

    UIEvent<bool> onValueChanged;

    bool IsOn() const { return isOn_; }
    void SetIsOn(bool on);                  // runs onValueChanged when it changes
    void SetIsOnWithoutNotify(bool on);
    Graphic* GetGraphic() const { return graphic_.Get(); }
    void SetGraphic(Graphic* graphic);
    ToggleTransition GetToggleTransition() const { return toggleTransition_; }
    void SetToggleTransition(ToggleTransition t) { toggleTransition_ = t; }

    void OnPointerClick(PointerEventData& eventData) override;

protected:
    void OnEnable() override;

private:
    void Set(bool on, bool notify);
    void ShowGraphic(bool instant);

    bool isOn_ = false;
    Ref<Graphic> graphic_;
    ToggleTransition toggleTransition_ = ToggleTransition::Fade;
};

}  // namespace Engine
