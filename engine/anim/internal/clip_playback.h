#pragma once
// Playing clips: where the play head stands in a clip, which events a move of
// the head crosses, and the pose that blends several clips before it is
// written to the objects.

#include <cmath>
#include <vector>

#include "engine/anim/animation_clip.h"

namespace Engine {
class GameObject;
}

namespace Engine::Detail {

// Times this close to a mark (an event, a clip's end, an exit time) count as
// on it, so a run of float frame times lands on marks set in floats.
inline constexpr double kPlaySnap = 1e-5;

// Play time (seconds since the clip started, unbounded) to a time inside the
// clip: wrapped for a looping clip, held at the end for the others.
double ClipLocalTime(const AnimationClip& clip, double playTime);
bool Loops(const AnimationClip& clip);  // looping with a length above 0

// Calls fire(event) for every event crossed when the play time moves from
// `from` to `to` (to >= from), in time order; with `fresh` events at `from`
// itself count. An event within kPlaySnap of a step's end belongs to that step. Stops, answering false, as soon as fire answers false.
template <class F>
bool ForEachCrossedEvent(const AnimationClip& clip, double from, double to, bool fresh, F&& fire) {
    const auto& events = clip.Events();
    if (events.empty() || to < from) return true;
    const auto crossed = [&](double at) {
        return (fresh ? at >= from - kPlaySnap : at > from + kPlaySnap) && at <= to + kPlaySnap;
    };
    if (!Loops(clip)) {
        const double length = clip.Length();
        if (!fresh && from >= length - kPlaySnap) return true;
        for (const auto& e : events)
            if (crossed(e.time) && !fire(e)) return false;
        return true;
    }
    const double length = clip.Length();
    constexpr double kMaxLoops = 1000;  // a huge step on a tiny clip fires its last loops only
    double first = std::max(0.0, std::floor(from / length) - 1);
    const double last = std::floor((to + kPlaySnap) / length);
    first = std::max(first, last - kMaxLoops);
    for (double k = first; k <= last; k += 1)
        for (const auto& e : events)
            if (crossed(k * length + e.time) && !fire(e)) return false;
    return true;
}

// Delivers an event to the object's components.
void DispatchEvent(GameObject* object, const AnimationEvent& event);

// Blends sampled clips per object and property, then writes them.
//   Override: each Add lerps from what is there (the object's own value for
//             the first) towards the clip by its weight (animator layers).
//   Weighted: a weighted average of the clips; below a total weight of 1 it
//             keeps that much of the object's own value (legacy cross-fades).
class Pose {
public:
    enum class Mode { Override, Weighted };
    explicit Pose(Mode mode) : mode_(mode) {}

    // Samples every curve of clip at its local time, on root and below it.
    void Add(GameObject* root, const AnimationClip& clip, double localTime, float weight);
    void Apply();

private:
    struct Slot {
        GameObject* object;
        int group;
        float base[4];
        float value[4] = {0, 0, 0, 0};
        float weight[4] = {0, 0, 0, 0};
        bool has[4] = {false, false, false, false};
    };
    Slot* Find(GameObject* object, int group);

    Mode mode_;
    std::vector<Slot> slots_;
};

}  // namespace Engine::Detail
