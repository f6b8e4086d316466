#include "platform/app/ProcessMemory.h"

#include <algorithm>
#include <cstdio>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <sys/resource.h>
#include <unistd.h>

namespace Anvil
{
std::int64_t ProcessMemory::ResidentKb()
{
    // statm: total and resident size in pages; one short read, no parsing of status text.
    std::FILE* file = std::fopen("/proc/self/statm", "r");
    if (!file) return 0;
    long long total = 0, resident = 0;
    const bool read = std::fscanf(file, "%lld %lld", &total, &resident) == 2;
    std::fclose(file);
    const long page = ::sysconf(_SC_PAGESIZE);
    return read && page > 0 ? resident * (page / 1024) : 0;
}

std::int64_t ProcessMemory::PeakResidentKb()
{
    rusage usage{};
    const std::int64_t peak = ::getrusage(RUSAGE_SELF, &usage) == 0 ? usage.ru_maxrss : 0; // in kB
    // The kernel raises its high-water mark lazily, so it can trail what is resident right now.
    return std::max(peak, ResidentKb());
}

void ProcessMemory::UseOneHeap()
{
#if defined(__GLIBC__)
    mallopt(M_ARENA_MAX, 1);
#endif
}
} // namespace Anvil
