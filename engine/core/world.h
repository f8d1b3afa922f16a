#pragma once
// The world: every loaded scene, every component, the task scheduler and the
// engine services, and the one function that runs a frame.
//
// A frame, in order (World::Frame):
//   1 Input      the input snapshot for this frame
//   2 Services   queued service events (main-thread queue, HTTP completions)
//   3 Start      Start for components that have not started
//   4 Update
//   5 Nav        navigation agents plan the destinations asked for so far
//                and follow their objects (engine/nav)
//   6 Tasks      tasks whose wait is over, in start order
//   7 Animate    tweens and animators
//   8 LateUpdate
//   9 Physics    moved colliders are pushed, then contact events delivered
//                (at any time scale: nothing is simulated)
//  10 SceneLoad  a requested scene load
//  11 Render     the UI draw list, then OnGUI (the GUI pass), then Present
//  12 EndOfFrame end-of-frame tasks, then deferred destroys
//
// Engine modules keep their per-world state in services (World::Service<T>),
// created on first use and told about each phase.

#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/task.h"

namespace Engine {

class Component;
class GameObject;

enum class FramePhase { Input, Services, Start, Update, Nav, Tasks, Animate, LateUpdate, Physics, SceneLoad, Render, Gui, Present, EndOfFrame };

class WorldService {
public:
    virtual ~WorldService() = default;
    virtual void OnPhase(FramePhase /*phase*/) {}
    virtual void OnPause(bool /*paused*/) {}
};

namespace Detail {
class TaskScheduler;
}

class World {
public:
    // The current world, made on first use.
    static World& Get();
    static bool Exists();
    // Destroys every object (OnDisable, OnDestroy), every service and task.
    static void Reset();

    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Runs one frame that lasted unscaledDelta real seconds.
    void Frame(float unscaledDelta);
    int FrameIndex() const { return frameIndex_; }
    FramePhase Phase() const { return phase_; }

    Scene& ActiveScene() { return *active_; }
    Scene& PersistentScene() { return *persistent_; }

    // ---- Scene loads --------------------------------------------------------
    bool RequestLoad(std::string_view name);
    const std::string& PendingLoad() const { return pendingLoad_; }
    // Applies a pending load now (the frame's scene-load step calls this).
    void ApplyPendingLoad();

    // ---- Pause --------------------------------------------------------------
    // OnApplicationPause(paused) to every active component and every service.
    void SetPaused(bool paused);
    bool Paused() const { return paused_; }

    // ---- Services -----------------------------------------------------------
    template <class T>
    T& Service() {
        auto it = services_.find(std::type_index(typeid(T)));
        if (it != services_.end()) return static_cast<T&>(*it->second);
        auto owned = std::make_unique<T>();
        T& ref = *owned;
        serviceOrder_.push_back(owned.get());
        services_.emplace(std::type_index(typeid(T)), std::move(owned));
        return ref;
    }
    template <class T>
    T* FindService() {
        auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    // ---- Building -----------------------------------------------------------
    // Components added between BeginBuild and EndBuild are awoken together at
    // the outermost EndBuild.
    void BeginBuild() { ++buildDepth_; }
    void EndBuild();

    Detail::TaskScheduler& Tasks() { return *tasks_; }

    // The frame's input step, run first in every frame before any service
    // sees the Input phase. The input module installs it; core knows nothing
    // of input. Null: no input step. Kept across Reset.
    static void SetInputStep(void (*step)());

    // Runs before each component's OnGUI (the GUI pass resets its per-call
    // state there). Empty: nothing.
    void SetOnGuiPrologue(std::function<void()> prologue) { guiPrologue_ = std::move(prologue); }

    // Every component in creation order (destroyed ones leave null slots).
    const std::vector<Component*>& AllComponents() const { return components_; }

    // Engine internals used by GameObject, Component and Transform.
    void RegisterComponent(Component* component);
    void UnregisterComponent(Component* component);
    void ComponentAdded(Component* component);
    void RefreshActivation(GameObject* root);
    void RequestDestroy(Object* object, float delaySeconds);
    void FlushDestroys();
    void MakePersistent(GameObject* object);
    static void SetScene(GameObject* root, Scene* scene);

private:
    void RunStarts();
    void RunComponents(void (*call)(Component*));
    void NotifyServices(FramePhase phase);
    void DestroyNow(GameObject* object);
    void DestroyRoots(Scene* scene);
    void DestroyComponentNow(Component* component);
    void CompactComponents();
    void TearDown();

    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    std::vector<Component*> components_;
    std::size_t liveComponents_ = 0;
    std::unordered_map<std::type_index, std::unique_ptr<WorldService>> services_;
    std::vector<WorldService*> serviceOrder_;
    std::unique_ptr<Detail::TaskScheduler> tasks_;
    struct PendingDestroy {
        Object* object;
        std::weak_ptr<Detail::Life> life;
        double dueTime;
    };
    std::vector<PendingDestroy> destroys_;
    std::vector<Component*> toAwake_;
    std::string pendingLoad_;
    std::function<void()> guiPrologue_;
    int buildDepth_ = 0;
    int frameIndex_ = 0;
    FramePhase phase_ = FramePhase::EndOfFrame;
    bool paused_ = false;
    bool tearingDown_ = false;
};

// Runs fn between BeginBuild and EndBuild.
void BuildBatch(const std::function<void()>& fn);

}  // namespace Engine
