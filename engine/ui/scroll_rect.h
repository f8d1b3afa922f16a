#pragma once
// Scroll views: drag (or wheel) a content rect inside a viewport.
//
// The content moves by its anchored position, along the enabled axes only.
// Bounds are the content's corners seen from the viewport (the scroll
// view's own rect when no viewport is set); a content smaller than the
// viewport counts as viewport-sized, placed by its pivot.
//
// Movement types: Unrestricted; Elastic (the default: dragging past an edge
// meets growing resistance, and the content springs back over `elasticity`
// seconds after the release); Clamped (never past an edge). With inertia the
// content keeps the release velocity, which falls by decelerationRate per
// second (0.135: to 13.5 % after one second) and stops below 1 unit per
// second. Late updates use real time.
//
// The normalised position is 0 at the left (bottom) edge and 1 at the right
// (top) edge of the scroll range; with content no larger than the viewport
// it is 0 or 1 (1 when the content's bottom or left edge lies beyond the
// view's). onValueChanged reports it after every change since the content
// was set.
//
// The drag handlers are virtual: a subclass (a page-snapping view) may
// override them and call the base.

#include "engine/ui/event_handlers.h"
#include "engine/core/component.h"
#include "engine/math/rect.h"
#include "engine/ui/ui_event.h"

namespace Engine {

class RectTransform;

class ScrollRect : public Component,
                   public InitializePotentialDragHandler,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler,
                   public ScrollHandler {
    ENGINE_COMPONENT(ScrollRect, "Engine.ScrollRect")

public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    UIEvent<Vector2> onValueChanged;

    RectTransform* Content() const { return content_.Get(); }
    void SetContent(RectTransform* content);
    RectTransform* Viewport() const { return viewport_.Get(); }
    void SetViewport(RectTransform* viewport) { viewport_ = viewport; }
    bool Horizontal() const { return horizontal_; }
    void SetHorizontal(bool on) { horizontal_ = on; }
    bool Vertical() const { return vertical_; }
    void SetVertical(bool on) { vertical_ = on; }
    MovementType GetMovementType() const { return movementType_; }
    void SetMovementType(MovementType t) { movementType_ = t; }
    float Elasticity() const { return elasticity_; }
    void SetElasticity(float seconds) { elasticity_ = seconds; }
    bool Inertia() const { return inertia_; }
    void SetInertia(bool on) { inertia_ = on; }
    float DecelerationRate() const { return decelerationRate_; }
    void SetDecelerationRate(float rate) { decelerationRate_ = rate; }
    float ScrollSensitivity() const { return scrollSensitivity_; }   // units per wheel step
    void SetScrollSensitivity(float units) { scrollSensitivity_ = units; }
    Vector2 Velocity() const { return velocity_; }
    void SetVelocity(Vector2 v) { velocity_ = v; }
    bool IsDragging() const { return dragging_; }

    Vector2 NormalizedPosition() const { return {HorizontalNormalizedPosition(), VerticalNormalizedPosition()}; }
    void SetNormalizedPosition(Vector2 v);
    float HorizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float v);
    float VerticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float v);
    void StopMovement() { velocity_ = Vector2::Zero(); }

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;

protected:
    void LateUpdate() override;
    // A drag cut off by switching off gets no end-drag: it ends here.
    void OnDisable() override;

private:
    struct Bounds {
        Vector2 min, max;
        Vector2 Size() const { return max - min; }
    };
    RectTransform* ViewRect() const;
    Bounds ViewBounds() const;
    Bounds ContentBounds() const;
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 position);
    float NormalizedOnAxis(int axis) const;
    void SetNormalizedOnAxis(float value, int axis);
    void ReportIfChanged();

    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
    bool horizontal_ = true;
    bool vertical_ = true;
    MovementType movementType_ = MovementType::Elastic;
    float elasticity_ = 0.1f;
    bool inertia_ = true;
    float decelerationRate_ = 0.135f;
    float scrollSensitivity_ = 30.0f;

    Vector2 velocity_;
    bool dragging_ = false;
    Vector2 pointerStartLocal_;
    Vector2 contentStartPosition_;
    Vector2 prevPosition_;
    Vector2 prevNormalized_;  // last reported
};

}  // namespace Engine
