/*
 * Builds the tree of objects and components and answers queries by walking it. A new object is
 * first linked under its parent or into the active scene's roots, and its components are then
 * attached one by one and announced to World. Activation changes, delayed destruction and
 * persistence are also handed to World.
 */
#include "engine/core/game_object.h"

#include <algorithm>
#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace Engine {

GameObject::GameObject(std::string name, Scene* scene) : scene_(scene) { SetName(std::move(name)); }

// Components are popped one at a time because vector::clear() promises no order of destruction.
GameObject::~GameObject() {
    // Children first, then components in reverse order of addition; the
    // transform (first) goes last.
    children_.clear();
    while (!components_.empty()) components_.pop_back();
    MarkDead();
}

// Returns the object still without a transform, so AttachTransform must follow before anything
// else is attached; that keeps the transform first in components_.
GameObject* GameObject::NewObject(std::string name, Transform* parent) {
    World& world = World::Get();
    Scene* scene = parent ? parent->GetGameObject()->scene_ : &world.ActiveScene();
    // The constructor is private, so std::make_unique could not call it.
    auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name), scene));
    GameObject* object = owned.get();
    if (parent) {
        object->parent_ = parent->GetGameObject();
        object->parent_->children_.push_back(std::move(owned));
    } else {
        scene->roots_.push_back(std::move(owned));
    }
    return object;
}

void GameObject::AttachTransform(std::unique_ptr<Transform> transform) {
    // Set before attaching, so that GetTransform() already answers when World hears of the
    // component.
    transform_ = transform.get();
    AttachComponent(std::move(transform));
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->gameObject_ = this;
    components_.push_back(std::move(component));
    // World is told last, once the component has its owner and its place in the list.
    World::Get().ComponentAdded(c);
    return c;
}

bool GameObject::ActiveInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    // An unchanged flag causes no refresh. Only the object's own flag is compared, so a change
    // under an inactive parent is still passed on.
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    World::Get().RefreshActivation(this);
}

Scene* GameObject::GetScene() const { return scene_; }

bool GameObject::SendMessage(std::string_view name, const std::string& argument) {
    bool handled = false;
    // Copy: a handler may add or remove components.
    std::vector<Ref<Component>> targets;
    for (const auto& c : components_) targets.emplace_back(c.get());
    // A component destroyed by an earlier handler is skipped through its Ref, and one added
    // meanwhile misses this message. The |= does not short-circuit, so later components are still
    // called after one has handled it.
    for (auto& ref : targets)
        if (Component* c = ref.Get(); c && !c->IsDestroying()) handled |= c->HandleMessage(name, argument);
    if (!handled) Log::Warning(fmt::format("SendMessage {} has no receiver on {}", name, Name()));
    return handled;
}

namespace {
GameObject* FindIn(const std::vector<std::unique_ptr<GameObject>>& list, std::string_view name) {
    for (const auto& o : list) {
        // Skipping an inactive object skips its whole subtree, so testing each object's own flag
        // on the way down is enough.
        if (o->IsDestroying() || !o->ActiveSelf()) continue;
        if (o->Name() == name) return o.get();
        if (GameObject* found = FindIn(o->Children(), name)) return found;
    }
    return nullptr;
}
}  // namespace

GameObject* GameObject::Find(std::string_view name) {
    World& world = World::Get();
    // With roots A (child C) and B, the order is A, C, B; the persistent scene is searched only if
    // that finds nothing.
    for (Scene* scene : {&world.ActiveScene(), &world.PersistentScene()}) {
        std::vector<GameObject*> roots = scene->RootObjects();
        for (GameObject* root : roots) {
            if (root->IsDestroying() || !root->ActiveSelf()) continue;
            if (root->Name() == name) return root;
            if (GameObject* found = FindIn(root->Children(), name)) return found;
        }
    }
    return nullptr;
}

void Destroy(Object* object) { Destroy(object, 0.0f); }

void Destroy(Object* object, float delaySeconds) {
    if (!object) return;
    World::Get().RequestDestroy(object, delaySeconds);
}

void DontDestroyOnLoad(GameObject* object) {
    if (object) World::Get().MakePersistent(object);
}

}  // namespace Engine
