/*
 * Keeps a number within a range and shows it by moving the anchors of a fill and a handle. Value
 * changes pass through Set, which clamps, compares, redraws and then notifies. Pointer input goes
 * the other way: UpdateDrag turns a screen position into a fraction of the area's length and hands
 * it to SetNormalizedValue, which ends in the same Set.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/math/mathf.h"
#include "engine/ui/event_data.h"
#include "engine/ui/rect_transform.h"

namespace Engine {

float Slider::Clamp(float v) const {
    float out = Mathf::Clamp(v, std::min(min_, max_), std::max(min_, max_));
    if (wholeNumbers_) out = std::nearbyint(out);
    return out;
}

void Slider::Set(float v, bool notify) {
    const float next = Clamp(v);
    // The clamped value is compared: at 1 in a 0 to 1 range, a request for 5 becomes 1 and returns
    // without a callback.
    if (next == value_) return;
    value_ = next;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::SetMinValue(float v) {
    min_ = v;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
    max_ = v;
    // Set redraws only when the value moves, but a new limit also shifts the fraction: 5 sits at
    // 0.5 in 0 to 10 and at 0.25 in 0 to 20. Hence the separate UpdateVisuals call.
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool on) {
    wholeNumbers_ = on;
    Set(value_, true);
    UpdateVisuals();
}

float Slider::NormalizedValue() const {
    if (Mathf::Approximately(min_, max_)) return 0.0f;
    return Mathf::InverseLerp(min_, max_, value_);
}

void Slider::SetNormalizedValue(float v) { SetValue(Mathf::Lerp(min_, max_, v)); }

void Slider::SetDirection(Direction d) {
    direction_ = d;
    UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* rect) {
    fillRect_ = rect;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
    handleRect_ = rect;
    UpdateVisuals();
}

int Slider::Axis() const {
    return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1;
}

bool Slider::Reversed() const { return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom; }

void Slider::UpdateVisuals() {
    const int axis = Axis();
    const float n = NormalizedValue();
    if (RectTransform* fill = fillRect_.Get()) {
        Vector2 min = fill->AnchorMin(), max = fill->AnchorMax();
        // Only the anchors along the slider's axis change. At n = 0.25 the fill spans 0 to 0.25,
        // or 0.75 to 1 when reversed.
        min[axis] = Reversed() ? 1.0f - n : 0.0f;
        max[axis] = Reversed() ? 1.0f : n;
        fill->SetAnchors(min, max);
    }
    if (RectTransform* handle = handleRect_.Get()) {
        Vector2 min = handle->AnchorMin(), max = handle->AnchorMax();
        min[axis] = max[axis] = Reversed() ? 1.0f - n : n;
        handle->SetAnchors(min, max);
    }
}

void Slider::UpdateDrag(const PointerEventData& eventData) {
    RectTransform* area = nullptr;
    if (RectTransform* handle = handleRect_.Get()) area = dynamic_cast<RectTransform*>(handle->Parent());
    if (!area)
        if (RectTransform* fill = fillRect_.Get()) area = dynamic_cast<RectTransform*>(fill->Parent());
    if (!area) area = GetGameObject()->GetTransformAs<RectTransform>();
    Vector2 local;
    if (!area || !area->ScreenPointToLocalPoint(eventData.position, local)) return;
    const Rect r = area->GetRect();
    const int axis = Axis();
    const float length = r.size()[axis];
    if (length <= 0.0f) return;
    // With r.min at -50 and a length of 200, a local coordinate of 0 gives t = 0.25, or 0.75 when
    // reversed.
    const float t = Mathf::Clamp01((local[axis] - r.min()[axis]) / length);
    SetNormalizedValue(Reversed() ? 1.0f - t : t);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left || !IsInteractable()) return;
    // The base runs first, so the press is recorded before any value callback runs.
    Selectable::OnPointerDown(eventData);
    UpdateDrag(eventData);
}

void Slider::OnDrag(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left || !IsInteractable()) return;
    UpdateDrag(eventData);
}

void Slider::OnInitializePotentialDrag(PointerEventData& eventData) { eventData.useDragThreshold = false; }

}  // namespace Engine
