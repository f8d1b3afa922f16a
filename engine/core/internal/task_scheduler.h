#pragma once
// The scheduler behind Engine::Task: records in start order, resumed at the
// task step (and the end-of-frame step) of each frame.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>

#include "engine/core/object.h"
#include "engine/core/task.h"

namespace Engine {
class Component;
}

namespace Engine::Detail {

enum class WaitKind { None, NextFrame, Seconds, RealSeconds, EndOfFrame, Until, While, Task };

struct TaskRecord {
    Task::Handle handle;
    Component* host = nullptr;
    std::weak_ptr<Life> hostLife;
    std::shared_ptr<TaskState> state;
    WaitKind wait = WaitKind::None;
    int suspendedFrame = 0;
    double due = 0;                     // Seconds / RealSeconds
    std::function<bool()> condition;    // Until / While
    std::shared_ptr<TaskState> awaited; // Task
    TaskRecord* parent = nullptr;       // resumed at once when this one ends
    bool running = false;
    bool killed = false;
    std::uint64_t order = 0;
};

class TaskScheduler {
public:
    ~TaskScheduler();

    // Starts a task on host: runs its first step now.
    TaskHandle Start(Component* host, Task task, TaskRecord* parent = nullptr);
    void StopHost(const Component* host);
    void Stop(const std::shared_ptr<TaskState>& state);
    void StopAll();

    // Frame steps.
    void ResumeFrameWaits();
    void ResumeEndOfFrame();

    // The record a suspending coroutine belongs to.
    static TaskRecord& RecordOf(Task::Handle h) { return *h.promise().record; }
    void Suspend(Task::Handle h, WaitKind kind);

    std::size_t Count() const { return records_.size(); }

private:
    void Step(TaskRecord& record);
    void Finish(TaskRecord& record);
    bool Ready(const TaskRecord& record) const;
    bool HostGone(const TaskRecord& record) const;
    bool HostInactive(const TaskRecord& record) const;
    void Purge();

    std::deque<std::unique_ptr<TaskRecord>> records_;
    std::uint64_t nextOrder_ = 0;
    int walking_ = 0;
};

}  // namespace Engine::Detail
