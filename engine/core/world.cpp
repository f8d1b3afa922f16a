/*
 * Owns the current world and drives it frame by frame: each phase does its own work, then tells
 * the services in creation order. Components sit in one flat list whose slots go null on removal,
 * so walks stay valid while hooks add and destroy things. Destroys and scene loads are queued
 * during the frame and carried out at fixed points late in it. Hooks can free almost anything, so
 * code that calls them over a snapshot holds Ref handles and checks each one again before use.
 */
#include "engine/core/world.h"

#include <algorithm>
#include <fmt/format.h>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/internal/task_scheduler.h"
#include "engine/core/log.h"
#include "engine/core/main_thread.h"
#include "engine/core/time.h"

namespace Engine {

namespace {
// A function-local static, so it is ready on first use whatever the order of static
// initialisation.
std::unique_ptr<World>& Current() {
    static std::unique_ptr<World> world;
    return world;
}

// Constant-initialised, so an installer running during static
// initialisation finds it ready.
void (*inputStep)() = nullptr;

// Depth-first list of an object and everything below it.
void CollectSubtree(GameObject* root, std::vector<GameObject*>& out) {
    // Parents come before their children. The walk runs no hooks, so callers get a complete list
    // before anything can change the tree.
    out.push_back(root);
    for (const auto& child : root->Children()) CollectSubtree(child.get(), out);
}
}  // namespace

// The pointer is set only once the constructor has returned, so nothing that World's constructor
// runs may call Get.
World& World::Get() {
    auto& w = Current();
    if (!w) w = std::make_unique<World>();
    return *w;
}

bool World::Exists() { return Current() != nullptr; }

void World::SetInputStep(void (*step)()) { inputStep = step; }

void World::Reset() {
    auto& w = Current();
    if (!w) return;
    // TearDown runs while the world is still current, so hooks and service destructors that call
    // Get reach this world and don't make a new one.
    w->TearDown();
    w.reset();
}

World::World()
    : active_(std::make_unique<Scene>("")),
      persistent_(std::make_unique<Scene>("DontDestroyOnLoad")),
      tasks_(std::make_unique<Detail::TaskScheduler>()) {}

World::~World() = default;

void World::TearDown() {
    tearingDown_ = true;
    tasks_->StopAll();
    for (Scene* scene : {active_.get(), persistent_.get()}) DestroyRoots(scene);
    // Frees roots that the hooks above created; DestroyRoots works from a list taken before they
    // existed.
    active_->roots_.clear();
    persistent_->roots_.clear();
    // Hooks may have started tasks since the first StopAll.
    tasks_->StopAll();
    // Services go in reverse order of creation: later ones may use earlier ones.
    for (auto it = serviceOrder_.rbegin(); it != serviceOrder_.rend(); ++it) {
        // The map is keyed by type, so the entry is found by its pointer. A service's destructor
        // must not create a service: growing serviceOrder_ could invalidate the iterator of this
        // walk.
        for (auto s = services_.begin(); s != services_.end(); ++s) {
            if (s->second.get() == *it) {
                services_.erase(s);
                break;
            }
        }
    }
    serviceOrder_.clear();
}

// ---- Frame ------------------------------------------------------------------

void World::Frame(float unscaledDelta) {
    // The first frame has index 1. phase_ is set before each step, so hooks and services can ask
    // Phase() which one they run in.
    ++frameIndex_;
    Time::BeginFrame(unscaledDelta);

    phase_ = FramePhase::Input;
    if (inputStep) inputStep();
    NotifyServices(FramePhase::Input);

    phase_ = FramePhase::Services;
    MainThread::Drain();
    NotifyServices(FramePhase::Services);

    phase_ = FramePhase::Start;
    // Runs before Update because RunComponents skips components that have not started; one started
    // here also gets its Update this frame.
    RunStarts();
    NotifyServices(FramePhase::Start);

    phase_ = FramePhase::Update;
    RunComponents([](Component* c) { c->Update(); });
    NotifyServices(FramePhase::Update);

    phase_ = FramePhase::Nav;
    NotifyServices(FramePhase::Nav);

    phase_ = FramePhase::Tasks;
    tasks_->ResumeFrameWaits();
    NotifyServices(FramePhase::Tasks);

    phase_ = FramePhase::Animate;
    NotifyServices(FramePhase::Animate);

    phase_ = FramePhase::LateUpdate;
    RunComponents([](Component* c) { c->LateUpdate(); });
    NotifyServices(FramePhase::LateUpdate);

    phase_ = FramePhase::Physics;
    NotifyServices(FramePhase::Physics);

    phase_ = FramePhase::SceneLoad;
    // Components of the new scene are awoken here but start next frame, so they get no OnGUI in
    // this one.
    ApplyPendingLoad();
    NotifyServices(FramePhase::SceneLoad);

    phase_ = FramePhase::Render;
    NotifyServices(FramePhase::Render);
    phase_ = FramePhase::Gui;
    // RunComponents takes a plain function pointer, so the lambda can't capture this and goes
    // through World::Get.
    RunComponents([](Component* c) {
        if (auto& prologue = World::Get().guiPrologue_) prologue();
        c->OnGUI();
    });
    NotifyServices(FramePhase::Gui);
    phase_ = FramePhase::Present;
    NotifyServices(FramePhase::Present);

    phase_ = FramePhase::EndOfFrame;
    // End-of-frame tasks come first, so they still find the objects whose destroy is due this
    // frame.
    tasks_->ResumeEndOfFrame();
    FlushDestroys();
    NotifyServices(FramePhase::EndOfFrame);
}

// The size is read again at each step, so a service created during the walk is told about this
// same phase.
void World::NotifyServices(FramePhase phase) {
    // Index walk: a service may create another during its step.
    for (std::size_t i = 0; i < serviceOrder_.size(); ++i) serviceOrder_[i]->OnPhase(phase);
}

void World::RunStarts() {
    // Components added by a Start lie beyond count and wait for the next frame.
    const std::size_t count = components_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        if (!c || c->started_ || !c->awoken_ || !c->IsActiveAndEnabled()) continue;
        // Set before the call, so Start can't run twice even if it leads back here.
        c->started_ = true;
        c->Start();
    }
}

void World::RunComponents(void (*call)(Component*)) {
    // Components added during the walk wait for the next frame.
    const std::size_t count = components_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        if (!c || !c->started_ || !c->IsActiveAndEnabled()) continue;
        call(c);
    }
}

// ---- Components -------------------------------------------------------------

void World::RegisterComponent(Component* component) {
    // The slot lets UnregisterComponent clear the entry without a search; CompactComponents must
    // keep it up to date.
    component->worldSlot_ = components_.size();
    components_.push_back(component);
    ++liveComponents_;
}

void World::UnregisterComponent(Component* component) {
    // The slot must still hold this component, so a second call changes nothing and
    // liveComponents_ stays right.
    if (component->worldSlot_ < components_.size() && components_[component->worldSlot_] == component) {
        components_[component->worldSlot_] = nullptr;
        --liveComponents_;
    }
}

void World::CompactComponents() {
    // Compacts only when the list is more than half empty, with 16 slots to spare: 10 live
    // components need a list of at least 36. Slots move here, so it must not run inside RunStarts
    // or RunComponents, which walk by index up to a fixed count.
    if (liveComponents_ * 2 + 16 > components_.size()) return;
    std::size_t out = 0;
    for (Component* c : components_) {
        if (!c) continue;
        c->worldSlot_ = out;
        // out never passes the read position, so packing in place is sound and keeps creation
        // order.
        components_[out++] = c;
    }
    components_.resize(out);
}

void World::ComponentAdded(Component* component) {
    if (buildDepth_ > 0) {
        toAwake_.push_back(component);
        return;
    }
    GameObject* owner = component->GetGameObject();
    if (!owner->ActiveInHierarchy()) return;  // awoken when first activated
    // Set before Awake: if Awake changes activation, RefreshActivation then sees an awoken
    // component and doesn't wake it again.
    component->awoken_ = true;
    component->Awake();
    // Awake may have disabled, destroyed or deactivated the component, or already had it enabled
    // through RefreshActivation, so everything is checked afresh.
    if (component->enabled_ && !component->IsDestroying() && owner->ActiveInHierarchy() && !component->live_) {
        component->live_ = true;
        component->OnEnable();
    }
}

void World::EndBuild() {
    // Only the outermost call goes on: at depth 2 the first EndBuild just lowers it to 1. A call
    // without a BeginBuild is ignored.
    if (buildDepth_ == 0 || --buildDepth_ > 0) return;
    std::vector<Component*> pending;
    // Swapped out first, so a build started by an Awake fills an empty list of its own.
    pending.swap(toAwake_);
    std::vector<Ref<Component>> refs(pending.begin(), pending.end());
    for (auto& ref : refs)
        if (Component* c = ref.Get(); c && !c->awoken_) ComponentAdded(c);
}

void BuildBatch(const std::function<void()>& fn) {
    World& world = World::Get();
    world.BeginBuild();
    fn();
    world.EndBuild();
}

void World::RefreshActivation(GameObject* root) {
    // The components are listed before any hook runs, because hooks may add, remove or move
    // objects below root.
    std::vector<GameObject*> objects;
    CollectSubtree(root, objects);
    std::vector<Ref<Component>> comps;
    for (GameObject* o : objects)
        for (const auto& c : o->components_) comps.emplace_back(c.get());
    for (auto& ref : comps) {
        Component* c = ref.Get();
        if (!c) continue;
        GameObject* owner = c->GetGameObject();
        const bool activeHere = owner->ActiveInHierarchy();
        if (!c->awoken_) {
            // During a build, Awake is left to EndBuild.
            if (!activeHere || buildDepth_ > 0) continue;
            c->awoken_ = true;
            c->Awake();
        }
        // Activity is read again because Awake may have changed it. live_ records whether OnEnable
        // has run without its OnDisable, so each hook runs only on a real change.
        const bool want = c->enabled_ && owner->ActiveInHierarchy() && !c->IsDestroying();
        if (want && !c->live_) {
            c->live_ = true;
            c->OnEnable();
        } else if (!want && c->live_) {
            c->live_ = false;
            c->OnDisable();
        }
    }
}

// ---- Destroy ----------------------------------------------------------------

void World::RequestDestroy(Object* object, float delaySeconds) {
    if (!object || object->IsDestroying()) return;
    if (auto* c = dynamic_cast<Component*>(object); c && c->GetGameObject() && c == c->GetGameObject()->GetTransform()) {
        Log::Error("Destroy refused: a transform can't be removed from its object");
        return;
    }
    // A delayed object is not marked yet, so it can still be destroyed sooner by another request;
    // the entry left over is dropped once its life token is dead.
    if (delaySeconds <= 0.0f) object->MarkDestroying();
    // The token tells FlushDestroys whether the raw pointer is still good. A negative delay counts
    // as zero; a request at 10 s with a delay of 2.5 falls due at 12.5.
    destroys_.push_back({object, object->LifeToken(), Time::TimeSinceStart() + static_cast<double>(std::max(0.0f, delaySeconds))});
}

void World::FlushDestroys() {
    // OnDestroy may destroy more: repeat until nothing due is left.
    for (int round = 0; round < 64; ++round) {
        std::vector<PendingDestroy> due;
        std::vector<PendingDestroy> later;
        const double now = Time::TimeSinceStart();
        for (auto& d : destroys_) {
            auto life = d.life.lock();
            if (!life || !life->alive) continue;
            (d.dueTime <= now ? due : later).push_back(d);
        }
        // Put back before any hook runs, so requests made by hooks join this list and are seen in
        // the next round. After 64 rounds the rest waits for the next flush.
        destroys_ = std::move(later);
        if (due.empty()) break;
        for (auto& d : due) {
            // Checked again because an earlier entry may have freed this one, as when a parent and
            // its child are both due.
            auto life = d.life.lock();
            if (!life || !life->alive) continue;
            if (auto* go = dynamic_cast<GameObject*>(d.object)) {
                DestroyNow(go);
            } else if (auto* c = dynamic_cast<Component*>(d.object)) {
                DestroyComponentNow(c);
            }
        }
    }
    CompactComponents();
}

void World::DestroyNow(GameObject* object) {
    // The hooks may move objects into the subtree or make new ones in it:
    // repeat until every component in it has had them.
    for (int round = 0; round < 64; ++round) {
        std::vector<GameObject*> objects;
        CollectSubtree(object, objects);
        std::vector<Ref<Component>> comps;
        for (GameObject* o : objects) {
            o->MarkDestroying();
            for (const auto& c : o->components_)
                if (!c->destroyedHookRan_) comps.emplace_back(c.get());
        }
        if (comps.empty()) break;
        // OnDisable reaches the whole subtree before the first OnDestroy, so no component is still
        // enabled when its neighbours are torn down.
        for (auto& ref : comps) {
            Component* c = ref.Get();
            if (!c) continue;
            c->MarkDestroying();
            if (c->live_) {
                c->live_ = false;
                c->OnDisable();
            }
        }
        for (auto& ref : comps) {
            Component* c = ref.Get();
            if (!c || c->destroyedHookRan_) continue;
            c->destroyedHookRan_ = true;
            // A component that never had Awake gets no OnDestroy, but its flag is set all the
            // same, or the outer loop would keep finding it.
            if (c->awoken_) c->OnDestroy();
        }
    }
    // Detach from the owner list; the unique_ptr frees the subtree.
    auto& list = object->parent_ ? object->parent_->children_ : object->scene_->roots_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == object; });
    if (it != list.end()) {
        // Taken out before the erase, so the list is already consistent when the destructors run
        // at the end of the block.
        auto owned = std::move(*it);
        list.erase(it);
    }
}

void World::DestroyRoots(Scene* scene) {
    // Handles: a hook may move one root under another that goes first.
    std::vector<Ref<GameObject>> roots;
    for (const auto& r : scene->roots_) roots.emplace_back(r.get());
    // The scene check leaves alone a root that a hook has meanwhile made persistent.
    for (auto& ref : roots)
        if (GameObject* root = ref.Get(); root && root->scene_ == scene) DestroyNow(root);
}

void World::DestroyComponentNow(Component* component) {
    // The same flags as in DestroyNow guard the hooks, so they don't run twice whichever path
    // comes first.
    component->MarkDestroying();
    if (component->live_) {
        component->live_ = false;
        component->OnDisable();
    }
    if (!component->destroyedHookRan_) {
        component->destroyedHookRan_ = true;
        if (component->awoken_) component->OnDestroy();
    }
    GameObject* owner = component->GetGameObject();
    if (!owner) return;
    auto& list = owner->components_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == component; });
    if (it != list.end()) {
        auto owned = std::move(*it);
        list.erase(it);
    }
}

// ---- Scenes -----------------------------------------------------------------

bool World::RequestLoad(std::string_view name) {
    if (!SceneRegistry::Has(name)) {
        Log::Error(fmt::format("LoadScene: no scene named \"{}\"", name));
        return false;
    }
    // A later request before the load replaces this one.
    pendingLoad_ = std::string(name);
    return true;
}

void World::ApplyPendingLoad() {
    if (pendingLoad_.empty()) return;
    const std::string name = std::move(pendingLoad_);
    // Cleared before hooks and the builder run, so a load they request is kept for the next time.
    pendingLoad_.clear();
    const SceneRegistry::Builder* builder = SceneRegistry::Find(name);
    if (!builder) {
        Log::Error(fmt::format("LoadScene: no scene named \"{}\"", name));
        return;
    }
    DestroyRoots(active_.get());
    // Objects made by OnDestroy handlers of the old scene go with it.
    std::unique_ptr<Scene> old = std::move(active_);
    active_ = std::make_unique<Scene>(name);
    // The new scene is already in place, so destructors that ask for ActiveScene get a valid one.
    old.reset();
    CompactComponents();
    const SceneRegistry::Builder build = *builder;  // a builder may re-register scenes
    // Batched, so Awake runs once the whole scene is built and can find objects made later in the
    // builder.
    BuildBatch([&] { build(*active_); });
}

// Moves the whole tree: a call on a grandchild takes its topmost ancestor along. Ownership passes
// between the root lists and no hooks run.
void World::MakePersistent(GameObject* object) {
    while (object->parent_) object = object->parent_;
    if (object->scene_ == persistent_.get()) return;
    auto& roots = object->scene_->roots_;
    auto it = std::find_if(roots.begin(), roots.end(), [&](const auto& p) { return p.get() == object; });
    if (it == roots.end()) return;
    auto owned = std::move(*it);
    roots.erase(it);
    persistent_->roots_.push_back(std::move(owned));
    SetScene(object, persistent_.get());
}

// Rewrites only the scene pointers; the caller moves the ownership. Every object below must agree,
// since any of them may later become a root and be looked up in its scene's list.
void World::SetScene(GameObject* root, Scene* scene) {
    std::vector<GameObject*> objects;
    CollectSubtree(root, objects);
    for (GameObject* o : objects) o->scene_ = scene;
}

// ---- Pause ------------------------------------------------------------------

void World::SetPaused(bool paused) {
    if (paused_ == paused) return;
    // Set before the hooks, so they read the new state from Paused(). Frame doesn't look at it:
    // phases keep running while paused.
    paused_ = paused;
    std::vector<Ref<Component>> comps;
    for (Component* c : components_)
        if (c) comps.emplace_back(c);
    for (auto& ref : comps)
        if (Component* c = ref.Get(); c && c->IsActiveAndEnabled()) c->OnApplicationPause(paused);
    for (std::size_t i = 0; i < serviceOrder_.size(); ++i) serviceOrder_[i]->OnPause(paused);
}

}  // namespace Engine
