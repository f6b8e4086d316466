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
};
} // namespace Anvil
