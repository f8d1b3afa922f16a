#pragma once
// Transforms: position, rotation and scale relative to the parent, and the
// hierarchy view of the owning object.
//
// World values are derived from the parent chain on request. Re-parenting
// keeps the world position, rotation and scale unless asked not to.

#include <cstdint>
#include <string_view>

#include "engine/core/component.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace Engine {

class Transform : public Component {
    ENGINE_COMPONENT(Transform, "Engine.Transform")

public:
    // ---- Local values -------------------------------------------------------
    Vector3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& p);
    Quaternion LocalRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& q);
    Vector3 LocalScale() const { return localScale_; }
    void SetLocalScale(const Vector3& s);
    Vector3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }

    // ---- World values -------------------------------------------------------
    Vector3 Position() const;
    void SetPosition(const Vector3& p);
    Quaternion Rotation() const;
    void SetRotation(const Quaternion& q);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(const Vector3& degrees) { SetRotation(Quaternion::Euler(degrees)); }
    Vector3 LossyScale() const;

    Matrix4x4 LocalMatrix() const;
    Matrix4x4 LocalToWorldMatrix() const;
    Matrix4x4 WorldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const;        // rotation only
    Vector3 InverseTransformDirection(const Vector3& d) const;
    Vector3 TransformVector(const Vector3& v) const;           // rotation and scale
    Vector3 Right() const { return Rotation() * Vector3::Right(); }
    Vector3 Up() const { return Rotation() * Vector3::Up(); }
    Vector3 Forward() const { return Rotation() * Vector3::Forward(); }

    void Translate(const Vector3& delta, bool relativeToSelf = true);
    void Rotate(const Vector3& eulerDegrees, bool relativeToSelf = true);
    void LookAt(const Vector3& target, const Vector3& up = Vector3::Up());

    // ---- Hierarchy ----------------------------------------------------------
    Transform* Parent() const;
    // Moves the object under parent (null: to the root of its scene). With
    // worldPositionStays the world position, rotation and scale are kept.
    // A parent inside the object's own subtree is refused with a log line.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int ChildCount() const;
    Transform* GetChild(int index) const;     // null when out of range
    // A direct child by name, or a path of names joined with "/".
    Transform* Find(std::string_view name) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform* other) const;  // self counts
    Transform* Root() const;

    // Grows with every change of any transform's local values or parent, so
    // a cache of world values (the physics queries') can tell that nothing
    // has moved since it was filled.
    static std::uint64_t ChangeCount() { return changeCount_; }

protected:
    // Called after this transform's local values or parent changed.
    virtual void OnTransformChanged() {}

private:
    void Changed();

    static std::uint64_t changeCount_;
    Vector3 localPosition_ = Vector3::Zero();
    Quaternion localRotation_ = Quaternion::Identity();
    Vector3 localScale_ = Vector3::One();
};

}  // namespace Engine
