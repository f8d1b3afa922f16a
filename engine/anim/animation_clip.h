#pragma once
// Animation clips: keyframed curves on properties of an object and its
// children, and named events, over a length in seconds. Clips are data built
// in code and shared (std::shared_ptr<const AnimationClip>) by the
// components that play them: the animator and the legacy animation.
//
// Curves are cubic Hermite between keyframes (tangents in value per second)
// and hold their first and last values outside their keys. A curve with no
// keys is 0.
//
// Events fire once each time the play head crosses them going forward: an
// event at time t fires in the step that moves the head from before t to t
// or beyond, and an event at the very start fires when the clip starts. On a
// non-looping clip the head stops at the end, so an event at the exact end
// fires once. Events go to the object's components through
// GameObject::SendMessage(name, argument): components receive them by
// registering the name with Component::RegisterMessage.

#include <memory>
#include <string>
#include <vector>

namespace Engine {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys are sorted by time; for keys at one time the later one wins.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line from (t0, v0) to (t1, v1); a constant when t1 <= t0.
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float t0, float t1, float value);
    // Straight lines through (time, value) pairs.
    static AnimationCurve Lines(std::vector<std::pair<float, float>> points);

    float Evaluate(float time) const;
    const std::vector<Keyframe>& Keys() const { return keys_; }
    float EndTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }

private:
    std::vector<Keyframe> keys_;
};

// What a curve drives, on the object at the curve's path.
enum class AnimatedProperty {
    LocalPositionX, LocalPositionY, LocalPositionZ,
    LocalScaleX, LocalScaleY, LocalScaleZ,
    LocalEulerX, LocalEulerY, LocalEulerZ,   // local rotation, Euler degrees
    ColorR, ColorG, ColorB, ColorA,           // the UI image or text on the object
    CanvasGroupAlpha,                         // the UI canvas group on the object
};

struct AnimationEvent {
    float time = 0;
    std::string name;       // the message name
    std::string argument;   // its text argument
};

struct AnimatedCurve {
    std::string path;        // from the playing object: "" itself, "Child/Grandchild" below it
    AnimatedProperty property;
    AnimationCurve curve;
};

class AnimationClip {
public:
    explicit AnimationClip(std::string name, bool loop = false);

    const std::string& Name() const { return name_; }
    bool Loop() const { return loop_; }
    // The clip's length: the one set, else its last key or event (0 for an
    // empty clip). A looping clip of length 0 plays as a non-looping one.
    float Length() const;
    void SetLength(float seconds) { length_ = seconds; }

    AnimationClip& AddCurve(std::string path, AnimatedProperty property, AnimationCurve curve);
    // Events are kept in time order (events at one time in the order added).
    AnimationClip& AddEvent(float time, std::string name, std::string argument = {});

    const std::vector<AnimatedCurve>& Curves() const { return curves_; }
    const std::vector<AnimationEvent>& Events() const { return events_; }

private:
    std::string name_;
    bool loop_;
    float length_ = 0;
    std::vector<AnimatedCurve> curves_;
    std::vector<AnimationEvent> events_;
};

using ClipPtr = std::shared_ptr<const AnimationClip>;

}  // namespace Engine
