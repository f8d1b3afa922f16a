#pragma once
// Tweens: a value moved from where it is to where it is told, over time.
//
//   Engine::Tweens::LocalMove(transform, {0, 100, 0}, 0.5f)
//       .SetEase(Engine::Ease::InCubic)
//       .SetDelay(0.2f)
//       .OnComplete([] { ... });
//
//   Engine::Sequence s = Engine::Tweens::NewSequence();
//   s.Append(Engine::Tweens::Scale(t, 2.0f, 0.3f)).AppendInterval(0.2f).AppendCallback([] { ... });
//
// Tweens are made only through the Tweens:: functions and live in the world's
// tween service, which advances them at the frame's animate step with the
// scaled frame time (unscaled on request). What game code holds is a Tween
// handle: cheap to copy, and every call on a handle whose tween has ended
// does nothing.
//
// Life of a tween: it waits out its delay, then starts (its start values are
// read from the target at that moment, OnStart runs), advances through its
// loops (OnUpdate after every step), and completes at the exact end value
// (OnComplete), after which it is gone. A tween created before the animate
// step of a frame first advances in that frame; one created during the
// animate step (in a tween callback) first advances in the next frame.
//
// Targets are held weakly: a tween bound to an object (the shortcut tweens
// bind to the object they move; SetTarget binds others) ends quietly, without
// callbacks, once the object is destroyed. A sequence ends quietly when any
// tween in it loses its target. Tweens keep running while their object is
// inactive. Several tweens may drive one property at once; the one created
// last writes last.
//
// Time is never lost: a frame that jumps over several segments of a sequence
// finishes each of them in order and runs each passed callback once. A zero
// duration is safe: such a tween completes at its first step (its loops count
// as one).

#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/tween/ease.h"

namespace Engine {

class Object;

// How loops follow each other: from the start again, back and forth, or each
// one continuing from where the last ended (adding the change again).
enum class LoopType { Restart, Yoyo, Incremental };

namespace Detail {
class TweenCore;
class SequenceCore;
}  // namespace Detail

// ---- Tween handle -------------------------------------------------------------
// Settings are read when the tween starts (after its delay), so set them in
// the statement that makes the tween. Control calls (Kill, Pause, Play,
// Restart) on a tween inside a sequence are refused with a log line: control
// the sequence instead.
class Tween {
public:
    Tween() = default;  // empty: every call does nothing
    explicit Tween(std::shared_ptr<Detail::TweenCore> core);

    Tween& SetEase(Ease ease);                 // default OutQuad; shakes and punches Linear; sequences ignore it
    Tween& SetDelay(float seconds);            // negative counts as 0
    // loops -1 (or any negative): endless. 0 counts as 1. Sequences treat
    // Incremental as Restart.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // The end value is an offset from the start value (value tweens and rotations).
    Tween& SetRelative(bool relative = true);
    Tween& SetUnscaledTime(bool unscaled = true);  // real time, ignoring Time::TimeScale
    Tween& SetTarget(const Object* target);    // ends quietly once target is destroyed
    Tween& OnStart(std::function<void()> fn);  // once, when the delay is over
    Tween& OnUpdate(std::function<void()> fn); // after every step once started
    Tween& OnComplete(std::function<void()> fn);

    // Ends the tween now. With complete it first jumps to the end (an endless
    // tween to the end of its current loop), running every callback it passes
    // and OnComplete.
    void Kill(bool complete = false);
    void Pause();
    void Play();
    // Back to the beginning and playing: the values read at the first start
    // are shown again, and the delay is waited again when includeDelay.
    void Restart(bool includeDelay = true);

    bool IsActive() const;     // made, not killed, not completed
    bool IsPlaying() const;    // active and not paused
    // Seconds of one loop (a sequence: its whole timeline), without the delay.
    float Duration() const;
    // Seconds played since the beginning, the delay included.
    float Elapsed() const;

    explicit operator bool() const { return IsActive(); }
    friend bool operator==(const Tween& a, const Tween& b) { return a.Lock() == b.Lock(); }

    // Engine internals.
    std::shared_ptr<Detail::TweenCore> Lock() const { return core_.lock(); }

protected:
    std::weak_ptr<Detail::TweenCore> core_;
};

// ---- Sequence -----------------------------------------------------------------
// A timeline of tweens, intervals and callbacks. A tween added to a sequence
// stops playing on its own: the sequence plays it at its place, its delay and
// loops included (endless loops count as one there). A sequence can be built
// only before it first advances; later additions, tweens already started or
// already in a sequence, and a sequence added to itself are refused with a
// log line.
//
// Places: Append puts at the end of the timeline; Join at the place of the
// last thing added; Insert at a given second. PrependInterval shifts
// everything later. Callbacks run when the play head passes them going
// forward (a backward yoyo loop runs none).
class Sequence : public Tween {
public:
    Sequence() = default;
    explicit Sequence(std::shared_ptr<Detail::TweenCore> core) : Tween(std::move(core)) {}

    Sequence& Append(const Tween& tween);
    Sequence& Join(const Tween& tween);
    Sequence& Insert(float atSeconds, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float atSeconds, std::function<void()> fn);

private:
    Detail::SequenceCore* Builder() const;
};

// ---- Making tweens ------------------------------------------------------------
// Every duration below is in seconds; negative counts as 0.

namespace Detail {
Tween MakeValueTween(std::function<float()> getter, std::function<void(float)> setter, float end, float duration);
Tween MakeValueTween(std::function<int()> getter, std::function<void(int)> setter, int end, float duration);
Tween MakeValueTween(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end, float duration);
Tween MakeValueTween(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end, float duration);
Tween MakeValueTween(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration);
}  // namespace Detail

namespace Tweens {

template <class T>
concept TweenValue = std::is_same_v<T, float> || std::is_same_v<T, int> || std::is_same_v<T, Vector2> ||
                     std::is_same_v<T, Vector3> || std::is_same_v<T, Color>;

// A value read through getter at the start and written through setter at each
// step, from that start to end. The value type follows end: float, int
// (rounded, halves to even), Vector2, Vector3 or Color.
template <TweenValue T>
Tween To(std::type_identity_t<std::function<T()>> getter, std::type_identity_t<std::function<void(T)>> setter,
         T end, float duration) {
    return Engine::Detail::MakeValueTween(std::move(getter), std::move(setter), end, duration);
}

// A Catmull-Rom curve from the value at the start through points, followed at
// an even speed; resolution is the number of straight pieces each section of
// the curve is measured in (1 or more).
Tween Path(std::function<Vector3()> getter, std::function<void(Vector3)> setter, std::vector<Vector3> points,
           float duration, int resolution = 10);

// A shake about the value at the start, ending where it began. vibrato is the
// number of moves per second (at least two moves in all); randomness (0 to
// 180 degrees) is how far each move may turn from the opposite of the last;
// strength is the largest offset on each axis; snapping rounds the written
// value to whole numbers; fadeOut shrinks the moves towards the end. planar
// keeps the moves in the x-y plane.
Tween Shake(std::function<Vector3()> getter, std::function<void(Vector3)> setter, float duration, Vector3 strength,
            int vibrato = 10, float randomness = 90, bool snapping = false, bool fadeOut = true, bool planar = false);

// A punch: out along punch, back past the start by elasticity (0 to 1) of
// the swing, and so on, shrinking, ending where it began.
Tween Punch(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 punch, float duration,
            int vibrato = 10, float elasticity = 1);

Sequence NewSequence();

// ---- All tweens -------------------------------------------------------------
// Sets the library up with its defaults (the service exists from the first
// tween on; calling this more than once is harmless).
void Init();
void PauseAll();
// Every live tween back to its beginning, delays included, and playing.
void RestartAll();
void KillAll(bool complete = false);
int ActiveCount();  // live tweens playing on their own (not those inside sequences)

}  // namespace Tweens

}  // namespace Engine
