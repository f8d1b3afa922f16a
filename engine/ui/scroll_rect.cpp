/*
 * Scrolls content inside a view by moving the content's anchored position. Dragging, the wheel and
 * the normalised setters move it at once, while LateUpdate adds the glide and the elastic return
 * and measures the drag velocity that feeds the glide. CalculateOffset is the shared edge test: it
 * gives the correction that closes a gap between content and view, and the movement type decides
 * how that is applied. ReportIfChanged compares with prevNormalized_, so listeners hear only of
 * real changes.
 */
#include "engine/ui/scroll_rect.h"

#include <cmath>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/ui/event_data.h"
#include "engine/ui/rect_transform.h"

namespace Engine {

namespace {

// Critically damped spring toward target (the usual closed form).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    // Keeps the division below finite when the smoothing time is zero.
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // Never overshoot the target.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        // Comes out as zero, since output was just set to target. deltaTime must not be zero here;
        // LateUpdate checks that before calling.
        velocity = (output - target) / deltaTime;
    }
    return output;
}

// Turns a pull past the edge into the smaller distance shown, which nears viewSize but never
// reaches it. A pull of 100 on a view of 100 gives (1 - 1 / 1.55) * 100, about 35.5. The sign of
// the pull is kept.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0.0f) return 0.0f;
    return (1.0f - 1.0f / (std::fabs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize * Mathf::Sign(overStretching);
}

}  // namespace

void ScrollRect::SetContent(RectTransform* content) {
    content_ = content;
    // Takes the new content's position as already known, so the swap itself is not reported as a
    // scroll.
    prevNormalized_ = NormalizedPosition();
}

RectTransform* ScrollRect::ViewRect() const {
    if (RectTransform* v = viewport_.Get()) return v;
    return GetGameObject()->GetTransformAs<RectTransform>();
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
    RectTransform* view = ViewRect();
    if (!view) return {};
    const Rect r = view->GetRect();
    return {r.min(), r.max()};
}

ScrollRect::Bounds ScrollRect::ContentBounds() const {
    RectTransform* content = content_.Get();
    RectTransform* view = ViewRect();
    if (!content || !view) return {};
    // Measuring the content's corners in the view's local space accounts for scale and rotation
    // between the two.
    const Matrix4x4 toView = view->WorldToLocalMatrix();
    // Starts inside out, so the first corner replaces both limits.
    Vector2 min{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vector2 max = -min;
    for (const Vector3& corner : content->WorldCorners()) {
        const Vector2 p = toView.MultiplyPoint3x4(corner);
        min = Vector2::Min(min, p);
        max = Vector2::Max(max, p);
    }
    // Content smaller than the view counts as view-sized, kept on its pivot.
    const Bounds viewBounds = ViewBounds();
    const Vector2 viewSize = viewBounds.Size();
    const Vector2 pivot = content->Pivot();
    for (int axis = 0; axis < 2; ++axis) {
        // Content 100 high in a view of 300 has an excess of 200. With pivot 1 all of it goes
        // below, so the content rests at the top; with pivot 0.5 each side gets 100.
        const float excess = viewSize[axis] - (max[axis] - min[axis]);
        if (excess > 0.0f) {
            min[axis] -= excess * pivot[axis];
            max[axis] += excess * (1.0f - pivot[axis]);
        }
    }
    return {min, max};
}

Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType_ == MovementType::Unrestricted) return offset;
    const Bounds view = ViewBounds();
    const Bounds content = ContentBounds();
    const bool axes[2] = {horizontal_, vertical_};
    for (int axis = 0; axis < 2; ++axis) {
        if (!axes[axis]) continue;
        const float min = content.min[axis] + delta[axis];
        const float max = content.max[axis] + delta[axis];
        // ContentBounds is never smaller than the view, so only one edge can show a gap. With a
        // view of 0 to 100 and content of 0 to 300, a delta of 20 leaves a gap of 20 at the low
        // edge and the offset is -20.
        if (min > view.min[axis]) {
            offset[axis] = view.min[axis] - min;
        } else if (max < view.max[axis]) {
            offset[axis] = view.max[axis] - max;
        }
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* content = content_.Get();
    if (!content) return;
    const Vector2 current = content->AnchoredPosition();
    // A locked axis keeps its current value, so callers may pass a position that moves both.
    if (!horizontal_) position.x = current.x;
    if (!vertical_) position.y = current.y;
    if (position.x != current.x || position.y != current.y) content->SetAnchoredPosition(position);
}

// ---- Normalised position ---------------------------------------------------------

float ScrollRect::NormalizedOnAxis(int axis) const {
    const Bounds view = ViewBounds();
    const Bounds content = ContentBounds();
    const float hidden = content.Size()[axis] - view.Size()[axis];
    // With nothing hidden the ratio would divide by zero, so the result is just one end or the
    // other.
    if (hidden <= 0.0f) return view.min[axis] > content.min[axis] + 0.001f ? 1.0f : 0.0f;
    // Zero means the low edges meet, one the high edges. A view of 0 to 100 over content of -50 to
    // 250 hides 200 and gives 50 / 200 = 0.25.
    return (view.min[axis] - content.min[axis]) / hidden;
}

void ScrollRect::SetNormalizedOnAxis(float value, int axis) {
    RectTransform* content = content_.Get();
    if (!content) return;
    const Bounds view = ViewBounds();
    const Bounds contentBounds = ContentBounds();
    const float hidden = contentBounds.Size()[axis] - view.Size()[axis];
    // The reverse of NormalizedOnAxis: 0.25 with 200 hidden puts the content's low edge 50 below
    // the view's. The value isn't limited to 0..1, and the position is set directly, so an axis
    // locked for scrolling moves too.
    const float targetMin = view.min[axis] - value * hidden;
    const float shift = targetMin - contentBounds.min[axis];
    if (std::fabs(shift) <= 0.01f) return;
    Vector2 position = content->AnchoredPosition();
    position[axis] += shift;
    content->SetAnchoredPosition(position);
    // Otherwise a glide still under way would carry the content off the requested position.
    velocity_[axis] = 0.0f;
    ReportIfChanged();
}

float ScrollRect::HorizontalNormalizedPosition() const { return NormalizedOnAxis(0); }
float ScrollRect::VerticalNormalizedPosition() const { return NormalizedOnAxis(1); }
void ScrollRect::SetHorizontalNormalizedPosition(float v) { SetNormalizedOnAxis(v, 0); }
void ScrollRect::SetVerticalNormalizedPosition(float v) { SetNormalizedOnAxis(v, 1); }

void ScrollRect::SetNormalizedPosition(Vector2 v) {
    // Each axis reports for itself, so one call can invoke onValueChanged twice, first with the
    // new x and the old y.
    SetNormalizedOnAxis(v.x, 0);
    SetNormalizedOnAxis(v.y, 1);
}

void ScrollRect::ReportIfChanged() {
    const Vector2 now = NormalizedPosition();
    if (now.x == prevNormalized_.x && now.y == prevNormalized_.y) return;
    // Stored before the call, so a listener that scrolls again is compared with the latest value.
    prevNormalized_ = now;
    onValueChanged.Invoke(now);
}

// ---- Dragging ------------------------------------------------------------------------

void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left) return;
    // Pressing on gliding content stops it, even if no drag follows.
    velocity_ = Vector2::Zero();
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left || !IsActiveAndEnabled() || !content_.Get()) return;
    RectTransform* view = ViewRect();
    // The pointer is tracked in the view's space, which stays still while the content moves under
    // it.
    if (!view || !view->ScreenPointToLocalPoint(eventData.position, pointerStartLocal_)) return;
    contentStartPosition_ = content_->AnchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    if (!dragging_ || eventData.button != InputButton::Left || !IsActiveAndEnabled() || !content_.Get()) return;
    Vector2 local;
    RectTransform* view = ViewRect();
    if (!view || !view->ScreenPointToLocalPoint(eventData.position, local)) return;
    // Measured from the start of the drag rather than the last event, so errors don't add up and
    // the content stays with the pointer.
    Vector2 position = contentStartPosition_ + (local - pointerStartLocal_);
    // Past an edge, elastic content moves less the further it goes.
    const Vector2 offset = CalculateOffset(position - content_->AnchoredPosition());
    // This pins the content to the edge; elastic content then gets part of the pull back. Pulled
    // 100 too far in a view of 100, the offset is -100 and the content ends about 35.5 past the
    // edge.
    position += offset;
    if (movementType_ == MovementType::Elastic) {
        const Vector2 viewSize = ViewBounds().Size();
        for (int axis = 0; axis < 2; ++axis)
            if (offset[axis] != 0.0f) position[axis] -= RubberDelta(offset[axis], viewSize[axis]);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left) return;
    // The velocity is left in place for LateUpdate to glide on.
    dragging_ = false;
}

void ScrollRect::OnDisable() {
    // Without this reset, a drag or glide cut short by disabling would resume on enabling.
    dragging_ = false;
    velocity_ = Vector2::Zero();
}

void ScrollRect::OnScroll(PointerEventData& eventData) {
    if (!IsActiveAndEnabled() || !content_.Get()) return;
    // The wheel away from the user shows what lies above (or to the left).
    const float steps = eventData.scrollDelta.y;
    Vector2 position = content_->AnchoredPosition();
    // The wheel drives one axis only: horizontal scrolling gets it just when vertical is off.
    if (vertical_) {
        position.y -= steps * scrollSensitivity_;
    } else if (horizontal_) {
        position.x += steps * scrollSensitivity_;
    }
    // Clamped content is corrected at once; elastic content may pass the edge here and is brought
    // back by LateUpdate.
    if (movementType_ == MovementType::Clamped) position += CalculateOffset(position - content_->AnchoredPosition());
    SetContentAnchoredPosition(position);
    ReportIfChanged();
}

void ScrollRect::LateUpdate() {
    RectTransform* content = content_.Get();
    if (!content) return;
    // Unscaled time keeps scrolling alive while the game's time scale is zero.
    const float dt = Time::UnscaledDeltaTime();
    if (dt > 0.0f) {
        const Vector2 offset = CalculateOffset(Vector2::Zero());
        if (!dragging_ && (offset != Vector2::Zero() || velocity_ != Vector2::Zero())) {
            Vector2 position = content->AnchoredPosition();
            for (int axis = 0; axis < 2; ++axis) {
                if (movementType_ == MovementType::Elastic && offset[axis] != 0.0f) {
                    float speed = velocity_[axis];
                    // The offset is the distance back to the edge, so the spring aims at the edge
                    // itself and takes over from the glide on this axis. SmoothDamp updates speed
                    // in place.
                    position[axis] = SmoothDamp(position[axis], position[axis] + offset[axis], speed, elasticity_, dt);
                    if (std::fabs(speed) < 1.0f) speed = 0.0f;
                    velocity_[axis] = speed;
                } else if (inertia_) {
                    // The rate is the share of velocity kept per second, whatever the frame rate:
                    // at 0.25, half a second keeps half. Below one unit per second the glide ends,
                    // as the decay alone would never reach zero.
                    velocity_[axis] *= std::pow(decelerationRate_, dt);
                    if (std::fabs(velocity_[axis]) < 1.0f) velocity_[axis] = 0.0f;
                    position[axis] += velocity_[axis] * dt;
                } else {
                    velocity_[axis] = 0.0f;
                }
            }
            if (movementType_ == MovementType::Clamped) position += CalculateOffset(position - content->AnchoredPosition());
            SetContentAnchoredPosition(position);
        }
        if (dragging_ && inertia_) {
            const Vector2 newVelocity = (content->AnchoredPosition() - prevPosition_) / dt;
            // Blending evens out jerky pointer movement: a frame of 0.02 s gives the newest
            // velocity a weight of 0.2.
            velocity_ = Vector2::Lerp(velocity_, newVelocity, dt * 10.0f);
        }
    }
    // Recorded every frame, dragging or not, so the first frame of a drag measures only its own
    // movement.
    prevPosition_ = content->AnchoredPosition();
    ReportIfChanged();
}

}  // namespace Engine
