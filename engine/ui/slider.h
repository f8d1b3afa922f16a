#pragma once
// Sliders: a selectable value between a minimum and a maximum, set by
// pressing or dragging along its area.
//
// The value is clamped to [min, max] (either order) and, with whole
// numbers, rounded to the nearest integer (halves to even). onValueChanged
// runs only when the value actually changes, also when a new minimum,
// maximum or whole-number setting moves it. The fill rect stretches from
// the start edge to the value; the handle rect sits at the value (both by
// their anchors, along the direction). A press or drag maps the pointer
// into the handle's parent rect (or the fill's parent, or the slider's own
// rect) and sets the value there at once (no drag threshold).

#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace Engine {

class RectTransform;

class Slider : public Selectable, public DragHandler, public InitializePotentialDragHandler {
    ENGINE_COMPONENT(Slider, "Engine.Slider")

public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    UIEvent<float> onValueChanged;

    float MinValue() const { return min_; }
    void SetMinValue(float v);
    float MaxValue() const { return max_; }
    void SetMaxValue(float v);
    bool WholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool on);
    float Value() const { return value_; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    // 0..1 between min and max (0 when they are equal).
    float NormalizedValue() const;
    void SetNormalizedValue(float v);

    Direction GetDirection() const { return direction_; }
    void SetDirection(Direction d);
    RectTransform* FillRect() const { return fillRect_.Get(); }
    void SetFillRect(RectTransform* rect);
    RectTransform* HandleRect() const { return handleRect_.Get(); }
    void SetHandleRect(RectTransform* rect);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;

private:
    float Clamp(float v) const;
    void Set(float v, bool notify);
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& eventData);
    int Axis() const;
    bool Reversed() const;

    float min_ = 0.0f;
    float max_ = 1.0f;
    bool wholeNumbers_ = false;
    float value_ = 0.0f;
    Direction direction_ = Direction::LeftToRight;
    Ref<RectTransform> fillRect_;
    Ref<RectTransform> handleRect_;
};

}  // namespace Engine
