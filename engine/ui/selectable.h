#pragma once
// Selectables: the base of the interactive widgets (Button, Toggle, Slider,
// InputField). A selectable tracks the pointer over it and on it, and its
// selection, and shows its state by tinting its target graphic.
//
// State, first match wins:
//   Disabled     not interactable, or a canvas group above forbids it
//   Pressed      the left button (or a touch) went down on it and is held
//   Selected     it is the event system's selected object
//   Highlighted  the pointer is over it
//   Normal
// The colour-tint transition fades the target graphic's tint to the state's
// colour x colorMultiplier over fadeDuration seconds of real time (at once
// when it becomes enabled). The target graphic defaults to the graphic on
// the same object. Changes of the interactable flag apply at once; changes
// of canvas groups at the next input or late-update step.
//
// Pressing a selectable selects it; pressing elsewhere deselects it.

#include "engine/core/component.h"
#include "engine/math/color.h"
#include "engine/ui/event_handlers.h"

namespace Engine {

class Graphic;
namespace Detail {
class UIWorld;
}

struct ColorBlock {
    Color normalColor = Color::White;
    Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
    Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1};
    Color selectedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
    Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f};
    float colorMultiplier = 1.0f;   // 1 to 5
    float fadeDuration = 0.1f;      // seconds
    friend bool operator==(const ColorBlock&, const ColorBlock&) = default;
};

class Selectable : public Component,
                   public PointerEnterHandler,
                   public PointerExitHandler,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public SelectHandler,
                   public DeselectHandler {
    ENGINE_COMPONENT(Selectable, "Engine.Selectable")

public:
    enum class Transition { None, ColorTint };
    enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

    bool Interactable() const { return interactable_; }
    void SetInteractable(bool on);
    // The flag, active and enabled, and every canvas group above allowing it.
    bool IsInteractable() const;

    Transition GetTransition() const { return transition_; }
    void SetTransition(Transition t);
    const ColorBlock& Colors() const { return colors_; }
    void SetColors(const ColorBlock& colors);
    Graphic* TargetGraphic() const;
    void SetTargetGraphic(Graphic* graphic);   // null: the graphic on this object

    SelectionState CurrentSelectionState() const { return state_; }
    // Makes this the event system's selected object.
    void Select();

    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

    // Applies the state's look; instant skips the fade.
    virtual void DoStateTransition(SelectionState state, bool instant);
    // Re-evaluates the state and transitions when it changed.
    void Evaluate(bool instant = false);

private:
    friend class Detail::UIWorld;
    SelectionState ComputeState() const;
    void RefreshState() { Evaluate(false); }

    bool interactable_ = true;
    Transition transition_ = Transition::ColorTint;
    ColorBlock colors_;
    Ref<Graphic> targetGraphic_;
    SelectionState state_ = SelectionState::Normal;
    bool applied_ = false;
    bool pointerInside_ = false;
    bool pointerDown_ = false;
    bool hasSelection_ = false;
};

}  // namespace Engine
