#pragma once
// The main-thread queue: other threads post closures; the frame's service
// step runs them on the main thread, in the order posted. A closure posted
// while the queue runs waits for the next frame.

#include <functional>

namespace Engine {

class MainThread {
public:
    static void Post(std::function<void()> fn);   // any thread
    static void Drain();                          // main thread
    static void Clear();                          // drops what is queued (tests)
};

}  // namespace Engine
