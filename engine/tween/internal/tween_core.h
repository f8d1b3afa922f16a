#pragma once
// Tween internals: the play-head model shared by single tweens and
// sequences, and the value tweens.
//
// Every tween has a full timeline: delay, then `loops` runs of `duration`.
// Goto(t) moves the play head to t on that timeline and shows what belongs
// there; it runs OnStart when the head first leaves the delay, OnUpdate after
// every move once started, and OnComplete when the head reaches the end.
// Sequences move their children with Goto in timeline order, so a jump over
// several children finishes each in turn.

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/tween/tween.h"

namespace Engine::Detail {

// Times closer than this to a mark (an end, a loop boundary, the end of the
// delay) count as on it, so that a run of float frame times lands exactly.
inline constexpr double kTimeSnap = 1e-5;

class SequenceCore;

class TweenCore {
public:
    explicit TweenCore(double duration, Ease ease = kDefaultEase);
    virtual ~TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    // ---- Settings ----------------------------------------------------------
    Ease ease;
    double delay = 0;
    double duration;               // one loop
    int loops = 1;                 // -1: endless
    LoopType loopType = LoopType::Restart;
    bool relative = false;
    bool unscaled = false;
    std::shared_ptr<Life> target;  // null: not bound
    std::weak_ptr<const void> held;  // a shared target (a material); bound when heldBound
    bool heldBound = false;
    std::function<void()> onStart, onUpdate, onComplete;

    // ---- State -------------------------------------------------------------
    SequenceCore* parent = nullptr;  // set while inside a sequence
    bool killed = false;
    bool playing = true;
    bool started = false;          // the delay was passed once (start values read)
    bool complete = false;
    bool stepped = false;          // advanced at least once
    bool finishing = false;        // inside Finish: a completing kill from a callback is left to it
    unsigned run = 0;              // bumped by Rewind, so a walk can tell it was restarted under it

    int EffectiveLoops() const;    // 1 for a zero duration; -1 endless
    double FullDuration() const;   // infinity when endless
    bool Endless() const { return EffectiveLoops() < 0; }
    double Elapsed() const { return elapsed_; }

    // False once this tween's target (or, for a sequence, any child's) is gone.
    virtual bool TargetsAlive() const;
    bool OwnTargetAlive() const { return (!target || target->alive) && (!heldBound || !held.expired()); }

    void Goto(double time);
    // Top level: advances by dt and hands back the part of dt it did not use
    // (past the end).
    double Step(double dt);
    // Jumps to the end (see Tween::Kill); the caller kills. Does nothing while
    // a finish of this tween is already under way (a callback asking again).
    void Finish();
    void Rewind(bool includeDelay);
    // Marks this tween (and a sequence's children) killed, without callbacks.
    virtual void KillQuietly() { killed = true; }

protected:
    // Reads the start values; called once, when the head first leaves the delay.
    virtual void Startup() {}
    // Shows the state at `pos` seconds into loop `loop`; fire says whether
    // the move is forward (callbacks inside a sequence run only then).
    virtual void Seek(int loop, double pos, bool fire) = 0;
    // Shows the very beginning (the head went back into the delay).
    virtual void SeekStart() { Seek(0, 0, false); }

    // Runs a callback through a copy, so the callback may replace itself.
    static void Call(const std::function<void()>& fn) {
        if (fn) {
            auto copy = fn;
            copy();
        }
    }

private:
    void FinishNow();
    void SplitLoop(double local, int& loop, double& pos) const;
    double elapsed_ = 0;
};

// ---- Single tweens --------------------------------------------------------------
// A tween of one value: Apply(eased progress, completed loops) writes it.
class SingleTween : public TweenCore {
public:
    using TweenCore::TweenCore;

protected:
    void Seek(int loop, double pos, bool fire) override;
    // e is the eased progress of the current loop; loop counts the loops
    // before it that add their change (Incremental), else 0.
    virtual void Apply(float e, int loop) = 0;
};

template <class T>
struct ValueMath {
    static T Lerp(const T& start, const T& change, float e) { return start + change * e; }
};
template <>
struct ValueMath<int> {
    static int Lerp(int start, int change, float e) {
        return Mathf::RoundToInt(static_cast<float>(start) + static_cast<float>(change) * e);
    }
};

template <class T>
class ValueTween : public SingleTween {
public:
    ValueTween(std::function<T()> getter, std::function<void(T)> setter, T end, double duration)
        : SingleTween(duration), getter_(std::move(getter)), setter_(std::move(setter)), end_(end) {}

protected:
    void Startup() override {
        if (!OwnTargetAlive() || !getter_) return;
        start_ = getter_();
        change_ = relative ? end_ : end_ - start_;
        AdjustChange(start_, change_);
    }
    void Apply(float e, int loop) override {
        if (!OwnTargetAlive() || !setter_) return;
        setter_(ValueMath<T>::Lerp(start_ + change_ * loop, change_, e));
    }
    // Rotations choose the way round here.
    virtual void AdjustChange(const T& /*start*/, T& /*change*/) {}

private:
    std::function<T()> getter_;
    std::function<void(T)> setter_;
    T end_;
    T start_{};
    T change_{};
};

// ---- Sequences ------------------------------------------------------------------
class SequenceCore final : public TweenCore {
public:
    SequenceCore() : TweenCore(0, Ease::Linear) {}

    // Building; each answers false (after logging why) when refused.
    bool Insert(double at, const std::shared_ptr<TweenCore>& child);
    bool InsertCallback(double at, std::function<void()> fn);
    bool AppendInterval(double seconds);
    bool PrependInterval(double seconds);
    double LastInsert() const { return lastInsert_; }
    bool CanBuild(const char* operation) const;

    bool TargetsAlive() const override;
    void KillQuietly() override;

protected:
    void Seek(int loop, double pos, bool fire) override;
    void SeekStart() override;

private:
    struct Item {
        double start;
        std::shared_ptr<TweenCore> tween;  // null for a callback
        std::function<void()> callback;
        double End() const { return tween ? start + tween->FullDuration() : start; }
    };
    bool Forward(int loop) const;  // whether loop runs forward on the timeline
    // Moves the head inside the current loop to timeline position `to`.
    void MoveHead(double to, bool fire);
    void PlayForward(double from, double to, bool fresh, bool fire);
    void PlayBackward(double from, double to);
    void Place(Item item);

    std::vector<Item> items_;  // sorted by start, then by order of adding
    double lastInsert_ = 0;
    int headLoop_ = 0;
    double headPos_ = 0;       // on the timeline, 0..duration
    bool headFresh_ = true;    // nothing at headPos_ has run yet in this loop
};

}  // namespace Engine::Detail
