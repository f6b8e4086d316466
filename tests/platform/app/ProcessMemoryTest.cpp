// The process's resident memory follows what it touches; the peak never falls below it.
#include "platform/app/ProcessMemory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace
{
using Anvil::ProcessMemory;

TEST(ProcessMemory, ResidentSizeFollowsTouchedMemoryAndThePeakStaysAboveIt)
{
    const std::int64_t before = ProcessMemory::ResidentKb();
    ASSERT_GT(before, 0);
    constexpr std::size_t bytes = 32u << 20;
    auto block = std::make_unique<char[]>(bytes);
    std::memset(block.get(), 1, bytes); // only touched pages are resident
    volatile char sink = block[bytes - 1];
    (void)sink;
    const std::int64_t touched = ProcessMemory::ResidentKb();
    // Other pages come and go meanwhile; the 32 MB block is most of the difference.
    EXPECT_GT(touched - before, 28 * 1024);
    EXPECT_GE(ProcessMemory::PeakResidentKb(), touched);
}
} // namespace
