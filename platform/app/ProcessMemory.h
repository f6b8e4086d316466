#pragma once
// ProcessMemory: how much memory this process holds, for the soak's per-level report and the memory
// benchmarks. Resident is what the kernel counts as resident now (/proc/self/statm); the peak is the
// high-water mark since start (getrusage), which only ever grows. Both are in kilobytes and read 0
// where the system cannot tell.
#include <cstdint>

namespace Anvil
{
struct ProcessMemory
{
    [[nodiscard]] static std::int64_t ResidentKb();
    [[nodiscard]] static std::int64_t PeakResidentKb();
    // Call first thing in main, before any thread starts: every thread allocates from one heap. glibc
    // otherwise gives each worker (the font's bake, a capture's save) its own arena, whose freed pages
    // stay resident and make the process's memory swing by tens of MB from level to level.
    static void UseOneHeap();
};
} // namespace Anvil
