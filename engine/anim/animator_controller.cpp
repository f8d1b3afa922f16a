/*
 * Builds the data that animators play: parameters, layers, states and transitions, with names
 * resolved to indexes as each transition is added. States therefore have to be added before the
 * transitions that name them. Mistakes in building are logged and answered with a usable object
 * instead of an error, so chained calls go on working. Entries are only ever appended, which keeps
 * the stored indexes valid.
 */
#include "engine/anim/animator_controller.h"

#include <fmt/format.h>

#include "engine/core/log.h"

namespace Engine {

// ---- Transitions ----------------------------------------------------------------

AnimatorTransition& AnimatorTransition::If(std::string parameter) {
    // Conditions add up over chained calls and must all hold. The parameter name is not checked
    // here; a condition on an unknown name simply never holds when the animator tests it.
    conditions.push_back({AnimatorConditionMode::If, std::move(parameter)});
    return *this;
}
AnimatorTransition& AnimatorTransition::IfNot(std::string parameter) {
    conditions.push_back({AnimatorConditionMode::IfNot, std::move(parameter)});
    return *this;
}
AnimatorTransition& AnimatorTransition::Greater(std::string parameter, float threshold) {
    conditions.push_back({AnimatorConditionMode::Greater, std::move(parameter), threshold});
    return *this;
}
AnimatorTransition& AnimatorTransition::Less(std::string parameter, float threshold) {
    conditions.push_back({AnimatorConditionMode::Less, std::move(parameter), threshold});
    return *this;
}
AnimatorTransition& AnimatorTransition::ExitTime(float normalisedTime) {
    hasExitTime = true;
    // There is no upper limit: on a looping state an exit time of 2 is reached after two full
    // loops.
    exitTime = std::max(0.0f, normalisedTime);
    return *this;
}
AnimatorTransition& AnimatorTransition::Offset(float normalisedTime) {
    offset = std::max(0.0f, normalisedTime);
    return *this;
}
AnimatorTransition& AnimatorTransition::ToSelf(bool allowed) {
    canTransitionToSelf = allowed;
    return *this;
}

// ---- Layers ---------------------------------------------------------------------

AnimatorState& AnimatorLayer::AddState(std::string name, ClipPtr clip, float speed) {
    // The check comes before name is moved from. On a duplicate the existing state keeps its own
    // clip and speed, and the ones passed in are dropped.
    if (const int existing = StateIndex(name); existing >= 0) {
        Log::Warning(fmt::format("Animator: layer {} already has a state {}", name_, name));
        return states_[static_cast<std::size_t>(existing)];
    }
    states_.push_back({std::move(name), std::move(clip), std::max(0.0f, speed)});
    // Holds only for the first state added; later ones leave the default alone, including one
    // chosen with SetDefaultState.
    if (defaultState_ < 0) defaultState_ = 0;
    return states_.back();
}

void AnimatorLayer::SetDefaultState(const std::string& name) {
    const int index = StateIndex(name);
    if (index < 0) Log::Warning(fmt::format("Animator: layer {} has no state {}", name_, name));
    else defaultState_ = index;
}

// Appends a blank transition. With to still at -1 it can never be taken, yet it is a real element,
// so a caller may chain conditions onto it. The other Add methods fill in the same blank when
// their names are known.
AnimatorTransition& AnimatorLayer::Inert() {
    transitions_.push_back({});
    return transitions_.back();
}

AnimatorTransition& AnimatorLayer::AddTransition(const std::string& from, const std::string& to) {
    const int a = StateIndex(from), b = StateIndex(to);
    if (a < 0 || b < 0) {
        Log::Warning(fmt::format("Animator: transition {} -> {} refused: layer {} has no such state", from, to, name_));
        return Inert();
    }
    AnimatorTransition& t = Inert();
    t.from = a;
    t.to = b;
    return t;
}

AnimatorTransition& AnimatorLayer::AddAnyStateTransition(const std::string& to) {
    const int b = StateIndex(to);
    if (b < 0) {
        Log::Warning(fmt::format("Animator: transition to {} refused: layer {} has no such state", to, name_));
        return Inert();
    }
    // from stays at -1, which marks the transition as leaving from any state.
    AnimatorTransition& t = Inert();
    t.to = b;
    return t;
}

int AnimatorLayer::StateIndex(const std::string& name) const {
    for (std::size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return static_cast<int>(i);
    return -1;
}

// ---- Controller -----------------------------------------------------------------

void AnimatorController::AddParameter(std::string name, AnimatorParameterType type, float defaultValue) {
    // The first definition wins, with its type and default. Names must be unique because each
    // parameter's position is also its value slot in the animators.
    if (ParameterIndex(name) >= 0) {
        Log::Warning(fmt::format("Animator: parameter {} already exists", name));
        return;
    }
    parameters_.push_back({std::move(name), type, defaultValue});
}

AnimatorController& AnimatorController::AddTrigger(std::string name) {
    AddParameter(std::move(name), AnimatorParameterType::Trigger, 0);
    return *this;
}
AnimatorController& AnimatorController::AddBool(std::string name, bool defaultValue) {
    AddParameter(std::move(name), AnimatorParameterType::Bool, defaultValue ? 1.0f : 0.0f);
    return *this;
}
AnimatorController& AnimatorController::AddFloat(std::string name, float defaultValue) {
    AddParameter(std::move(name), AnimatorParameterType::Float, defaultValue);
    return *this;
}

AnimatorLayer& AnimatorController::AddLayer(std::string name, float defaultWeight) {
    // The weight is clamped to [0, 1]. The deque keeps the returned reference valid while further
    // layers are added.
    layers_.emplace_back(std::move(name), std::min(1.0f, std::max(0.0f, defaultWeight)));
    return layers_.back();
}

int AnimatorController::ParameterIndex(const std::string& name) const {
    for (std::size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].name == name) return static_cast<int>(i);
    return -1;
}

}  // namespace Engine
