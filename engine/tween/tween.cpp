/*
 * Advances top-level tweens once per frame and gives game code weak handles to them. The service's
 * lists own the cores, so a Tween or Sequence locks its weak pointer on each call and does nothing
 * when the core is gone. A core placed in a sequence gets a parent; the service then drops it and
 * the sequence's Goto calls drive it instead. User callbacks run inside Guarded, which turns an
 * exception into the end of that one tween. Tweens made while the list is being walked wait in a
 * second list until the walk is over.
 */
#include "engine/tween/tween.h"

#include <algorithm>
#include <exception>
#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/tween/internal/tween_service.h"

namespace Engine {

namespace Detail {

// ---- Service --------------------------------------------------------------------

void TweenService::OnPhase(FramePhase phase) {
    if (phase == FramePhase::Animate) Advance();
}

// During the walk a new core must not reach tweens_: the index loop reads size() afresh each time
// and would step it in the same frame.
Tween TweenService::Add(std::shared_ptr<TweenCore> core) {
    (walking_ ? added_ : tweens_).push_back(core);
    return Tween(std::move(core));
}

// An exception that escaped from here would leave Advance halfway, with walking_ still set and the
// tweens behind it not stepped in that frame.
void TweenService::Guarded(TweenCore& core, const std::function<void()>& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Error(fmt::format("Tween: a callback failed, the tween was killed: {}", e.what()));
        core.KillQuietly();
    } catch (...) {
        Log::Error("Tween: a callback failed, the tween was killed");
        core.KillQuietly();
    }
}

void TweenService::Advance() {
    const double scaled = Time::DeltaTime();
    const double unscaled = Time::UnscaledDeltaTime();
    walking_ = true;
    // Index walk: the list does not grow during it (new tweens go to added_).
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        std::shared_ptr<TweenCore> core = tweens_[i];
        // A core can gain a parent after it was registered, since every tween starts out as
        // top-level. Stepping it here as well would move it twice per frame.
        if (core->killed || core->parent) continue;
        // Tested before the playing flag, so a paused tween is also dropped once its target is
        // gone.
        if (!core->TargetsAlive()) {
            core->KillQuietly();
            continue;
        }
        if (!core->playing) continue;
        Guarded(*core, [&] { core->Step(core->unscaled ? unscaled : scaled); });
        // Reads the flag after the callbacks have run: a tween restarted from its own OnComplete
        // has complete cleared again by Rewind and lives on.
        if (core->complete) core->KillQuietly();
    }
    walking_ = false;
    // Dropping a core that has a parent does not free it, because the sequence's item holds a
    // shared pointer to it. New cores go in after this, at the back, which keeps the list in order
    // of creation and lets the youngest tween write last.
    std::erase_if(tweens_, [](const auto& c) { return c->killed || c->parent; });
    for (auto& core : added_)
        if (!core->killed && !core->parent) tweens_.push_back(std::move(core));
    added_.clear();
}

// Returns shared copies, so callers can run callbacks that add or kill tweens without disturbing
// their loop. It includes added_, so calls made from a callback also reach tweens created earlier
// in the same walk.
std::vector<std::shared_ptr<TweenCore>> TweenService::Live() const {
    std::vector<std::shared_ptr<TweenCore>> out;
    for (const auto* list : {&tweens_, &added_})
        for (const auto& core : *list)
            if (!core->killed && !core->parent) out.push_back(core);
    return out;
}

// Children of a sequence need no flag of their own: they are moved by Goto, which ignores playing,
// so stopping the sequence stops them.
void TweenService::PauseAll() {
    for (const auto& core : Live()) core->playing = false;
}

void TweenService::RestartAll() {
    // Checks killed again because rewinding a sequence can run its children's OnUpdate, and such a
    // callback may kill a tween later in this copy.
    for (const auto& core : Live())
        if (!core->killed && core->TargetsAlive()) Guarded(*core, [&] { core->Rewind(true); });
}

void TweenService::KillAll(bool complete) {
    // A copy: callbacks run by completing may make new tweens, which live on.
    for (const auto& core : Live()) {
        // One being finished already (KillAll called from its callback) is
        // completed and killed by that finish.
        if (core->killed || (complete && core->finishing)) continue;
        if (complete && core->TargetsAlive()) Guarded(*core, [&] { core->Finish(); });
        core->KillQuietly();
    }
}

// Paused tweens are counted too.
int TweenService::ActiveCount() const { return static_cast<int>(Live().size()); }

Tween Register(std::shared_ptr<TweenCore> core) { return World::Get().Service<TweenService>().Add(std::move(core)); }

namespace {
// The overloads below cover exactly the types that the TweenValue concept admits. A new value type
// needs an entry in both places.
template <class T>
Tween MakeValue(std::function<T()> getter, std::function<void(T)> setter, T end, float duration) {
    return Register(std::make_shared<ValueTween<T>>(std::move(getter), std::move(setter), end, duration));
}
}  // namespace

Tween MakeValueTween(std::function<float()> getter, std::function<void(float)> setter, float end, float duration) {
    return MakeValue(std::move(getter), std::move(setter), end, duration);
}
Tween MakeValueTween(std::function<int()> getter, std::function<void(int)> setter, int end, float duration) {
    return MakeValue(std::move(getter), std::move(setter), end, duration);
}
Tween MakeValueTween(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end,
                     float duration) {
    return MakeValue(std::move(getter), std::move(setter), end, duration);
}
Tween MakeValueTween(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end,
                     float duration) {
    return MakeValue(std::move(getter), std::move(setter), end, duration);
}
Tween MakeValueTween(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration) {
    return MakeValue(std::move(getter), std::move(setter), end, duration);
}

}  // namespace Detail

// ---- Tween handle ---------------------------------------------------------------

namespace {
// The core behind a handle for a control call, or null (logged when the
// tween is inside a sequence).
std::shared_ptr<Detail::TweenCore> Controllable(const Tween& tween, const char* operation) {
    // Refusing children here keeps a sequence's timeline consistent: a child paused or killed
    // alone would no longer match the place and length the sequence recorded for it.
    auto core = tween.Lock();
    if (!core || core->killed) return nullptr;
    if (core->parent) {
        Log::Warning(fmt::format("Tween: {} refused: the tween is inside a sequence", operation));
        return nullptr;
    }
    return core;
}
}  // namespace

// Stores the core weakly, so a handle never prolongs a tween's life.
Tween::Tween(std::shared_ptr<Detail::TweenCore> core) : core_(core) {}

Tween& Tween::SetEase(Ease ease) {
    if (auto c = Lock()) c->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (auto c = Lock(); c && !c->killed) {
        // The sequence took the child's full length, delay included, when it was inserted. A later
        // change would not reach the sequence's duration; the same holds for SetLoops.
        if (c->parent) Log::Warning("Tween: SetDelay refused: the tween is already in a sequence");
        else c->delay = std::max(0.0f, seconds);
    }
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (auto c = Lock(); c && !c->killed) {
        if (c->parent) {
            Log::Warning("Tween: SetLoops refused: the tween is already in a sequence");
        } else {
            // For example -5 becomes -1 (endless), 0 becomes 1 and 3 stays 3.
            c->loops = loops < 0 ? -1 : std::max(1, loops);
            c->loopType = type;
        }
    }
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (auto c = Lock()) c->relative = relative;
    return *this;
}

Tween& Tween::SetUnscaledTime(bool unscaled) {
    if (auto c = Lock()) c->unscaled = unscaled;
    return *this;
}

Tween& Tween::SetTarget(const Object* target) {
    // Keeps the object's life token rather than its address. A second call replaces the first
    // binding.
    if (auto c = Lock()) c->target = target ? target->LifeToken() : nullptr;
    return *this;
}

Tween& Tween::OnStart(std::function<void()> fn) {
    if (auto c = Lock()) c->onStart = std::move(fn);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> fn) {
    if (auto c = Lock()) c->onUpdate = std::move(fn);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
    if (auto c = Lock()) c->onComplete = std::move(fn);
    return *this;
}

void Tween::Kill(bool complete) {
    auto c = Controllable(*this, "Kill");
    if (!c || (complete && c->finishing)) return;  // the finish under way completes and kills it
    // When the target is gone the tween is killed without jumping to its end, so neither setters
    // nor callbacks run.
    if (complete && c->TargetsAlive()) Detail::TweenService::Guarded(*c, [&] { c->Finish(); });
    // Needed after a Finish too: it ends the tween even if its OnComplete called Restart.
    c->KillQuietly();
}

void Tween::Pause() {
    if (auto c = Controllable(*this, "Pause")) c->playing = false;
}

void Tween::Play() {
    if (auto c = Controllable(*this, "Play")) c->playing = true;
}

void Tween::Restart(bool includeDelay) {
    // Rewind puts the start values back at once; time moves on again with the next step.
    if (auto c = Controllable(*this, "Restart"); c && c->TargetsAlive())
        Detail::TweenService::Guarded(*c, [&] { c->Rewind(includeDelay); });
}

bool Tween::IsActive() const {
    auto c = Lock();
    return c && !c->killed;
}

bool Tween::IsPlaying() const {
    auto c = Lock();
    return c && !c->killed && c->playing;
}

float Tween::Duration() const {
    auto c = Lock();
    return c ? static_cast<float>(c->duration) : 0.0f;
}

float Tween::Elapsed() const {
    auto c = Lock();
    return c ? static_cast<float>(c->Elapsed()) : 0.0f;
}

// ---- Sequence -------------------------------------------------------------------

Detail::SequenceCore* Sequence::Builder() const {
    // The cast below relies on the handle having been made around a SequenceCore, as NewSequence
    // does.
    auto c = Lock();
    // The service (or an enclosing sequence) keeps the core alive.
    return c && !c->killed ? static_cast<Detail::SequenceCore*>(c.get()) : nullptr;
}

// The current duration is the end of the timeline. After a 0.3 s tween and a 0.2 s interval it is
// 0.5, so the next tween starts at 0.5. An ended tween locks to null, which the core refuses with
// a log line.
Sequence& Sequence::Append(const Tween& tween) {
    if (auto* s = Builder()) s->Insert(s->duration, tween.Lock());
    return *this;
}

// Joining leaves the last place unchanged, so several Join calls in a row all start together.
Sequence& Sequence::Join(const Tween& tween) {
    if (auto* s = Builder()) s->Insert(s->LastInsert(), tween.Lock());
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, const Tween& tween) {
    if (auto* s = Builder()) s->Insert(atSeconds, tween.Lock());
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (auto* s = Builder()) s->AppendInterval(seconds);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (auto* s = Builder()) s->PrependInterval(seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    if (auto* s = Builder()) s->InsertCallback(s->duration, std::move(fn));
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> fn) {
    if (auto* s = Builder()) s->InsertCallback(atSeconds, std::move(fn));
    return *this;
}

// ---- All tweens -----------------------------------------------------------------

namespace Tweens {

// The handle returned by Register is locked only to pass the core on; after this statement the
// service's list is what owns the sequence.
Sequence NewSequence() {
    return Sequence(Detail::Register(std::make_shared<Detail::SequenceCore>()).Lock());
}

void Init() { World::Get().Service<Detail::TweenService>(); }
void PauseAll() { World::Get().Service<Detail::TweenService>().PauseAll(); }
void RestartAll() { World::Get().Service<Detail::TweenService>().RestartAll(); }
void KillAll(bool complete) { World::Get().Service<Detail::TweenService>().KillAll(complete); }
int ActiveCount() { return World::Get().Service<Detail::TweenService>().ActiveCount(); }

}  // namespace Tweens

}  // namespace Engine
