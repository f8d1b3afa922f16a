#pragma once
// Frame-stepped tasks (C++20 coroutines).
//
//   Engine::Task Blink(Ref<GameObject> target) {
//       co_await Engine::WaitForSeconds{0.5f};
//       if (target) target->SetActive(false);
//   }
//   component->StartTask(Blink(target));
//
// A task is started on a host component: its first step runs inside
// StartTask; later steps resume at the task step of a frame, in the order the
// tasks were started. Nothing resumes in the frame it suspended, except a wait
// for the end of the frame. A task ends with its host and waits while the
// host is inactive. Write tasks as functions or member functions taking their
// parameters by value: a coroutine lambda's captures die with the lambda.

#include <coroutine>
#include <functional>
#include <memory>

namespace Engine {

namespace Detail {
struct TaskRecord;
struct TaskState {
    bool done = false;
    bool cancelled = false;
};
}  // namespace Detail

class Task {
public:
    struct promise_type {
        Detail::TaskRecord* record = nullptr;
        Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle h) : handle_(h) {}
    Task(Task&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Task& operator=(Task&& other) noexcept;
    ~Task();

    Handle Release() {
        auto h = handle_;
        handle_ = {};
        return h;
    }
    bool Valid() const { return static_cast<bool>(handle_); }

    // co_await on a Task starts it on the same host and waits for its end.
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Handle awaiting);
    void await_resume() const noexcept {}

private:
    Handle handle_;
};

// A started task: tells whether it has ended; awaitable.
class TaskHandle {
public:
    TaskHandle() = default;
    explicit TaskHandle(std::shared_ptr<Detail::TaskState> state) : state_(std::move(state)) {}
    bool Done() const { return !state_ || state_->done; }
    bool Cancelled() const { return state_ && state_->cancelled; }
    const std::shared_ptr<Detail::TaskState>& State() const { return state_; }

    bool await_ready() const noexcept { return Done(); }
    void await_suspend(Task::Handle awaiting);
    void await_resume() const noexcept {}

private:
    std::shared_ptr<Detail::TaskState> state_;
};

// ---- Waits ----------------------------------------------------------------

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h);
    void await_resume() const noexcept {}
};

// Scaled game time; follows the time scale.
struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h);
    void await_resume() const noexcept {}
};

// Real (unscaled) time.
struct WaitForSecondsRealtime {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h);
    void await_resume() const noexcept {}
};

// Resumes at the end of the current frame, after drawing.
struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h);
    void await_resume() const noexcept {}
};

// Checked once a frame from the next frame on.
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h);
    void await_resume() const noexcept {}
};

struct WaitWhile {
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h);
    void await_resume() const noexcept {}
};

}  // namespace Engine
