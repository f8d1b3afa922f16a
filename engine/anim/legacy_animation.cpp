/*
 * Plays named clips on an object and blends them while they fade. Play and CrossFade only set up
 * the states; AdvanceAnimation does the work in two passes. The first moves clocks and weights and
 * fires the crossed events, the second samples the playing clips into one weighted pose and writes
 * it. Calls that change the set or its playback bump generation_, which is how a step notices that
 * an event handler interfered.
 */
#include "engine/anim/legacy_animation.h"

#include <fmt/format.h>

#include "engine/anim/internal/clip_playback.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace Engine {

void Animation::AddClip(ClipPtr clip, std::string name) {
    if (!clip) return;
    if (name.empty()) name = clip->Name();
    // Replacing a clip resets its whole state: it is no longer playing, and its time and weight
    // return to 0.
    if (State* existing = Find(name)) {
        *existing = State{name, std::move(clip)};
    } else {
        states_.push_back({name, std::move(clip)});
    }
    if (defaultClip_.empty()) defaultClip_ = name;
    ++generation_;
}

void Animation::SetDefaultClip(const std::string& name) {
    if (Find(name)) defaultClip_ = name;
    else Log::Warning(fmt::format("Animation: no clip {} on {}", name, GetGameObject()->Name()));
}

Animation::State* Animation::Find(const std::string& name) {
    for (State& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

const Animation::State* Animation::Find(const std::string& name) const {
    return const_cast<Animation*>(this)->Find(name);
}

void Animation::Start(State& s) {
    s.playing = true;
    s.time = 0;
    s.fresh = true;
}

bool Animation::Play() { return Play(defaultClip_); }

bool Animation::Play(const std::string& name) {
    State* target = Find(name);
    if (!target) {
        Log::Warning(fmt::format("Animation.Play: no clip {} on {}", name, GetGameObject()->Name()));
        return false;
    }
    // Also stops the target, which Start then sets going from time 0 with events at the very start
    // due again.
    for (State& s : states_) s.playing = false;
    Start(*target);
    target->weight = target->target = 1;
    target->fadeRate = 0;
    ++generation_;
    return true;
}

bool Animation::CrossFade(const std::string& name, float fadeLength) {
    if (fadeLength <= 0) return Play(name);
    State* target = Find(name);
    if (!target) {
        Log::Warning(fmt::format("Animation.CrossFade: no clip {} on {}", name, GetGameObject()->Name()));
        return false;
    }
    // A full fade from 0 to 1 takes fadeLength: 0.25 seconds gives a rate of 4, so a step of 0.05
    // moves the weight by 0.2. A clip caught at a partial weight arrives sooner.
    const float rate = 1.0f / fadeLength;
    for (State& s : states_) {
        // Sets the wanted clip to 0 as well, so its target must be raised to 1 after this loop.
        s.target = 0;
        s.fadeRate = rate;
    }
    // A clip still playing, even one fading out, keeps its time and its present weight and fades
    // up from there.
    if (!target->playing) {
        Start(*target);
        target->weight = 0;
    }
    target->target = 1;
    ++generation_;
    return true;
}

void Animation::Stop() {
    // Writes nothing to the objects, so they stay in the pose last applied.
    for (State& s : states_) s.playing = false;
    ++generation_;
}

void Animation::Stop(const std::string& name) {
    if (State* s = Find(name)) s->playing = false;
    ++generation_;
}

bool Animation::IsPlaying() const {
    for (const State& s : states_)
        if (s.playing) return true;
    return false;
}

bool Animation::IsPlaying(const std::string& name) const {
    const State* s = Find(name);
    return s && s->playing;
}

float Animation::Time(const std::string& name) const {
    const State* s = Find(name);
    return s ? static_cast<float>(s->time) : 0.0f;
}

void Animation::OnEnable() {
    AnimatedComponent::OnEnable();
    // The check for an empty name spares a component without clips the warning that Play would
    // log.
    if (playAutomatically && !defaultClip_.empty()) Play();
}

void Animation::AdvanceAnimation(float dt) {
    // A snapshot: a handler that adds, plays, fades or stops a clip changes the counter and so
    // ends this step.
    const unsigned gen = generation_;
    const auto stillPlaying = [&] {
        GameObject* go = GetGameObject();
        return generation_ == gen && !IsDestroying() && go && !go->IsDestroying() && IsActiveAndEnabled();
    };
    // Index walk: a handler may add clips.
    for (std::size_t i = 0; i < states_.size(); ++i) {
        State& s = states_[i];
        if (!s.playing) continue;
        const double from = s.time, to = s.time + dt;
        const bool fresh = s.fresh;
        // State is stored before events go out, because a handler may restart this clip or make
        // states_ reallocate. The reference s is not used after the dispatch.
        s.fresh = false;
        s.time = to;
        // Moves towards the target without passing it: weight 0.9, target 1 and a move of 0.2 give
        // 1.
        s.weight = s.target > s.weight ? std::min(s.target, s.weight + s.fadeRate * dt)
                                       : std::max(s.target, s.weight - s.fadeRate * dt);
        if (s.weight > 0 || s.target > 0) {
            const ClipPtr clip = s.clip;  // a handler may replace the clip
            const bool ok = Detail::ForEachCrossedEvent(*clip, from, to, fresh, [&](const AnimationEvent& e) {
                Detail::DispatchEvent(GetGameObject(), e);
                return stillPlaying();
            });
            // Leaves before the pose pass, so an interrupted step writes no values.
            if (!ok) return;
        }
    }
    Detail::Pose pose(Detail::Pose::Mode::Weighted);
    for (State& s : states_) {
        if (!s.playing) continue;
        // Sampled before the end test below, so a clip that ends in this step still contributes
        // its last pose.
        pose.Add(GetGameObject(), *s.clip, Detail::ClipLocalTime(*s.clip, s.time), s.weight);
        // Ends: a non-looping clip at its end, a faded-out clip at weight 0.
        if ((!Detail::Loops(*s.clip) && s.time >= s.clip->Length() - Detail::kPlaySnap) || (s.weight <= 0 && s.target <= 0))
            s.playing = false;
    }
    pose.Apply();
}

}  // namespace Engine
