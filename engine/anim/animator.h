#pragma once
// The animator: plays an animator controller on its object.
//
// It advances at the frame's animate step with the scaled frame time, and
// only while it is enabled and its object is active in the hierarchy. Each
// time it becomes active again (and when it gets a controller) it starts
// over: every layer at its default state from time 0, every parameter at its
// default, layer weights at their defaults.
//
// A step, per layer in order: transitions whose conditions already hold are
// taken; the state's time moves on; events crossed on the way fire (see
// AnimationClip); an exit-time transition crossed on the way is taken at its
// moment, and the rest of the step goes to the new state. Then the layers'
// poses are written to the objects, later layers overriding earlier ones by
// their weight. Events of layers with weight 0 do not fire.
//
// Event handlers may deactivate or destroy the object, call Play, or set
// parameters: after a handler that deactivates, destroys or calls Play the
// step ends there (a state started by Play begins with the next step).

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/anim/internal/animated_component.h"

namespace Engine {

struct AnimatorStateInfo {
    std::string name;           // "" when the layer has no state
    float normalizedTime = 0;   // grows past 1 (by one per loop on looping states)
    float length = 0;           // seconds
    bool loop = false;
};

class Animator : public Detail::AnimatedComponent {
    ENGINE_COMPONENT(Animator, "Engine.Animator")

public:
    // Playback speed of every layer: each step advances by the frame time x
    // speed. Negative or not finite counts as 0 (paused).
    float speed = 1;

    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* Controller() const { return controller_.get(); }

    // ---- Parameters -----------------------------------------------------------
    // Unknown names and names of another type are logged and ignored (getters
    // answer false or 0). A trigger stays set until a transition consumes it
    // or ResetTrigger.
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool GetTrigger(const std::string& name) const;
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;

    // ---- States -----------------------------------------------------------------
    // Starts the state at normalizedTime on layer (-1: the first layer that
    // has a state of that name); the next step plays from there. Unknown
    // states and layers are logged and ignored.
    void Play(const std::string& state, int layer = -1, float normalizedTime = 0);
    AnimatorStateInfo GetCurrentStateInfo(int layer = 0) const;
    bool IsInState(const std::string& state, int layer = 0) const;

    // ---- Layers -----------------------------------------------------------------
    int LayerCount() const { return static_cast<int>(layers_.size()); }
    int GetLayerIndex(const std::string& name) const;  // -1 when unknown
    void SetLayerWeight(int layer, float weight);       // clamped to [0, 1]
    float GetLayerWeight(int layer) const;

protected:
    void OnEnable() override;
    void AdvanceAnimation(float dt) override;

private:
    struct Layer {
        int state = -1;
        double time = 0;     // seconds into the state, speed applied
        bool fresh = true;   // events at `time` itself have not fired yet
        float weight = 1;
    };

    void Restart();
    const AnimatorParameter* Parameter(const std::string& name, AnimatorParameterType type, const char* op) const;
    bool Holds(const AnimatorCondition& c) const;
    bool ConditionsHold(const AnimatorTransition& t) const;
    void Take(int layerIndex, const AnimatorTransition& t);
    const AnimatorState& StateOf(int layerIndex, int state) const;
    double StateLength(int layerIndex, int state) const;
    bool StateLoops(int layerIndex, int state) const;
    // The exit-time transition of the current state taken earliest in
    // (from, to], with its moment in `at`; null when none.
    const AnimatorTransition* ExitCrossing(int layerIndex, double from, double to, double& at) const;
    // A transition that can be taken before the state moves on, or null.
    const AnimatorTransition* ReadyTransition(int layerIndex) const;
    // Plays one layer's step; false when a handler ended the step.
    bool StepLayer(int layerIndex, double dt);

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<Layer> layers_;
    std::vector<float> values_;  // per parameter: bool and trigger 0 or 1
    unsigned generation_ = 0;    // bumped by Play and by a restart
};

}  // namespace Engine
