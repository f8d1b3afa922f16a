/*
 * Works out element rects from anchors, pivot and size delta. The position is kept only as a local
 * position, so the anchored position is derived on each read. GetRect climbs the chain of rect
 * parents every time; layoutRect_ is not a cache for it but the old side of the comparison in
 * SyncLayout. The layout setters go through ChangeLayout, and a changed rect travels down the tree
 * through RelayoutChildren and each child's own SyncLayout.
 */
#include "engine/ui/rect_transform.h"

#include <cmath>

#include "engine/core/game_object.h"

namespace Engine {

namespace {
Vector2 Lerp2(Vector2 a, Vector2 b, Vector2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }
}  // namespace

// ---- Layout arithmetic --------------------------------------------------------

Rect RectTransform::ParentRect() const {
    auto* parent = dynamic_cast<const RectTransform*>(Parent());
    return parent ? parent->GetRect() : Rect{};
}

// The pivot picks the point between the anchors. With a parent from x = -100 to 100, anchors 0 and
// 1 and pivot 0.25, the reference is -100 + 200 * 0.25 = -50.
Vector2 RectTransform::AnchorReference(const Rect& parentRect) const {
    const Vector2 anchor = Lerp2(anchorMin_, anchorMax_, pivot_);
    return parentRect.min() + Vector2::Scale(parentRect.size(), anchor);
}

// Takes the parent rect as an argument so that RelayoutChildren can also ask for the rect under an
// older parent. A parent 200 wide with anchors 0 and 1 and size delta -20 gives a width of 180;
// pivot 0.5 then puts min.x at -90.
Rect RectTransform::RectIn(const Rect& parentRect) const {
    const Vector2 size = Vector2::Scale(parentRect.size(), anchorMax_ - anchorMin_) + sizeDelta_;
    const Vector2 min = -Vector2::Scale(pivot_, size);
    return {min.x, min.y, size.x, size.y};
}

Rect RectTransform::GetRect() const { return RectIn(ParentRect()); }

void RectTransform::Place() const {
    if (placed_) return;
    placed_ = true;
    // Const getters reach this too, so the first layout query may move the element.
    auto* self = const_cast<RectTransform*>(this);
    if (self->GetGameObject()) self->SetAnchoredPosition(Vector2::Zero());
}

Vector2 RectTransform::AnchoredPosition() const {
    Place();
    return Vector2(LocalPosition()) - AnchorReference(ParentRect());
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    placed_ = true;
    const Vector2 target = AnchorReference(ParentRect()) + v;
    const Vector3 local = LocalPosition();
    // An unchanged position skips SetLocalPosition, so callers can't count on that call to sync
    // the children.
    if (local.x == target.x && local.y == target.y) return;
    SetLocalPosition({target.x, target.y, local.z});
}

// ---- Keeping children in place ---------------------------------------------------

void RectTransform::SyncLayout() {
    const Rect now = GetRect();
    if (!layoutRectValid_) {
        // Nothing was laid out against an older rect yet.
        layoutRect_ = now;
        layoutRectValid_ = true;
        return;
    }
    if (now == layoutRect_) return;
    const Rect before = layoutRect_;
    // Stored before the children are touched, so a nested SyncLayout finds no change and doesn't
    // lay them out twice.
    layoutRect_ = now;
    RelayoutChildren(before, now);
}

void RectTransform::RelayoutChildren(const Rect& before, const Rect& now) {
    GameObject* owner = GetGameObject();
    if (!owner) return;
    // Copy: a child's hook may re-parent things.
    std::vector<Ref<RectTransform>> children;
    for (const auto& child : owner->Children())
        if (auto* rt = dynamic_cast<RectTransform*>(child->GetTransform())) children.emplace_back(rt);
    for (auto& ref : children) {
        RectTransform* child = ref.Get();
        if (!child) continue;
        // A child not yet placed is first put at anchored position zero against the old rect; the
        // shift below then carries it to the new one like its siblings.
        if (!child->placed_) {
            child->placed_ = true;
            const Vector2 reference = child->AnchorReference(before);
            const Vector3 local = child->LocalPosition();
            child->SetLocalPosition({reference.x, reference.y, local.z});
        }
        // The child's own rect before this change follows from ours.
        child->layoutRect_ = child->RectIn(before);
        child->layoutRectValid_ = true;
        // Moving by the difference of the references keeps the anchored position. If our right
        // edge goes from 100 to 150, a child with both anchors at x = 1 shifts by 50.
        const Vector2 shift = child->AnchorReference(now) - child->AnchorReference(before);
        if (shift.x != 0.0f || shift.y != 0.0f) {
            const Vector3 local = child->LocalPosition();
            child->SetLocalPosition({local.x + shift.x, local.y + shift.y, local.z});  // syncs the child
        } else {
            // A child that stays put may still have been stretched, for example one with centred
            // pivot and anchors 0 and 1 in a parent growing evenly on both sides.
            child->SyncLayout();
        }
    }
}

void RectTransform::OnTransformChanged() {
    placed_ = true;  // moved on purpose
    // Moves leave the rect as it was (a quick compare); a new parent may
    // stretch it.
    if (layoutRectValid_) SyncLayout();
}

template <class Change>
void RectTransform::ChangeLayout(Change&& change) {
    // The order matters: the first sync records the old rect for the children, and the anchored
    // position must be read before change() alters the reference it is measured from. The last
    // sync is needed because a new size delta leaves the reference alone, so SetAnchoredPosition
    // may return without moving anything.
    Place();
    SyncLayout();
    const Vector2 anchored = AnchoredPosition();
    change();
    SetAnchoredPosition(anchored);
    SyncLayout();
}

void RectTransform::SetAnchorMin(Vector2 v) {
    ChangeLayout([&] { anchorMin_ = v; });
}

void RectTransform::SetAnchorMax(Vector2 v) {
    ChangeLayout([&] { anchorMax_ = v; });
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    ChangeLayout([&] {
        anchorMin_ = min;
        anchorMax_ = max;
    });
}

void RectTransform::SetPivot(Vector2 v) {
    ChangeLayout([&] { pivot_ = v; });
}

void RectTransform::SetSizeDelta(Vector2 v) {
    ChangeLayout([&] { sizeDelta_ = v; });
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int i = axis == Axis::Horizontal ? 0 : 1;
    const float parentSize = ParentRect().size()[i];
    Vector2 delta = sizeDelta_;
    // Inverts the width formula in RectIn. With a parent of 200, anchors 0.25 and 0.75 and a
    // wanted size of 120, the delta is 120 - 100 = 20.
    delta[i] = size - parentSize * (anchorMax_[i] - anchorMin_[i]);
    SetSizeDelta(delta);
}

void RectTransform::DriveAsRoot(Vector2 size) {
    ChangeLayout([&] {
        // Equal anchors span nothing, so the rect is exactly size whatever the parent measures.
        anchorMin_ = anchorMax_ = Vector2::Zero();
        pivot_ = {0.5f, 0.5f};
        sizeDelta_ = size;
    });
}

// ---- Corners and screen points -----------------------------------------------

std::array<Vector3, 4> RectTransform::LocalCorners() const {
    const Rect r = GetRect();
    return {Vector3{r.xMin(), r.yMin(), 0}, Vector3{r.xMin(), r.yMax(), 0}, Vector3{r.xMax(), r.yMax(), 0},
            Vector3{r.xMax(), r.yMin(), 0}};
}

std::array<Vector3, 4> RectTransform::WorldCorners() const {
    // Placing may change the local position, so it has to come before the matrix is read.
    Place();
    std::array<Vector3, 4> corners = LocalCorners();
    const Matrix4x4 m = LocalToWorldMatrix();
    for (auto& c : corners) c = m.MultiplyPoint3x4(c);
    return corners;
}

Rect RectTransform::ScreenRect() const {
    const auto corners = WorldCorners();
    // A rotation can make any corner the extreme one, so all four are compared.
    Vector2 min = corners[0], max = corners[0];
    for (const auto& c : corners) {
        min = Vector2::Min(min, c);
        max = Vector2::Max(max, c);
    }
    return Rect::MinMaxRect(min.x, min.y, max.x, max.y);
}

bool RectTransform::ScreenPointToLocalPoint(Vector2 screenPoint, Vector2& localPoint) const {
    // The view looks along +z; the element's plane passes through its
    // position with its forward as the normal.
    // A flattened element (scale 0 on an axis, as at the start of a pop-in)
    // covers no screen point.
    Place();
    const Vector3 scale = LossyScale();
    if (scale.x == 0.0f || scale.y == 0.0f) return false;
    const Matrix4x4 toWorld = LocalToWorldMatrix();
    const Vector3 origin = toWorld.MultiplyPoint3x4(Vector3::Zero());
    const Vector3 normal = Rotation() * Vector3::Forward();
    const float facing = normal.z;
    if (std::fabs(facing) < 1e-6f) return false;
    const Vector3 rayStart{screenPoint.x, screenPoint.y, 0};
    // Solves for where the ray (x, y, t) meets the plane. An unrotated element at z = 5 has normal
    // (0, 0, 1), which gives t = 5. The ray starts at z = 0, so t is also the z of the hit.
    const float t = Vector3::Dot(origin - rayStart, normal) / facing;
    const Vector3 hit{screenPoint.x, screenPoint.y, t};
    const Vector3 local = toWorld.Inverse().MultiplyPoint3x4(hit);
    localPoint = {local.x, local.y};
    return true;
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const {
    Vector2 local;
    return ScreenPointToLocalPoint(screenPoint, local) && GetRect().Contains(local);
}

}  // namespace Engine
