#pragma once
// Rect transforms: the transform of every UI element. A rectangle laid out
// against the parent's rectangle by anchors, a pivot, an anchored position
// and a size delta.
//
//   anchorMin, anchorMax  fractions of the parent rect (0,0 bottom-left,
//                         1,1 top-right); equal anchors pin a point, apart
//                         they stretch the element with the parent
//   pivot                 fraction of the element's own rect: the point
//                         that sits at the local position, and the centre
//                         of rotation and scale
//   anchoredPosition      the pivot's offset from the anchor reference point
//                         (the anchors' point interpolated by the pivot)
//   sizeDelta             the size beyond the anchors' span: with equal
//                         anchors it is the size
//
// The rect (GetRect) is in the element's own local space: its position is
// -pivot * size. A parent that isn't a rect transform (or no parent) counts
// as a zero-size rect at the origin; a root canvas drives its own rect from
// the screen. Changing anchors, pivot or size delta keeps the anchored
// position; when an element's rect changes, its children keep their anchored
// positions (stretched children resize). Setting the local position (or
// re-parenting) moves the element: its anchored position follows. A new
// element starts at anchored position (0, 0).
//
// Screen points have the origin at the bottom-left and y up; on a
// screen-space canvas world units are screen pixels.

#include <array>

#include "engine/core/transform.h"
#include "engine/math/rect.h"
#include "engine/math/vector.h"

namespace Engine {

class RectTransform : public Transform {
    ENGINE_COMPONENT(RectTransform, "Engine.RectTransform")

public:
    enum class Axis { Horizontal, Vertical };

    // ---- Layout values ------------------------------------------------------
    Vector2 AnchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vector2 v);
    Vector2 AnchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    Vector2 Pivot() const { return pivot_; }
    void SetPivot(Vector2 v);
    Vector2 AnchoredPosition() const;
    void SetAnchoredPosition(Vector2 v);
    Vector2 SizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 v);

    // Makes the rect `size` long along the axis, keeping the anchors (the
    // size delta absorbs the difference).
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // ---- Derived geometry ---------------------------------------------------
    Rect GetRect() const;                       // local space
    Vector2 Size() const { return GetRect().size(); }
    // Corners in world space: bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> WorldCorners() const;
    std::array<Vector3, 4> LocalCorners() const;
    // The axis-aligned screen rectangle around the world corners (exact for
    // unrotated elements on a screen-space canvas).
    Rect ScreenRect() const;

    // ---- Screen points ------------------------------------------------------
    // The local point under a screen point: the view ray meets the element's
    // plane. False when the plane is edge-on to the screen or the element is
    // flattened (a zero scale).
    bool ScreenPointToLocalPoint(Vector2 screenPoint, Vector2& localPoint) const;
    bool ContainsScreenPoint(Vector2 screenPoint) const;

protected:
    void Awake() override { Place(); }
    void OnTransformChanged() override;

private:
    friend class Canvas;
    Rect ParentRect() const;
    Vector2 AnchorReference(const Rect& parentRect) const;
    Rect RectIn(const Rect& parentRect) const;
    // Compares the rect with the one children were last laid out against
    // and, when it changed, moves the children so their anchored positions
    // hold (recursively: stretched children change size too).
    void SyncLayout();
    void RelayoutChildren(const Rect& before, const Rect& now);
    // Runs change (which edits anchors, pivot or size delta), keeping the
    // anchored position, then lays out the children.
    template <class Change>
    void ChangeLayout(Change&& change);
    // A root canvas: the rect is `size`, centred on its position.
    void DriveAsRoot(Vector2 size);
    // A new element sits at its anchor reference (anchored position 0):
    // done when it wakes, or earlier when layout is first asked of it.
    void Place() const;

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100.0f, 100.0f};
    // The rect that the children's positions were laid out against.
    mutable Rect layoutRect_;
    mutable bool layoutRectValid_ = false;
    mutable bool placed_ = false;
};

}  // namespace Engine
