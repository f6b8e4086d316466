#pragma once
// Internal to the tween module: the records behind TweenManager.
//
// Hot state (what the per-frame update reads for every tween) is kept apart
// from cold state (getter, callback, target watch, sequence timeline) so that
// the update walks small contiguous records. Records live in fixed chunks and
// never move while user code runs; Compact() moves them between updates.
#include "platform/tween/TweenManager.h"
#include "platform/tween/TweenShapes.h"

#include <limits>
#include <type_traits>

namespace Anvil
{
inline constexpr std::uint32_t NoIndex = std::numeric_limits<std::uint32_t>::max();

// Callbacks most tweens never set, kept apart so records stay small.
struct TweenManager::Callbacks
{
    std::function<void()> onStart;
    std::function<void()> onUpdate;
    std::function<void()> onStepComplete;
    std::function<void()> onKill;
};

// A value that oscillates around its start instead of moving to an end (TweenShapes.h).
struct TweenManager::ShapeData
{
    TweenShape shape = TweenShape::None;
    std::int32_t vibrato = 10;
    float param = 1.f; // punch: elasticity; shake: randomness in degrees
    bool fadeOut = true;
    std::uint32_t seed = 0;
};

struct TweenManager::Cold
{
    float duration = 0.f;
    std::int32_t loops = 1; // < 0: forever
    LoopType loopType = LoopType::Restart;
    std::uint32_t slot = 0;
    std::uint32_t parentSlot = NoIndex; // the sequence this tween belongs to
    TweenDetail::CallSetter callSetter = nullptr;
    TweenDetail::Destroy setterDestroy = nullptr;
    TweenDetail::GetterThunk getter;
    std::int32_t stepsDone = 0;      // loops completed and reported through OnStepComplete
    const void* targetKey = nullptr; // the object KillTweensOf finds this tween by
    ShapeData shape;
    std::function<void()> onComplete;
    std::unique_ptr<Callbacks> callbacks;
    std::unique_ptr<SequenceData> sequence;
};

struct TweenManager::Chunk
{
    static constexpr std::uint32_t Shift = 8;
    static constexpr std::uint32_t Size = 1u << Shift;
    static constexpr std::uint32_t Mask = Size - 1;
    Record hot[Size];
    float positions[Size];   // seconds played, delay included (see Record)
    LifeWatch targets[Size]; // beside the records: the fast path reads them for bound tweens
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
        bool rewound = false; // playing backwards: the child was set back to its start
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
inline float& TweenManager::PositionOf(std::uint32_t aIndex)
{
    return _chunks[aIndex >> Chunk::Shift]->positions[aIndex & Chunk::Mask];
}
inline float TweenManager::PositionOf(std::uint32_t aIndex) const
{
    return _chunks[aIndex >> Chunk::Shift]->positions[aIndex & Chunk::Mask];
}
inline LifeWatch& TweenManager::TargetOf(std::uint32_t aIndex)
{
    return _chunks[aIndex >> Chunk::Shift]->targets[aIndex & Chunk::Mask];
}
inline void TweenManager::Write(std::uint32_t aIndex, const TweenDetail::PackedValue& aValue)
{
    ColdOf(aIndex).callSetter(Hot(aIndex).setter.storage, aValue);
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
