#pragma once
// Components: behaviour attached to a scene object.
//
// Lifecycle hooks, called by the engine in this order:
//   Awake       once, when the object is first active in the hierarchy
//               (objects built by a scene builder or a template factory are
//               awoken together after the whole build, so Awake sees siblings)
//   OnEnable    each time the component becomes enabled and active
//   Start       once, before its first Update (on a frame after it was added)
//   Update, LateUpdate, OnGUI    each frame while enabled and active
//   OnApplicationPause(bool)     when the application pauses and resumes
//   OnDisable   each time it stops being enabled and active
//   OnDestroy   once, at the end of the frame that destroyed it
//
// Each component class names itself with ENGINE_COMPONENT(Type, "Full.Name"),
// which gives FullName() ("Client.Framework.Core.ResourceManager") and
// SimpleName() ("ResourceManager") for logs, singletons and registries.

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/object.h"
#include "engine/core/task.h"

namespace Engine {

class GameObject;
class Transform;

namespace Detail {
constexpr std::string_view SimpleNameOf(std::string_view fullName) {
    const auto dot = fullName.rfind('.');
    return dot == std::string_view::npos ? fullName : fullName.substr(dot + 1);
}
}  // namespace Detail

#define ENGINE_COMPONENT(Type, FullNameLiteral)                                                    \
public:                                                                                            \
    static constexpr std::string_view kFullName = FullNameLiteral;                                 \
    static constexpr std::string_view kSimpleName = ::Engine::Detail::SimpleNameOf(FullNameLiteral); \
    std::string_view FullName() const override { return kFullName; }                               \
    std::string_view SimpleName() const override { return kSimpleName; }                           \
                                                                                                   \
private:

class Component : public Object {
public:
    using MessageHandler = std::function<void(const std::string& argument)>;

    Component();
    ~Component() override;

    GameObject* GetGameObject() const { return gameObject_; }
    Transform* GetTransform() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;

    virtual std::string_view FullName() const { return "Engine.Component"; }
    virtual std::string_view SimpleName() const { return "Component"; }

    // ---- Tasks --------------------------------------------------------------
    // The task's first step runs inside StartTask. Tasks end with their host
    // and wait while it is inactive.
    TaskHandle StartTask(Task task);
    void StopTask(const TaskHandle& handle);
    void StopAllTasks();

    // ---- Named messages -----------------------------------------------------
    // Only names registered here are delivered by GameObject::SendMessage.
    void RegisterMessage(std::string name, MessageHandler handler);
    bool HandleMessage(std::string_view name, const std::string& argument);

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnGUI() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class World;

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;  // OnEnable ran and OnDisable has not
    bool destroyedHookRan_ = false;
    std::size_t worldSlot_ = static_cast<std::size_t>(-1);
    std::unordered_map<std::string, MessageHandler> messages_;
};

}  // namespace Engine

#include "engine/core/game_object.h"

namespace Engine {
template <class T>
T* Component::GetComponent() const {
    return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}
}  // namespace Engine
