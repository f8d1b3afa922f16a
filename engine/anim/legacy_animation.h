#pragma once
// Legacy animation: named clips played directly, one at a time or
// cross-fading, without a controller.
//
// It advances at the frame's animate step with the scaled frame time while
// enabled and active in the hierarchy. A non-looping clip stops at its end
// (its last pose stays, and IsPlaying turns false after the step that reached
// it); a looping clip plays until stopped or faded out. Events fire as
// described in AnimationClip, for every clip playing with a weight above 0.
// When the component becomes active and playAutomatically is set, the default
// clip plays from its start.
//
// Event handlers may deactivate or destroy the object or start other clips;
// after such a handler the step ends there.

#include <string>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/anim/internal/animated_component.h"

namespace Engine {

class Animation : public Detail::AnimatedComponent {
    ENGINE_COMPONENT(Animation, "Engine.Animation")

public:
    static constexpr float kDefaultFadeLength = 0.3f;

    bool playAutomatically = true;

    // Adds clip under name (the clip's own name when empty), replacing a clip
    // of that name. The first clip added becomes the default clip.
    void AddClip(ClipPtr clip, std::string name = {});
    void SetDefaultClip(const std::string& name);
    const std::string& DefaultClip() const { return defaultClip_; }
    int ClipCount() const { return static_cast<int>(states_.size()); }

    // Plays the named clip from its start at full weight and stops every
    // other; the default clip without a name. False (logged) for an unknown name.
    bool Play();
    bool Play(const std::string& name);
    // Fades the named clip in over fadeLength seconds and every other playing
    // clip out; a clip that is already playing keeps its time, one that is
    // not starts from its start. A fadeLength of 0 or less is Play.
    bool CrossFade(const std::string& name, float fadeLength = kDefaultFadeLength);
    void Stop();
    void Stop(const std::string& name);

    bool IsPlaying() const;
    bool IsPlaying(const std::string& name) const;
    float Time(const std::string& name) const;  // seconds since the clip started; 0 when unknown

protected:
    void OnEnable() override;
    void AdvanceAnimation(float dt) override;

private:
    struct State {
        std::string name;
        ClipPtr clip;
        bool playing = false;
        double time = 0;
        bool fresh = true;
        float weight = 0;
        float target = 0;
        float fadeRate = 0;  // weight per second
    };
    State* Find(const std::string& name);
    const State* Find(const std::string& name) const;
    static void Start(State& s);

    std::vector<State> states_;
    std::string defaultClip_;
    unsigned generation_ = 0;  // bumped by AddClip, Play, CrossFade and Stop
};

}  // namespace Engine
