/*
 * Collects closures from other threads in a mutex-guarded vector, which Drain empties and runs as
 * one batch.
 */
#include "engine/core/main_thread.h"

#include <mutex>
#include <vector>

namespace Engine {

namespace {
std::mutex g_mutex;
std::vector<std::function<void()>> g_queue;
}  // namespace

void MainThread::Post(std::function<void()> fn) {
    std::lock_guard lock(g_mutex);
    g_queue.push_back(std::move(fn));
}

void MainThread::Drain() {
    std::vector<std::function<void()>> run;
    {
        std::lock_guard lock(g_mutex);
        // Swapping under the lock and running after it lets a closure call Post without deadlock.
        run.swap(g_queue);
    }
    for (auto& fn : run)
        if (fn) fn();
}

void MainThread::Clear() {
    std::lock_guard lock(g_mutex);
    g_queue.clear();
}

}  // namespace Engine
