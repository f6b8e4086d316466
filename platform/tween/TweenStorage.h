#pragma once
// Internal to the tween module: the records behind TweenManager.
//
// Hot state (what the per-frame update reads for every tween) is kept apart
// from cold state (getter, callback, target watch, sequence timeline) so that
// the update walks small contiguous records. Records live in fixed chunks and
// never move while user code runs; Compact() moves them between updates.
#include "platform/tween/TweenManager.h"

#include <limits>
#include <type_traits>

namespace Anvil
{
namespace TweenFlag
{
enum : std::uint16_t
{
    Started = 1 << 0,  // value tween: start value read; sequence: timeline laid out
    Done = 1 << 1,     // completed inside a sequence; kept for the sequence's next loop
    Finished = 1 << 2, // completed or killed; removed by the next compaction
    Nested = 1 << 3,   // driven by a sequence, not by the update walk
    Paused = 1 << 4,
    Unscaled = 1 << 5,
    Watched = 1 << 6, // bound to a target LifeWatch
    IsSequence = 1 << 7,
    Looping = 1 << 8, // loops != 1
    Relative = 1 << 9,
};
} // namespace TweenFlag

inline constexpr std::uint32_t NoIndex = std::numeric_limits<std::uint32_t>::max();

// One cache line: everything the update reads for a tween in mid-flight.
struct alignas(64) TweenManager::Record
{
    float position = 0.f; // seconds played, delay included
    float delay = 0.f;
    float invDuration = 0.f; // infinity for a zero duration, which keeps it off the fast path
    std::uint16_t flags = 0;
    Ease ease = DefaultEase;
    TweenValueKind kind = TweenValueKind::None;
    float from[4] = {0, 0, 0, 0};
    float to[4] = {0, 0, 0, 0};
    TweenDetail::SetterSlot setter; // owned through Cold::setterDestroy
};

struct TweenManager::Cold
{
    float duration = 0.f;
    std::int32_t loops = 1; // < 0: forever
    LoopType loopType = LoopType::Restart;
    std::uint32_t slot = 0;
    std::uint32_t parentSlot = NoIndex; // the sequence this tween belongs to
    TweenDetail::Destroy setterDestroy = nullptr;
    TweenDetail::GetterThunk getter;
    std::function<void()> onComplete;
    LifeWatch target;
    std::unique_ptr<SequenceData> sequence;
};

struct TweenManager::Chunk
{
    static constexpr std::uint32_t Shift = 8;
    static constexpr std::uint32_t Size = 1u << Shift;
    static constexpr std::uint32_t Mask = Size - 1;
    Record hot[Size];
    Cold cold[Size];
};

enum class TweenManager::Placement : std::uint8_t
{
    Append,
    Join,
    Insert,
    Interval,
    Callback,
    InsertCallback,
};

struct TweenManager::SequenceData
{
    struct Entry
    {
        Placement placement = Placement::Append;
        float time = 0.f;  // Insert position or interval length
        float start = 0.f; // place on the timeline, set by the layout
        std::uint32_t childSlot = NoIndex;
        std::uint32_t childGeneration = 0;
        std::function<void()> callback;
        bool fired = false;
    };
    std::vector<Entry> entries;
    int loopIndex = 0;
};

inline TweenManager::Record& TweenManager::Hot(std::uint32_t aIndex)
{
    return _chunks[aIndex >> Chunk::Shift]->hot[aIndex & Chunk::Mask];
}
inline const TweenManager::Record& TweenManager::Hot(std::uint32_t aIndex) const
{
    return _chunks[aIndex >> Chunk::Shift]->hot[aIndex & Chunk::Mask];
}
inline TweenManager::Cold& TweenManager::ColdOf(std::uint32_t aIndex)
{
    return _chunks[aIndex >> Chunk::Shift]->cold[aIndex & Chunk::Mask];
}
inline bool TweenManager::IsLive(std::uint32_t aIndex) const
{
    return (Hot(aIndex).flags & (TweenFlag::Finished | TweenFlag::Done)) == 0;
}
} // namespace Anvil
