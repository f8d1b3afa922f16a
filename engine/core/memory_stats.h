#pragma once
// The run time's memory statistics, as the debug menus show them.
//
// There is no garbage collector: the heap in use is what the C allocator has
// handed out and not taken back (glibc's mallinfo2), or, where the allocator
// is replaced and that answers 0 (sanitizer builds), the process's resident
// size read from /proc/self/statm. The collection count is always 0.

#include <cstdint>

namespace Engine {

class MemoryStats {
public:
    // Bytes in use; 0 only when neither source answers.
    static std::int64_t HeapInUse();
    static int CollectionCount() { return 0; }
};

}  // namespace Engine
