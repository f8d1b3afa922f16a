/*
 * Runs one state machine per layer of a shared controller and writes the resulting pose to the
 * game object. Each frame AdvanceAnimation steps the layers in order through StepLayer, which
 * takes ready transitions, moves time, fires events and follows exit-time transitions, and only
 * then builds one pose from where the layers stand. The controller is read and not changed; what
 * varies per animator is layers_ and values_, which run parallel to the controller's layers and
 * parameters. Restart rebuilds both, so parameters have to be set after SetController. Event
 * handlers can call back in mid-step, and generation_ is how a step notices.
 */
#include "engine/anim/animator.h"

#include <cmath>
#include <fmt/format.h>

#include "engine/anim/internal/clip_playback.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace Engine {

namespace {
const char* TypeName(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Trigger: return "trigger";
        case AnimatorParameterType::Bool: return "bool";
        default: return "float";
    }
}

// When the last hop is used up, the rest of the step is dropped. The cap is needed because states
// of length 0 can hand over to each other without using any time, and such a cycle would otherwise
// never end.
constexpr int kMaxHopsPerStep = 8;  // exit-time transitions one layer may take in one step
}  // namespace

// ---- Set-up ---------------------------------------------------------------------

void Animator::OnEnable() {
    AnimatedComponent::OnEnable();
    Restart();
}

// The restart has to follow the swap: state indexes and parameter slots are positions in one
// particular controller and mean nothing in another.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    Restart();
}

// Raising generation_ first tells a step that is under way further up the call stack that its
// layer references and transition pointers are no longer valid. With no controller both vectors
// stay empty, so LayerCount is 0 and layer lookups fail their range checks.
void Animator::Restart() {
    ++generation_;
    layers_.clear();
    values_.clear();
    if (!controller_) return;
    // DefaultState is -1 for a layer without states; the step and the pose both skip such a layer.
    for (const AnimatorLayer& l : controller_->Layers()) layers_.push_back({l.DefaultState(), 0, true, l.DefaultWeight()});
    // Triggers start unset whatever their default says.
    for (const AnimatorParameter& p : controller_->Parameters())
        values_.push_back(p.type == AnimatorParameterType::Trigger ? 0.0f : p.defaultValue);
}

// ---- Parameters -----------------------------------------------------------------

const AnimatorParameter* Animator::Parameter(const std::string& name, AnimatorParameterType type,
                                             const char* op) const {
    // Shared lookup of the setters and getters: op is the caller's name for the log. A null answer
    // means the warning is already logged and the caller only has to fall back.
    const int index = controller_ ? controller_->ParameterIndex(name) : -1;
    if (index < 0) {
        Log::Warning(fmt::format("Animator.{}: parameter {} does not exist on {}", op, name,
                                 GetGameObject() ? GetGameObject()->Name() : std::string()));
        return nullptr;
    }
    const AnimatorParameter& p = controller_->Parameters()[static_cast<std::size_t>(index)];
    if (p.type != type) {
        Log::Warning(fmt::format("Animator.{}: parameter {} is not a {}", op, name, TypeName(type)));
        return nullptr;
    }
    return &p;
}

namespace {
// Turns a parameter pointer into its index in values_. The pointer must come from this same
// controller's Parameters(), as Parameter returns it, since the subtraction is only defined inside
// one array.
std::size_t SlotOf(const AnimatorController& c, const AnimatorParameter* p) {
    return static_cast<std::size_t>(p - c.Parameters().data());
}
}  // namespace

void Animator::SetTrigger(const std::string& name) {
    if (auto* p = Parameter(name, AnimatorParameterType::Trigger, "SetTrigger")) values_[SlotOf(*controller_, p)] = 1;
}
void Animator::ResetTrigger(const std::string& name) {
    if (auto* p = Parameter(name, AnimatorParameterType::Trigger, "ResetTrigger")) values_[SlotOf(*controller_, p)] = 0;
}
bool Animator::GetTrigger(const std::string& name) const {
    auto* p = Parameter(name, AnimatorParameterType::Trigger, "GetTrigger");
    return p && values_[SlotOf(*controller_, p)] != 0;
}
void Animator::SetBool(const std::string& name, bool value) {
    if (auto* p = Parameter(name, AnimatorParameterType::Bool, "SetBool")) values_[SlotOf(*controller_, p)] = value;
}
bool Animator::GetBool(const std::string& name) const {
    auto* p = Parameter(name, AnimatorParameterType::Bool, "GetBool");
    return p && values_[SlotOf(*controller_, p)] != 0;
}
void Animator::SetFloat(const std::string& name, float value) {
    if (auto* p = Parameter(name, AnimatorParameterType::Float, "SetFloat")) values_[SlotOf(*controller_, p)] = value;
}
float Animator::GetFloat(const std::string& name) const {
    auto* p = Parameter(name, AnimatorParameterType::Float, "GetFloat");
    return p ? values_[SlotOf(*controller_, p)] : 0.0f;
}

// Tests one condition against the current values. A mode that does not fit the parameter's type
// fails rather than converting: IfNot on a trigger never holds, even while the trigger is unset.
// Greater and Less are strict, so a value equal to the threshold meets neither.
bool Animator::Holds(const AnimatorCondition& c) const {
    const int index = controller_->ParameterIndex(c.parameter);
    if (index < 0) return false;
    const auto type = controller_->Parameters()[static_cast<std::size_t>(index)].type;
    const float v = values_[static_cast<std::size_t>(index)];
    switch (c.mode) {
        case AnimatorConditionMode::If: return type != AnimatorParameterType::Float && v != 0;
        case AnimatorConditionMode::IfNot: return type == AnimatorParameterType::Bool && v == 0;
        case AnimatorConditionMode::Greater: return type == AnimatorParameterType::Float && v > c.threshold;
        case AnimatorConditionMode::Less: return type == AnimatorParameterType::Float && v < c.threshold;
    }
    return false;
}

// Refused transitions carry to = -1 and are stopped here, before an index of -1 could reach
// StateOf. An empty condition list holds.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    if (t.to < 0) return false;
    for (const auto& c : t.conditions)
        if (!Holds(c)) return false;
    return true;
}

// ---- States ---------------------------------------------------------------------

const AnimatorState& Animator::StateOf(int layerIndex, int state) const {
    return controller_->Layers()[static_cast<std::size_t>(layerIndex)].States()[static_cast<std::size_t>(state)];
}

// Length in clip seconds, not divided by the state's speed, because a layer's time already has the
// speed applied. A state without a clip has length 0.
double Animator::StateLength(int layerIndex, int state) const {
    const ClipPtr& clip = StateOf(layerIndex, state).clip;
    return clip ? clip->Length() : 0.0;
}

bool Animator::StateLoops(int layerIndex, int state) const {
    const ClipPtr& clip = StateOf(layerIndex, state).clip;
    return clip && Detail::Loops(*clip);
}

// Consumes the triggers the transition tests, then enters its target. values_ is shared by all
// layers, so a trigger consumed by layer 0 is already unset when layer 1 steps in the same frame.
void Animator::Take(int layerIndex, const AnimatorTransition& t) {
    for (const auto& c : t.conditions) {
        const int index = controller_->ParameterIndex(c.parameter);
        if (index >= 0 && controller_->Parameters()[static_cast<std::size_t>(index)].type == AnimatorParameterType::Trigger)
            values_[static_cast<std::size_t>(index)] = 0;
    }
    Layer& layer = layers_[static_cast<std::size_t>(layerIndex)];
    layer.state = t.to;
    // The offset is a fraction of the target's length: 0.25 into a 2 s clip starts at 0.5 s.
    layer.time = t.offset * StateLength(layerIndex, t.to);
    layer.fresh = true;
}

namespace {
// A transition with neither conditions nor an exit time waits for the end of
// its state, as if its exit time were 1.
bool HasExitTime(const AnimatorTransition& t) { return t.hasExitTime || t.conditions.empty(); }
float ExitTimeOf(const AnimatorTransition& t) { return t.hasExitTime ? t.exitTime : 1.0f; }

// Walks the transitions in priority order, any-state ones first and then those of the given state,
// and returns the first that accept takes. The self check applies to the first pass only, so an
// explicit transition from a state to itself is not held back by it.
template <class F>
const AnimatorTransition* FirstOf(const AnimatorLayer& layer, int state, F&& accept) {
    for (const auto& t : layer.Transitions())
        if (t.from < 0 && (t.canTransitionToSelf || t.to != state) && accept(t)) return &t;
    for (const auto& t : layer.Transitions())
        if (t.from >= 0 && t.from == state && accept(t)) return &t;
    return nullptr;
}
}  // namespace

// Finds a transition that needs no further time: its conditions hold and its exit time, if it has
// one, is already behind. This is how a non-looping state that stopped at its end leaves when a
// trigger is set later.
const AnimatorTransition* Animator::ReadyTransition(int layerIndex) const {
    const Layer& l = layers_[static_cast<std::size_t>(layerIndex)];
    const AnimatorLayer& layer = controller_->Layers()[static_cast<std::size_t>(layerIndex)];
    const double length = StateLength(layerIndex, l.state);
    const bool loops = StateLoops(layerIndex, l.state);
    return FirstOf(layer, l.state, [&](const AnimatorTransition& t) {
        if (!ConditionsHold(t)) return false;
        if (!HasExitTime(t)) return true;
        // Looping states meet an exit time below 1 only when a loop crosses it.
        if (loops && ExitTimeOf(t) < 1) return false;
        // A state of length 0 has met every exit time at once. Otherwise, with length 2 and exit
        // time 0.75, the transition is ready from 1.5 s, less the snap tolerance that absorbs
        // rounding.
        return length <= 0 || l.time >= ExitTimeOf(t) * length - Detail::kPlaySnap;
    });
}

const AnimatorTransition* Animator::ExitCrossing(int layerIndex, double from, double to, double& at) const {
    const Layer& l = layers_[static_cast<std::size_t>(layerIndex)];
    const AnimatorLayer& layer = controller_->Layers()[static_cast<std::size_t>(layerIndex)];
    const double length = StateLength(layerIndex, l.state);
    const bool loops = StateLoops(layerIndex, l.state);
    const AnimatorTransition* best = nullptr;
    // FirstOf serves as a plain visitor here: the callback records the best candidate and refuses
    // each one, so the walk reaches the end.
    FirstOf(layer, l.state, [&](const AnimatorTransition& t) {
        if (!HasExitTime(t) || !ConditionsHold(t)) return false;
        const double e = ExitTimeOf(t);
        double moment;
        if (length <= 0) {
            moment = from;
        } else if (loops && e < 1) {
            // The first k + e past from, in normalised time.
            double k = std::floor(from / length - e) + 1;
            if (k < 0) k = 0;
            moment = (k + e) * length;
            // Rounding can leave from a hair before a crossing that was already reached. Moving on
            // by one loop keeps the same crossing from being found twice.
            if (moment <= from + Detail::kPlaySnap) moment += length;
        } else {
            moment = e * length;
            // Reached before this step (a fresh state may leave at its very start).
            const bool passed = l.fresh ? moment < from - Detail::kPlaySnap : moment <= from + Detail::kPlaySnap;
            if (passed) return false;
        }
        if (moment > to + Detail::kPlaySnap) return false;
        // The tolerance above can admit a moment just past the step, so it is pulled back into
        // [from, to]; time then neither runs backwards nor overshoots.
        moment = std::max(from, std::min(moment, to));
        // The strict comparison lets the transition that comes first in priority order win when
        // two fall at the same moment. The value in at counts only when the result is not null.
        if (!best || moment < at) {
            best = &t;
            at = moment;
        }
        return false;  // look at every candidate
    });
    return best;
}

// Each pass of the loop plays one stretch inside one state, up to an exit-time transition or the
// end of the step. Times within a stretch are in the state's own seconds, with its speed applied.
bool Animator::StepLayer(int layerIndex, double dt) {
    const auto li = static_cast<std::size_t>(layerIndex);
    if (layers_[li].state < 0) return true;
    const unsigned gen = generation_;
    // Asked after each event. A Play on any layer, a restart, or the object being disabled or
    // destroyed ends the step for the whole animator.
    const auto stillPlaying = [&] {
        GameObject* go = GetGameObject();
        return generation_ == gen && !IsDestroying() && go && !go->IsDestroying() && IsActiveAndEnabled();
    };
    const auto speedOf = [&](int state) { return static_cast<double>(StateOf(layerIndex, state).speed); };
    if (const AnimatorTransition* t = ReadyTransition(layerIndex)) Take(layerIndex, *t);

    // Read after the ready transition was taken, so the whole step runs at the new state's speed.
    double remaining = dt * speedOf(layers_[li].state);
    for (int hop = 0; hop < kMaxHopsPerStep; ++hop) {
        Layer& l = layers_[li];
        const double from = l.time, to = l.time + remaining;
        double at = 0;
        const AnimatorTransition* exit = ExitCrossing(layerIndex, from, to, at);
        const double until = exit ? at : to;
        const bool fresh = l.fresh;
        // Time and fresh are stored before the events go out, so a handler that asks for the
        // state's info sees the new time, and nothing is written over what a handler's Play has
        // set up.
        l.fresh = false;
        l.time = until;
        const ClipPtr& clip = StateOf(layerIndex, l.state).clip;
        const bool heard = layerIndex == 0 || l.weight > 0;
        if (clip && heard) {
            const ClipPtr keep = clip;  // a handler may replace the controller
            const bool ok = Detail::ForEachCrossedEvent(*keep, from, until, fresh, [&](const AnimationEvent& e) {
                Detail::DispatchEvent(GetGameObject(), e);
                return stillPlaying();
            });
            // Return before l or exit is used again: a restart in a handler has cleared layers_
            // and may have released the controller that exit points into.
            if (!ok) return false;
        }
        if (!exit) break;
        const double oldSpeed = speedOf(l.state);
        Take(layerIndex, *exit);
        // Converts the unused time from the old state's speed to the new one's. With 0.4 left at
        // speed 2, 0.2 s of the frame remain, which is 0.1 at speed 0.5. The check also avoids
        // dividing by a speed of 0.
        remaining = oldSpeed > 0 ? (to - until) / oldSpeed * speedOf(l.state) : 0.0;
    }
    return true;
}

void Animator::AdvanceAnimation(float dt) {
    if (!controller_) return;
    // At a step of 0 the layers are still stepped, so transitions that are ready are taken and the
    // pose is written even while paused.
    dt *= std::isfinite(speed) && speed > 0 ? speed : 0.0f;
    // All layers step before any pose is gathered, because a handler on a later layer may still
    // change things. When one ends the step, no pose is written this frame.
    for (std::size_t i = 0; i < layers_.size(); ++i)
        if (!StepLayer(static_cast<int>(i), dt)) return;  // a handler ended the step
    Detail::Pose pose(Detail::Pose::Mode::Override);
    for (std::size_t i = 0; i < layers_.size(); ++i) {
        const Layer& l = layers_[i];
        if (l.state < 0) continue;
        const ClipPtr& clip = StateOf(static_cast<int>(i), l.state).clip;
        // The layer's time keeps growing past the clip's length, so it is mapped into the clip
        // first. Layer 0 counts in full whatever weight is stored for it.
        if (clip) pose.Add(GetGameObject(), *clip, Detail::ClipLocalTime(*clip, l.time), i == 0 ? 1.0f : l.weight);
    }
    pose.Apply();
}

void Animator::Play(const std::string& state, int layer, float normalizedTime) {
    if (!controller_) {
        Log::Warning(fmt::format("Animator.Play: {} has no controller", GetGameObject()->Name()));
        return;
    }
    const auto& layers = controller_->Layers();
    // si stays -1 when the layer is out of range or lacks the state, so one check below covers
    // both. That check also compares with LayerCount, since li is about to index layers_.
    int li = layer, si = -1;
    if (layer < 0) {
        for (std::size_t i = 0; i < layers.size() && si < 0; ++i)
            if ((si = layers[i].StateIndex(state)) >= 0) li = static_cast<int>(i);
    } else if (layer < static_cast<int>(layers.size())) {
        si = layers[static_cast<std::size_t>(layer)].StateIndex(state);
    }
    if (si < 0 || li < 0 || li >= LayerCount()) {
        Log::Warning(fmt::format("Animator.Play: state {} not found on layer {}", state, layer));
        return;
    }
    Layer& l = layers_[static_cast<std::size_t>(li)];
    l.state = si;
    // Negative start times become 0, but there is no upper limit: 0.5 on a 3 s clip starts at 1.5
    // s, and 2 starts at 6 s.
    l.time = std::max(0.0f, normalizedTime) * StateLength(li, si);
    l.fresh = true;
    // Stops a step that is under way when Play is called from an event handler, so that step does
    // not advance the new state.
    ++generation_;
}

AnimatorStateInfo Animator::GetCurrentStateInfo(int layer) const {
    AnimatorStateInfo info;
    if (layer < 0 || layer >= LayerCount() || layers_[static_cast<std::size_t>(layer)].state < 0) return info;
    const Layer& l = layers_[static_cast<std::size_t>(layer)];
    info.name = StateOf(layer, l.state).name;
    info.length = static_cast<float>(StateLength(layer, l.state));
    // Time 5 in a 2 s looping state gives 2.5, two full loops and a half. A state of length 0
    // reports 1, as if finished.
    info.normalizedTime = info.length > 0 ? static_cast<float>(l.time / info.length) : 1.0f;
    info.loop = StateLoops(layer, l.state);
    return info;
}

bool Animator::IsInState(const std::string& state, int layer) const {
    return layer >= 0 && layer < LayerCount() && GetCurrentStateInfo(layer).name == state;
}

// ---- Layers ---------------------------------------------------------------------

int Animator::GetLayerIndex(const std::string& name) const {
    if (!controller_) return -1;
    const auto& layers = controller_->Layers();
    for (std::size_t i = 0; i < layers.size(); ++i)
        if (layers[i].Name() == name) return static_cast<int>(i);
    return -1;
}

// The weight lasts until the next restart. A layer at weight 0 still advances and takes
// transitions, so it is in step when its weight is raised again. For layer 0 the value is stored
// and reported, but playback does not use it.
void Animator::SetLayerWeight(int layer, float weight) {
    if (layer < 0 || layer >= LayerCount()) {
        Log::Warning(fmt::format("Animator.SetLayerWeight: no layer {}", layer));
        return;
    }
    layers_[static_cast<std::size_t>(layer)].weight = std::min(1.0f, std::max(0.0f, weight));
}

float Animator::GetLayerWeight(int layer) const {
    return layer >= 0 && layer < LayerCount() ? layers_[static_cast<std::size_t>(layer)].weight : 0.0f;
}

}  // namespace Engine
