/*
 * Turns elapsed time into values, loops and callbacks for single tweens and sequences. Step adds
 * frame time and calls Goto, which handles delay and start, splits the time into a loop and a
 * position, and hands these to the virtual Seek. A single tween eases and applies the value there,
 * while a sequence moves a head along its sorted items and calls Goto on its children. A callback
 * may kill or rewind the tween that is running it, so code that continues after one first compares
 * killed and the run counter with their state at entry.
 */
#include "engine/tween/internal/tween_core.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

#include "engine/core/log.h"

namespace Engine::Detail {

// ---- Play head ------------------------------------------------------------------

TweenCore::TweenCore(double duration_, Ease ease_) : ease(ease_), duration(std::max(0.0, duration_)) {}

// A zero duration counts as one loop even when endless was asked for; otherwise the tween could
// never reach an end.
int TweenCore::EffectiveLoops() const {
    if (duration <= 0) return 1;
    return loops < 0 ? -1 : std::max(1, loops);
}

double TweenCore::FullDuration() const {
    const int n = EffectiveLoops();
    // Infinity lets Goto and Step compare against the end without a special case for endless
    // tweens.
    return n < 0 ? std::numeric_limits<double>::infinity() : delay + duration * n;
}

bool TweenCore::TargetsAlive() const { return OwnTargetAlive(); }

void TweenCore::SplitLoop(double local, int& loop, double& pos) const {
    const int n = EffectiveLoops();
    if (duration <= 0) {
        loop = 0;
        pos = 0;
        return;
    }
    // The end of the last loop stays in that loop. With duration 1 and 3 loops, 2.5 gives loop 2
    // at 0.5, and 3.0 gives loop 2 at 1.0, not loop 3 at 0. Inner boundaries go to the next loop:
    // 1.0 gives loop 1 at 0.
    if (n > 0 && local >= duration * n - kTimeSnap) {
        loop = n - 1;
        pos = duration;
        return;
    }
    double k = std::floor(local / duration);
    double p = local - k * duration;
    if (duration - p < kTimeSnap) {
        k += 1;
        p = 0;
    } else if (p < kTimeSnap) {
        p = 0;
    }
    // Clamped before the cast, since converting a double beyond the int range is undefined.
    loop = static_cast<int>(std::min(k, static_cast<double>(std::numeric_limits<int>::max() - 1)));
    pos = p;
}

void TweenCore::Goto(double time) {
    if (killed) return;
    const double full = FullDuration();
    time = std::max(0.0, time);
    // Frame times rarely add up exactly: ten steps of 0.1 give slightly less than 1. Snapping
    // makes the tween land on its end, and below on the end of its delay, instead of needing
    // another frame.
    if (time > full - kTimeSnap) time = full;
    if (std::fabs(time - delay) < kTimeSnap) time = delay;
    const double prev = elapsed_;
    // Written before any callback, so that a callback asking for the elapsed time sees the new
    // one.
    elapsed_ = time;
    const unsigned runAtEntry = run;

    if (time < delay) {
        // Moving back into the delay shows the start values again. started stays set, so the start
        // values are not read a second time and OnStart does not repeat.
        if (started && time < prev) SeekStart();
        complete = false;
        return;
    }
    if (!started) {
        started = true;
        Startup();
        Call(onStart);
        if (killed || run != runAtEntry) return;
    }
    int loop = 0;
    double pos = 0;
    SplitLoop(time - delay, loop, pos);
    Seek(loop, pos, time >= prev);
    if (killed || run != runAtEntry) return;
    Call(onUpdate);
    if (killed || run != runAtEntry) return;
    if (time >= full) {
        // Going to the end again while already complete does not repeat OnComplete. Moving back
        // before the end clears the flag.
        if (!complete) {
            complete = true;
            Call(onComplete);
        }
    } else {
        complete = false;
    }
}

double TweenCore::Step(double dt) {
    if (killed || !playing) return dt;
    // Set even while the delay is still running, so a sequence can't be changed once it has been
    // advanced.
    stepped = true;
    const double target = elapsed_ + std::max(0.0, dt);
    const double full = FullDuration();
    // The time left over past the end: at 0.9 of 1.0 a step of 0.25 returns 0.15. A paused or
    // killed tween returns all of dt.
    const double unused = target > full ? target - full : 0.0;
    Goto(target);
    return unused;
}

void TweenCore::Finish() {
    // A callback run by the finish may ask for another one; the flag stops that from recursing.
    if (killed || finishing) return;
    finishing = true;
    FinishNow();
    finishing = false;
}

void TweenCore::FinishNow() {
    if (!Endless()) {
        Goto(FullDuration());
        return;
    }
    // Endless: to the end of the loop the head is in.
    const unsigned runAtEntry = run;
    // Starts the tween first, so that its start values exist before the jump to the loop's end.
    if (!started) Goto(delay);
    if (killed || run != runAtEntry) return;
    int loop = 0;
    double pos = 0;
    SplitLoop(std::max(0.0, elapsed_ - delay), loop, pos);
    // With duration 2 and 5 seconds played after the delay, the head is in loop 2 and goes to
    // position 2 of that loop.
    Seek(loop, duration, true);
    if (killed || run != runAtEntry) return;
    Call(onUpdate);
    if (killed || run != runAtEntry) return;
    complete = true;
    Call(onComplete);
}

void TweenCore::Rewind(bool includeDelay) {
    // Changing run tells a Goto or Seek further up the call stack to stop, so it can't overwrite
    // the rewound state.
    ++run;
    if (started) SeekStart();
    elapsed_ = includeDelay ? 0.0 : delay;
    complete = false;
    playing = true;
}

// ---- Single tweens --------------------------------------------------------------

void SingleTween::Seek(int loop, double pos, bool /*fire*/) {
    float fraction = duration > 0 ? static_cast<float>(pos / duration) : 1.0f;
    // Mirrors the fraction before easing, so the way back retraces the same curve. With duration
    // 2, position 0.5 of loop 1 gives 0.25, then 0.75.
    if (loopType == LoopType::Yoyo && loop % 2 == 1) fraction = 1.0f - fraction;
    Apply(Evaluate(ease, fraction), loopType == LoopType::Incremental ? loop : 0);
}

// ---- Sequences ------------------------------------------------------------------

bool SequenceCore::CanBuild(const char* operation) const {
    if (killed) return false;
    if (started || stepped) {
        Log::Warning(fmt::format("Tween: {} refused: the sequence has already started", operation));
        return false;
    }
    // The enclosing sequence has already counted this one's length, so growing it now would make
    // the two disagree.
    if (parent) {
        Log::Warning(fmt::format("Tween: {} refused: the sequence is inside another sequence", operation));
        return false;
    }
    return true;
}

// Keeps items_ sorted by start, with ties in order of adding. PlayForward relies on this to stop
// at the first item beyond its target.
void SequenceCore::Place(Item item) {
    // After every item that starts at the same time or earlier.
    auto at = std::upper_bound(items_.begin(), items_.end(), item.start,
                               [](double start, const Item& other) { return start < other.start; });
    items_.insert(at, std::move(item));
}

bool SequenceCore::Insert(double at, const std::shared_ptr<TweenCore>& child) {
    if (!CanBuild("Insert")) return false;
    const char* why = nullptr;
    if (!child || child->killed) why = "the tween has ended";
    else if (child->parent) why = "the tween is already in a sequence";
    else if (child->started || child->stepped) why = "the tween has already started";
    for (const TweenCore* p = this; p && !why; p = p->parent)
        if (p == child.get()) why = "a sequence can't hold itself";
    if (why) {
        Log::Warning(fmt::format("Tween: adding to a sequence refused: {}", why));
        return false;
    }
    if (child->Endless()) {
        Log::Warning("Tween: endless loops count as one loop inside a sequence");
        // Without this the child's full duration, and with it the sequence's, would be infinite.
        child->loops = 1;
    }
    at = std::max(0.0, at);
    child->parent = this;
    Place({at, child, {}});
    lastInsert_ = at;
    // A child at 0.5 with delay 0.2 and two loops of 1 s lasts 2.2 and ends at 2.7; the sequence
    // grows only if it was shorter.
    duration = std::max(duration, at + child->FullDuration());
    return true;
}

bool SequenceCore::InsertCallback(double at, std::function<void()> fn) {
    if (!CanBuild("InsertCallback")) return false;
    at = std::max(0.0, at);
    Place({at, nullptr, std::move(fn)});
    lastInsert_ = at;
    duration = std::max(duration, at);
    return true;
}

bool SequenceCore::AppendInterval(double seconds) {
    if (!CanBuild("AppendInterval")) return false;
    // The interval's own start counts as the last place: after 0.2 s appended at 0.3, Join places
    // at 0.3 and Append at 0.5.
    lastInsert_ = duration;
    duration += std::max(0.0, seconds);
    return true;
}

bool SequenceCore::PrependInterval(double seconds) {
    if (!CanBuild("PrependInterval")) return false;
    seconds = std::max(0.0, seconds);
    // Shifting all items equally keeps them sorted.
    for (Item& item : items_) item.start += seconds;
    duration += seconds;
    lastInsert_ = 0;
    return true;
}

bool SequenceCore::TargetsAlive() const {
    if (!OwnTargetAlive()) return false;
    for (const Item& item : items_)
        if (item.tween && !item.tween->TargetsAlive()) return false;
    return true;
}

void SequenceCore::KillQuietly() {
    killed = true;
    // The items themselves stay, so a walk over items_ that is under way remains valid when a
    // callback kills the sequence.
    for (Item& item : items_)
        if (item.tween) item.tween->KillQuietly();
}

bool SequenceCore::Forward(int loop) const { return loopType != LoopType::Yoyo || loop % 2 == 0; }

void SequenceCore::Seek(int loop, double pos, bool fire) {
    const unsigned runAtEntry = run;
    const auto interrupted = [&] { return killed || run != runAtEntry; };
    if (loop < headLoop_) {
        // Back across loops: show the beginning, then come forward quietly.
        SeekStart();
        fire = false;
    }
    // Plays every skipped loop to its end. From 0.8 in loop 0 to 0.3 in loop 2, with duration 1
    // and Restart, the head goes to 1, back to 0, to 1, back to 0, then to 0.3. Yoyo turns round
    // where it stands.
    while (headLoop_ < loop) {
        MoveHead(Forward(headLoop_) ? duration : 0.0, fire);
        if (interrupted()) return;
        ++headLoop_;
        if (loopType == LoopType::Yoyo) {
            headFresh_ = Forward(headLoop_);
        } else {
            PlayBackward(headPos_, 0.0);
            if (interrupted()) return;
            headPos_ = 0;
            headFresh_ = true;
        }
    }
    MoveHead(Forward(loop) ? pos : duration - pos, fire);
}

void SequenceCore::SeekStart() {
    PlayBackward(headPos_, 0.0);
    headLoop_ = 0;
    headPos_ = 0;
    headFresh_ = true;
}

void SequenceCore::MoveHead(double to, bool fire) {
    const unsigned runAtEntry = run;
    // headFresh_ means items exactly at the head have not been played yet. It lets a callback at 0
    // run even when the first step is 0 seconds long.
    if (to > headPos_ || (headFresh_ && to >= headPos_)) {
        const bool fresh = headFresh_;
        headFresh_ = false;
        PlayForward(headPos_, to, fresh, fire);
    } else if (to < headPos_) {
        PlayBackward(headPos_, to);
    }
    // After an interruption the head already stands where the rewind put it, and must stay there.
    if (!killed && run == runAtEntry) headPos_ = to;
}

void SequenceCore::PlayForward(double from, double to, bool fresh, bool fire) {
    const unsigned runAtEntry = run;
    const auto interrupted = [&] { return killed || run != runAtEntry; };
    // Brings the tweens placed before index `end` to timeline position `at`;
    // a finished tween stays finished going forward.
    const auto advance = [&](std::size_t end, double at) {
        for (std::size_t i = 0; i < end; ++i) {
            const Item& item = items_[i];
            if (!item.tween || item.start > at || item.tween->complete) continue;
            item.tween->Goto(at - item.start);
            if (interrupted()) return false;
        }
        return true;
    };
    // Each callback sees the timeline exactly at its place: what comes before
    // it (in time, then in order of adding) has been brought there first.
    if (fire) {
        for (std::size_t k = 0; k < items_.size(); ++k) {
            const Item& item = items_[k];
            if (item.start > to) break;
            // A callback at 0.5 ran when the head arrived there, so going on from 0.5 skips it,
            // unless the head is fresh.
            if (item.tween || (fresh ? item.start < from : item.start <= from)) continue;
            if (!advance(k, item.start)) return;
            // The head stands at the callback while it runs, so a callback
            // that moves this sequence again does not run the earlier ones twice.
            headPos_ = item.start;
            Call(item.callback);
            if (interrupted()) return;
        }
    }
    advance(items_.size(), to);
}

void SequenceCore::PlayBackward(double from, double to) {
    const unsigned runAtEntry = run;
    // Goes last to first, so that of several tweens on one property the earliest writes last. With
    // moves 0 to 5 and then 5 to 9, going back to 0 writes 5 and then 0.
    for (std::size_t i = items_.size(); i-- > 0;) {
        const Item& item = items_[i];
        if (!item.tween || item.start > from || item.End() < to) continue;
        item.tween->Goto(std::max(0.0, to - item.start));
        if (killed || run != runAtEntry) return;
    }
}

}  // namespace Engine::Detail
