/*
 * Creates and looks up components by a type fixed at compile time. Creation goes through the
 * non-template NewObject, AttachTransform and AttachComponent, while lookups scan components_ in
 * order and pass over those being destroyed. Downward searches share one recursive collector, and
 * the upward one repeats GetComponent along the parent links. The pointers handed out do not own
 * anything.
 */
#pragma once
// Template bodies of GameObject (kept out of the public header's way).

#include "engine/core/component.h"
#include "engine/core/transform.h"

namespace Engine {

template <class TTransform>
GameObject* GameObject::Create(std::string name, Transform* parent) {
    static_assert(std::is_base_of_v<Transform, TTransform>);
    GameObject* object = NewObject(std::move(name), parent);
    object->AttachTransform(std::make_unique<TTransform>());
    return object;
}

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    // The static_cast needs no check, since the pointer returned is the T just made here.
    return static_cast<T*>(AttachComponent(std::make_unique<T>(std::forward<Args>(args)...)));
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying()) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying()) out.push_back(t);
    return out;
}

template <class T>
T* GameObject::GetComponentExact() const {
    for (const auto& c : components_) {
        const Component* raw = c.get();   // typeid of a plain dereference (clang warns on a call)
        // typeid gives the dynamic type, so a class derived from T does not match, unlike with the
        // dynamic_cast lookups.
        if (typeid(*raw) == typeid(T) && !raw->IsDestroying()) return static_cast<T*>(c.get());
    }
    return nullptr;
}

template <class T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
    // The test covers the ancestors too, so a search started below an inactive parent finds
    // nothing unless includeInactive is set.
    if (!includeInactive && !ActiveInHierarchy()) return;
    for (const auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying()) {
            out.push_back(t);
            if (firstOnly) return;
        }
    }
    for (const auto& child : children_) {
        // A child being destroyed is left out with its whole subtree, even when inactive objects
        // are wanted.
        if (child->IsDestroying()) continue;
        child->CollectInChildren(out, includeInactive, firstOnly);
        // Stops the siblings once a branch has a match: a grandchild under the first child wins
        // over the second child itself.
        if (firstOnly && !out.empty()) return;
    }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, true);
    return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, false);
    return out;
}

// Activity is not considered, so a component on an inactive parent is found as well.
template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
}

}  // namespace Engine
