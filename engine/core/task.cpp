/*
 * Runs coroutine tasks in steps on the game thread of control. A co_await inside a task lands in
 * an await_suspend here, which notes on the task's record what it waits for and in which frame it
 * stopped. ResumeFrameWaits and ResumeEndOfFrame later walk the records in start order and Step
 * those whose wait is over. Finish destroys the coroutine, marks the shared state that handles
 * look at, and passes the end on to children and parent. Records are erased only while walking_ is
 * 0, so references held by a walk or a running step stay valid.
 */
#include "engine/core/task.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/internal/task_scheduler.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace Engine {

using Detail::TaskRecord;
using Detail::TaskScheduler;
using Detail::WaitKind;

namespace {
// Tolerance for time waits: frame times are summed in floating point.
constexpr double kTimeEpsilon = 1e-6;

TaskScheduler& Scheduler() { return World::Get().Tasks(); }
}  // namespace

// After this returns the coroutine goes to its final suspend, so the task counts as done but not
// cancelled, and a parent awaiting it goes on.
void Task::promise_type::unhandled_exception() noexcept {
    Log::Error("A task ended with an exception");
}

Task& Task::operator=(Task&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = {};
    }
    return *this;
}

Task::~Task() {
    if (handle_) handle_.destroy();
}

// Start runs the child's first step right here, while the parent is still running with wait None;
// that None keeps Finish from resuming the parent a second time. Answering false goes on without
// suspending, which also covers an empty Task, as its handle reads as done. A killed parent stays
// suspended instead, so that its own Step can destroy it.
bool Task::await_suspend(Handle awaiting) {
    TaskRecord& parent = TaskScheduler::RecordOf(awaiting);
    TaskHandle child = Scheduler().Start(parent.host, std::move(*this), &parent);
    // Finished in its first step: go on now, unless that step stopped the parent.
    if (child.Done() && !parent.killed) return false;
    parent.wait = WaitKind::Task;
    parent.awaited = child.State();
    parent.suspendedFrame = World::Get().FrameIndex();
    return true;
}

// Unlike co_await on a Task, this sets no parent link: stopping the waiting task leaves the
// awaited one running, and the wait ends when a frame walk finds the state done.
void TaskHandle::await_suspend(Task::Handle awaiting) {
    TaskRecord& record = TaskScheduler::RecordOf(awaiting);
    record.awaited = state_;
    Scheduler().Suspend(awaiting, WaitKind::Task);
}

void NextFrame::await_suspend(Task::Handle h) { Scheduler().Suspend(h, WaitKind::NextFrame); }

void WaitForSeconds::await_suspend(Task::Handle h) {
    // A fixed deadline, not a countdown: 0.5 seconds asked for at time 2.0 gives 2.5. Zero or
    // negative seconds still wait for a later frame, because Ready refuses the frame of the
    // suspend.
    TaskScheduler::RecordOf(h).due = Time::TimeSinceStart() + static_cast<double>(seconds);
    Scheduler().Suspend(h, WaitKind::Seconds);
}

void WaitForSecondsRealtime::await_suspend(Task::Handle h) {
    TaskScheduler::RecordOf(h).due = Time::UnscaledTime() + static_cast<double>(seconds);
    Scheduler().Suspend(h, WaitKind::RealSeconds);
}

void WaitForEndOfFrame::await_suspend(Task::Handle h) { Scheduler().Suspend(h, WaitKind::EndOfFrame); }

void WaitUntil::await_suspend(Task::Handle h) {
    TaskScheduler::RecordOf(h).condition = condition;
    Scheduler().Suspend(h, WaitKind::Until);
}

void WaitWhile::await_suspend(Task::Handle h) {
    TaskScheduler::RecordOf(h).condition = condition;
    Scheduler().Suspend(h, WaitKind::While);
}

namespace Detail {

TaskScheduler::~TaskScheduler() { StopAll(); }

// Takes over the coroutine and runs it to its first suspend before returning. A null host is
// allowed; such a task has no host whose end could stop it.
TaskHandle TaskScheduler::Start(Component* host, Task task, TaskRecord* parent) {
    if (!task.Valid()) return {};
    auto record = std::make_unique<TaskRecord>();
    record->handle = task.Release();
    record->host = host;
    if (host) record->hostLife = host->LifeToken();
    record->state = std::make_shared<TaskState>();
    record->parent = parent;
    record->order = nextOrder_++;
    // Has to be set before the first step, since an await inside that step finds its record
    // through the handle.
    record->handle.promise().record = record.get();
    TaskRecord& ref = *record;
    // Shares the state before the step, because a task that ends at once may have its record
    // erased by the Purge below.
    TaskHandle handle(ref.state);
    records_.push_back(std::move(record));
    ++walking_;  // keep the record in place while its first step runs
    Step(ref);
    --walking_;
    if (walking_ == 0) Purge();
    return handle;
}

void TaskScheduler::Suspend(Task::Handle h, WaitKind kind) {
    TaskRecord& record = RecordOf(h);
    record.wait = kind;
    record.suspendedFrame = World::Get().FrameIndex();
}

// Runs the coroutine to its next suspend or its end. While running is set, the stop methods only
// mark the record killed, as a coroutine must not be destroyed while it executes; the check after
// resume then finishes it.
void TaskScheduler::Step(TaskRecord& record) {
    if (record.killed || record.state->done) return;
    record.wait = WaitKind::None;
    record.running = true;
    record.handle.resume();
    record.running = false;
    if (record.killed || record.handle.done()) Finish(record);
}

void TaskScheduler::Finish(TaskRecord& record) {
    if (record.state->done) return;
    // Set before the destroy, which runs the destructors of the coroutine's locals: if one of them
    // stops this task again, the task is already seen as done.
    record.state->done = true;
    if (record.killed) record.state->cancelled = true;
    if (record.handle) {
        record.handle.destroy();
        record.handle = {};
    }
    // The task this one awaits goes with it when it is stopped.
    for (auto& other : records_) {
        if (other.get() == &record || other->parent != &record) continue;
        // Unlinked in either case, so no child keeps a pointer to a record that is about to be
        // erased. If A awaits B and B awaits C, stopping A finishes B, which in turn finishes C.
        other->parent = nullptr;
        if (record.killed && !other->state->done) {
            other->killed = true;
            if (!other->running) Finish(*other);
        }
    }
    // A parent awaiting this task goes on at once, in the same step.
    if (TaskRecord* parent = record.parent; parent && !parent->state->done && parent->wait == WaitKind::Task &&
                                            parent->awaited == record.state && !record.killed) {
        // Cleared first, since the parent may reach its own Finish inside this Step. After a stop
        // the parent is not resumed here; it goes on when a frame walk sees the awaited state
        // done.
        record.parent = nullptr;
        if (!HostGone(*parent)) Step(*parent);
    }
}

// Decides by the life token alone and never follows the host pointer, which may dangle by now.
// HostInactive does follow it, so call this one first.
bool TaskScheduler::HostGone(const TaskRecord& record) const {
    if (!record.host) return false;
    auto life = record.hostLife.lock();
    return !life || !life->alive;
}

bool TaskScheduler::HostInactive(const TaskRecord& record) const {
    return record.host && record.host->GetGameObject() && !record.host->GetGameObject()->ActiveInHierarchy();
}

// A task suspended in frame 10 is ready from frame 11 at the earliest. With a deadline of 2.5, a
// clock at 2.4999995 already passes thanks to the tolerance. An empty condition ends both Until
// and While, as calling an empty std::function would throw.
bool TaskScheduler::Ready(const TaskRecord& record) const {
    const int frame = World::Get().FrameIndex();
    if (record.wait == WaitKind::EndOfFrame) return false;
    if (record.suspendedFrame >= frame) return false;
    switch (record.wait) {
        case WaitKind::None:
        case WaitKind::NextFrame: return true;
        case WaitKind::Seconds: return Time::TimeSinceStart() + kTimeEpsilon >= record.due;
        case WaitKind::RealSeconds: return Time::UnscaledTime() + kTimeEpsilon >= record.due;
        case WaitKind::Until: return !record.condition || record.condition();
        case WaitKind::While: return !record.condition || !record.condition();
        case WaitKind::Task: return !record.awaited || record.awaited->done;
        case WaitKind::EndOfFrame: return false;
    }
    return false;
}

void TaskScheduler::ResumeFrameWaits() {
    ++walking_;
    // Index walk: tasks started during the walk are appended and looked at
    // too; none of them is ready in the frame it suspended.
    for (std::size_t i = 0; i < records_.size(); ++i) {
        // Starting a task inside a step may grow the vector, but the records are held by pointer,
        // so this reference stays good.
        TaskRecord& r = *records_[i];
        if (r.state->done) continue;
        if (HostGone(r)) {
            r.killed = true;
            Finish(r);
            continue;
        }
        // Only the resume is held back, not the clock: a time wait that ran out meanwhile ends in
        // the first walk after the host is active again.
        if (HostInactive(r)) continue;
        if (Ready(r)) Step(r);
    }
    --walking_;
    if (walking_ == 0) Purge();
}

void TaskScheduler::ResumeEndOfFrame() {
    ++walking_;
    // Fixed before the walk, so a task started during it that waits for the end of the frame is
    // left for the next call. No frame number is compared, which lets a wait end in the frame it
    // began.
    const std::size_t count = records_.size();
    for (std::size_t i = 0; i < count; ++i) {
        TaskRecord& r = *records_[i];
        if (r.state->done || r.wait != WaitKind::EndOfFrame) continue;
        if (HostGone(r)) {
            r.killed = true;
            Finish(r);
            continue;
        }
        if (HostInactive(r)) continue;
        Step(r);
    }
    --walking_;
    if (walking_ == 0) Purge();
}

// A task may stop its own host: its record is then only marked, and Step finishes it once the
// coroutine suspends.
void TaskScheduler::StopHost(const Component* host) {
    for (auto& r : records_) {
        if (r->host != host || r->state->done) continue;
        r->killed = true;
        if (!r->running) Finish(*r);
    }
    if (walking_ == 0) Purge();
}

// Matches by the identity of the shared state. A null state matches nothing, because Start gives
// each record its own.
void TaskScheduler::Stop(const std::shared_ptr<TaskState>& state) {
    for (auto& r : records_) {
        if (r->state != state || r->state->done) continue;
        r->killed = true;
        if (!r->running) Finish(*r);
    }
    if (walking_ == 0) Purge();
}

void TaskScheduler::StopAll() {
    // Holds off a Purge from nested calls while this loop is on the vector.
    ++walking_;
    for (auto& r : records_) {
        if (r->state->done) continue;
        r->killed = true;
        if (!r->running) Finish(*r);
    }
    --walking_;
    if (walking_ == 0) Purge();
}

// Call only with walking_ at 0. remove_if keeps the order of what remains, so tasks still resume
// in start order.
void TaskScheduler::Purge() {
    records_.erase(std::remove_if(records_.begin(), records_.end(),
                                  [](const std::unique_ptr<TaskRecord>& r) { return r->state->done && !r->running; }),
                   records_.end());
}

}  // namespace Detail
}  // namespace Engine
