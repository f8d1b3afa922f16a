#pragma once
// Scene objects: a name, an active flag, a layer, a tag, a transform and
// components. An object owns its components and its children.

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/object.h"

namespace Engine {

class Component;
class Transform;
class Scene;

class GameObject final : public Object {
public:
    // Creates an object in the active scene, or under parent. TTransform is
    // Transform or a class derived from it (the UI's rect transform).
    template <class TTransform = Transform>
    static GameObject* Create(std::string name, Transform* parent = nullptr);

    // The first active object with this name in the loaded scenes (depth first,
    // the persistent scene last).
    static GameObject* Find(std::string_view name);

    ~GameObject() override;

    Transform* GetTransform() const { return transform_; }
    template <class TTransform>
    TTransform* GetTransformAs() const { return dynamic_cast<TTransform*>(transform_); }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    // ---- Components ---------------------------------------------------------
    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    // First component of type T or derived from it, in the order added (the
    // transform first).
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // Only components whose dynamic type is exactly T.
    template <class T>
    T* GetComponentExact() const;
    // Self first, then children depth first; inactive objects only on request.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // Self first, then the parents.
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // Delivers a named message to every component that registered the name.
    // Unknown names are logged and refused (false).
    bool SendMessage(std::string_view name, const std::string& argument = {});

    Scene* GetScene() const;

    // Hierarchy, owned here; Transform offers the usual view of it.
    GameObject* Parent() const { return parent_; }
    const std::vector<std::unique_ptr<GameObject>>& Children() const { return children_; }

private:
    friend class Transform;
    friend class World;
    friend class Scene;

    GameObject(std::string name, Scene* scene);
    void AttachTransform(std::unique_ptr<Transform> transform);
    Component* AttachComponent(std::unique_ptr<Component> component);
    void Register(GameObject* parentOrNull);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

    Scene* scene_;
    GameObject* parent_ = nullptr;
    Transform* transform_ = nullptr;
    bool activeSelf_ = true;
    int layer_ = 0;
    std::string tag_ = "Untagged";
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<GameObject>> children_;

    static GameObject* NewObject(std::string name, Transform* parent);
};

// Deferred destruction: the object (or component) is destroyed at the end of
// the current frame; Ref handles to it test empty from then on.
void Destroy(Object* object);
void Destroy(Object* object, float delaySeconds);
// Marks a root object (or the root above it) to survive scene loads.
void DontDestroyOnLoad(GameObject* object);

}  // namespace Engine

#include "engine/core/internal/game_object_impl.h"
