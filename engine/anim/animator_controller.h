#pragma once
// Animator controllers, defined in code: parameters, then ordered layers of
// states and transitions. A controller is built once and then shared,
// unchanged, by every animator that plays it.
//
//   auto c = std::make_shared<Engine::AnimatorController>();
//   c->AddTrigger("Open");
//   Engine::AnimatorLayer& base = c->AddLayer("Base Layer");
//   base.AddState("Idle", idleClip);            // the first state is the default
//   base.AddState("Open", openClip);
//   base.AddAnyStateTransition("Open").If("Open");
//   base.AddTransition("Open", "Idle").ExitTime(1.0f);
//   animator->SetController(c);
//
// Transitions are instant. A transition is taken when all its conditions hold
// and, with an exit time, once the state's normalised time has reached it (on
// a looping state with an exit time below 1: each time a loop crosses that
// fraction). Any-state transitions are tried first, then the current state's,
// each in the order added; the triggers a taken transition tests are
// consumed.

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animation_clip.h"

namespace Engine {

enum class AnimatorParameterType { Trigger, Bool, Float };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type;
    float defaultValue = 0;  // bools: 0 or 1
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less };

struct AnimatorCondition {
    AnimatorConditionMode mode;
    std::string parameter;
    float threshold = 0;
};

struct AnimatorState {
    std::string name;
    ClipPtr clip;      // may be null: a state that only waits
    float speed = 1;   // negative counts as 0
};

struct AnimatorTransition {
    int from = -1;                 // state index; -1 from any state
    int to = -1;                   // -1: a transition that was refused when built
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;            // normalised time of the source state
    float offset = 0;              // normalised time the destination starts at
    bool canTransitionToSelf = true;  // any-state transitions only

    // Building: a trigger or a true bool; a false bool; float comparisons.
    AnimatorTransition& If(std::string parameter);
    AnimatorTransition& IfNot(std::string parameter);
    AnimatorTransition& Greater(std::string parameter, float threshold);
    AnimatorTransition& Less(std::string parameter, float threshold);
    AnimatorTransition& ExitTime(float normalisedTime);
    AnimatorTransition& Offset(float normalisedTime);
    AnimatorTransition& ToSelf(bool allowed);
};

class AnimatorLayer {
public:
    AnimatorLayer(std::string name, float defaultWeight) : name_(std::move(name)), weight_(defaultWeight) {}

    const std::string& Name() const { return name_; }
    float DefaultWeight() const { return weight_; }

    // A state name already used in this layer is refused (logged) and the
    // existing state is answered.
    AnimatorState& AddState(std::string name, ClipPtr clip, float speed = 1);
    void SetDefaultState(const std::string& name);
    // Unknown state names are logged; the transition answered then is inert.
    AnimatorTransition& AddTransition(const std::string& from, const std::string& to);
    AnimatorTransition& AddAnyStateTransition(const std::string& to);

    int StateIndex(const std::string& name) const;  // -1 when unknown
    const std::deque<AnimatorState>& States() const { return states_; }
    const std::deque<AnimatorTransition>& Transitions() const { return transitions_; }
    int DefaultState() const { return defaultState_; }

private:
    AnimatorTransition& Inert();

    std::string name_;
    float weight_;
    std::deque<AnimatorState> states_;          // a deque: references stay valid while building
    std::deque<AnimatorTransition> transitions_;
    int defaultState_ = -1;
};

class AnimatorController {
public:
    AnimatorController& AddTrigger(std::string name);
    AnimatorController& AddBool(std::string name, bool defaultValue = false);
    AnimatorController& AddFloat(std::string name, float defaultValue = 0);
    // Layer 0 is the base layer and always counts with weight 1; each later
    // layer overrides the ones before it by its weight.
    AnimatorLayer& AddLayer(std::string name, float defaultWeight = 1);

    const std::vector<AnimatorParameter>& Parameters() const { return parameters_; }
    int ParameterIndex(const std::string& name) const;  // -1 when unknown
    const std::deque<AnimatorLayer>& Layers() const { return layers_; }

private:
    void AddParameter(std::string name, AnimatorParameterType type, float defaultValue);

    std::vector<AnimatorParameter> parameters_;
    std::deque<AnimatorLayer> layers_;
};

}  // namespace Engine
