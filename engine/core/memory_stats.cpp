#include "engine/core/memory_stats.h"

#include <malloc.h>
#include <unistd.h>

#include <fstream>

namespace Engine {

namespace {

std::int64_t ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    std::int64_t sizePages = 0, residentPages = 0;
    if (!(statm >> sizePages >> residentPages)) return 0;
    const long page = sysconf(_SC_PAGESIZE);
    return residentPages * (page > 0 ? page : 4096);
}

}  // namespace

std::int64_t MemoryStats::HeapInUse() {
    const struct mallinfo2 info = mallinfo2();
    // Small blocks handed out plus the blocks mapped on their own.
    const std::int64_t inUse = static_cast<std::int64_t>(info.uordblks + info.hblkhd);
    return inUse > 0 ? inUse : ResidentBytes();
}

}  // namespace Engine
