/*
 * Stores only local position, rotation and scale, and works out world values by walking up the
 * parents at each call, so there is no cached world value to refresh when a parent moves. World
 * setters convert into the parent's space and end in the local setters, which report through
 * Changed. The hierarchy itself lives in the game objects: the parent's child list, or the scene's
 * root list, owns each object, and the sibling and parent methods move that ownership between
 * lists.
 */
#include "engine/core/transform.h"

#include <algorithm>
#include <limits>
#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"

namespace Engine {

namespace {
// Divides by component, with 0 for a zero divisor, so a parent flattened on one axis gives no
// infinite or NaN scale.
Vector3 Divide(const Vector3& a, const Vector3& b) {
    auto div = [](float x, float y) { return y == 0.0f ? 0.0f : x / y; };
    return {div(a.x, b.x), div(a.y, b.y), div(a.z, b.z)};
}
}  // namespace

std::uint64_t Transform::changeCount_ = 0;

// Each change to local values, parent or sibling order must end here, or caches that compare
// ChangeCount go stale. The count grows before the hook runs, so the hook already sees the new
// number.
void Transform::Changed() {
    ++changeCount_;
    OnTransformChanged();
}

void Transform::SetLocalPosition(const Vector3& p) {
    localPosition_ = p;
    Changed();
}

void Transform::SetLocalRotation(const Quaternion& q) {
    // Kept at unit length, so repeated Rotate calls don't let rounding errors build up.
    localRotation_ = q.Normalized();
    Changed();
}

void Transform::SetLocalScale(const Vector3& s) {
    localScale_ = s;
    Changed();
}

Transform* Transform::Parent() const {
    GameObject* owner = GetGameObject();
    return owner && owner->Parent() ? owner->Parent()->GetTransform() : nullptr;
}

Matrix4x4 Transform::LocalMatrix() const { return Matrix4x4::TRS(localPosition_, localRotation_, localScale_); }

Matrix4x4 Transform::LocalToWorldMatrix() const {
    Matrix4x4 m = LocalMatrix();
    // The parent's matrix goes on the left: a point passes through the local matrix first and the
    // root's last.
    for (Transform* p = Parent(); p; p = p->Parent()) m = p->LocalMatrix() * m;
    return m;
}

Matrix4x4 Transform::WorldToLocalMatrix() const { return LocalToWorldMatrix().Inverse(); }

Vector3 Transform::Position() const {
    Transform* p = Parent();
    return p ? p->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(const Vector3& position) {
    Transform* p = Parent();
    SetLocalPosition(p ? p->InverseTransformPoint(position) : position);
}

// Multiplies the rotations alone, not the matrices, so scale in the chain has no effect on the
// result.
Quaternion Transform::Rotation() const {
    Quaternion q = localRotation_;
    for (Transform* p = Parent(); p; p = p->Parent()) q = p->localRotation_ * q;
    return q;
}

void Transform::SetRotation(const Quaternion& rotation) {
    Transform* p = Parent();
    // Solves parent * local = rotation for local. Under a parent turned 30 degrees about an axis,
    // a wanted 90 degrees about that axis is stored as 60.
    SetLocalRotation(p ? Quaternion::Inverse(p->Rotation()) * rotation : rotation);
}

// A product by component that leaves rotation out. When a turned child sits under an unevenly
// scaled parent it is only an approximation, as the true matrix then holds shear.
Vector3 Transform::LossyScale() const {
    Vector3 s = localScale_;
    for (Transform* p = Parent(); p; p = p->Parent()) s = Vector3::Scale(s, p->localScale_);
    return s;
}

Vector3 Transform::TransformPoint(const Vector3& p) const { return LocalToWorldMatrix().MultiplyPoint3x4(p); }
Vector3 Transform::InverseTransformPoint(const Vector3& p) const { return WorldToLocalMatrix().MultiplyPoint3x4(p); }
Vector3 Transform::TransformDirection(const Vector3& d) const { return Rotation() * d; }
Vector3 Transform::InverseTransformDirection(const Vector3& d) const { return Quaternion::Inverse(Rotation()) * d; }
Vector3 Transform::TransformVector(const Vector3& v) const { return LocalToWorldMatrix().MultiplyVector(v); }

// The delta is turned by the own rotation but not scaled, so its length is in world units either
// way.
void Transform::Translate(const Vector3& delta, bool relativeToSelf) {
    SetPosition(Position() + (relativeToSelf ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const Vector3& eulerDegrees, bool relativeToSelf) {
    const Quaternion q = Quaternion::Euler(eulerDegrees);
    if (relativeToSelf) {
        // On the right the turn is about the object's own axes; on the left, as below, about the
        // world's.
        SetLocalRotation(localRotation_ * q);
    } else {
        SetRotation(q * Rotation());
    }
}

void Transform::LookAt(const Vector3& target, const Vector3& up) {
    const Vector3 forward = target - Position();
    // A target at the own position gives no direction, so the rotation is left as it is.
    if (forward.SqrMagnitude() == 0.0f) return;
    SetRotation(Quaternion::LookRotation(forward, up));
}

bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->Parent())
        if (t == other) return true;
    return false;
}

Transform* Transform::Root() const {
    const Transform* t = this;
    while (t->Parent()) t = t->Parent();
    return const_cast<Transform*>(t);
}

int Transform::ChildCount() const { return static_cast<int>(GetGameObject()->children_.size()); }

Transform* Transform::GetChild(int index) const {
    const auto& children = GetGameObject()->children_;
    if (index < 0 || index >= static_cast<int>(children.size())) return nullptr;
    return children[static_cast<std::size_t>(index)]->GetTransform();
}

// For "Arm/Hand" the head is "Arm" and the search goes on in that child with "Hand". When the
// first "Arm" has no "Hand", later siblings of the same name are tried too. Objects being
// destroyed are passed over.
Transform* Transform::Find(std::string_view name) const {
    const auto slash = name.find('/');
    const std::string_view head = name.substr(0, slash);
    for (const auto& child : GetGameObject()->children_) {
        if (child->IsDestroying() || child->Name() != head) continue;
        if (slash == std::string_view::npos) return child->GetTransform();
        if (Transform* found = child->GetTransform()->Find(name.substr(slash + 1))) return found;
    }
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    GameObject* owner = GetGameObject();
    const auto& list = owner->Parent() ? owner->Parent()->Children() : owner->GetScene()->roots_;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == owner) return static_cast<int>(i);
    return -1;
}

void Transform::SetSiblingIndex(int index) {
    GameObject* owner = GetGameObject();
    auto& list = owner->Parent() ? owner->Parent()->children_ : owner->GetScene()->roots_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == owner; });
    if (it == list.end()) return;
    // Taken out before the erase, which would otherwise destroy the object along with its list
    // entry.
    auto owned = std::move(*it);
    list.erase(it);
    // The index counts in the list without this object: moving a to 2 in a, b, c, d gives b, c, a,
    // d. Anything past the end puts it last.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, std::move(owned));
    Changed();
}

void Transform::SetAsLastSibling() { SetSiblingIndex(std::numeric_limits<int>::max()); }

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    GameObject* owner = GetGameObject();
    GameObject* newParent = parent ? parent->GetGameObject() : nullptr;
    // Same parent, or a root object staying a root: nothing changes, not even the sibling order.
    if (newParent == owner->Parent()) return;
    // IsChildOf counts the object itself, so this also refuses making it its own parent. A loop
    // would make the walks up the parents endless.
    if (parent && parent->IsChildOf(this)) {
        Log::Error(fmt::format("SetParent refused: {} would become its own descendant", owner->Name()));
        return;
    }
    // Read before the move, since these walk the old parents.
    const Vector3 worldPos = Position();
    const Quaternion worldRot = Rotation();
    const Vector3 worldScale = LossyScale();

    auto& from = owner->Parent() ? owner->Parent()->children_ : owner->GetScene()->roots_;
    auto it = std::find_if(from.begin(), from.end(), [&](const auto& p) { return p.get() == owner; });
    if (it == from.end()) return;
    auto owned = std::move(*it);
    from.erase(it);

    // Without a new parent the object becomes a root of the scene it is already in.
    Scene* scene = newParent ? newParent->GetScene() : owner->GetScene();
    owner->parent_ = newParent;
    if (newParent) {
        newParent->children_.push_back(std::move(owned));
    } else {
        scene->roots_.push_back(std::move(owned));
    }
    if (scene != owner->GetScene()) World::SetScene(owner, scene);

    if (worldPositionStays) {
        Transform* p = Parent();
        // Fields are written directly so that Changed runs once, for the whole move. A world scale
        // of 2 under a parent with a world scale of 4 becomes a local 0.5. Without
        // worldPositionStays the local values stay and the object shifts with its new parent.
        localPosition_ = p ? p->InverseTransformPoint(worldPos) : worldPos;
        localRotation_ = p ? (Quaternion::Inverse(p->Rotation()) * worldRot).Normalized() : worldRot;
        localScale_ = p ? Divide(worldScale, p->LossyScale()) : worldScale;
    }
    Changed();
    // The new parents may be active where the old ones were not, or the reverse, so this comes
    // last, when the hierarchy and the local values are settled.
    World::Get().RefreshActivation(owner);
}

}  // namespace Engine
