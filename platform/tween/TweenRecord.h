#pragma once
// Internal to the tween module: the per-frame record of a tween and how its
// setter advances it.
//
// Every running tween has one 64-byte record the update walks. A setter is
// stored with an entry point made for its own type that advances a whole run
// of consecutive records sharing that setter type: flags, time, ease, value
// and the setter's body, inlined, in one loop. That loop is the update's fast
// path; anything it does not cover (delays, loops, sequences, callbacks, the
// last frame of a tween) is left to the manager's full evaluation. It is in a
// header because it is instantiated where a tween is created, for the
// setter's type.
#include "platform/base/Lifetime.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenValue.h"

#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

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
    Special = 1 << 10,  // evaluated in full every update (an OnUpdate callback, punch, shake)
    Reversed = 1 << 11, // From(): both ends are fixed
};
// What the fast path leaves alone: a record takes it when, of these, only Started is set.
inline constexpr std::uint16_t SlowPath =
    Started | IsSequence | Looping | Finished | Nested | Paused | Special;
} // namespace TweenFlag

namespace TweenDetail
{
struct Record;

// Advances the records from aFirst on, while they are on the fast path and share this setter
// type, and returns the first it left (aFirst itself when it could not take it). aPositions and
// aTargets are the positions and bound targets of the same records.
using AdvanceRun = Record* (*)(Record* aFirst, Record* aLast, float* aPositions, const LifeWatch* aTargets,
                               float aScaled, float aUnscaled);
// Writes one value through a setter (the full evaluation's way).
using CallSetter = void (*)(void* aStorage, PackedValue aValue);

struct SetterSlot
{
    AdvanceRun advance = nullptr;
    alignas(void*) unsigned char storage[sizeof(void*)] = {};
};

// One cache line: everything the update reads for a tween in mid-flight. Its position (seconds
// played, delay included), the one value every update writes, lives in an array beside the
// records, so advancing a tween dirties a few bytes instead of its whole line.
struct alignas(64) Record
{
    float delay = 0.f;
    float invDuration = 0.f; // infinity for a zero duration, which keeps it off the fast path
    std::uint16_t flags = 0;
    Ease ease = DefaultEase;
    TweenValueKind kind = TweenValueKind::None;
    float from[4] = {0, 0, 0, 0};
    float to[4] = {0, 0, 0, 0};
    SetterSlot setter; // owned through the cold record's destroy function
};

// The value of a T between aFrom and aTo at eased progress aEased (unclamped: Back and
// Elastic overshoot on purpose).
template <typename T> inline T Interpolated(const float* aFrom, const float* aTo, float aEased)
{
    if constexpr (TweenValue<T>::Kind == TweenValueKind::Rotation)
        return glm::slerp(TweenValue<Quaternion>::Unpack(aFrom), TweenValue<Quaternion>::Unpack(aTo), aEased);
    else
    {
        PackedValue v;
        constexpr int lanes = TweenValue<T>::Kind == TweenValueKind::Float     ? 1
                              : TweenValue<T>::Kind == TweenValueKind::Vector2 ? 2
                              : TweenValue<T>::Kind == TweenValueKind::Vector3 ? 3
                                                                               : 4;
        for (int i = 0; i < lanes; ++i)
            v.lanes[i] = aFrom[i] + (aTo[i] - aFrom[i]) * aEased;
        return TweenValue<T>::Unpack(v.lanes);
    }
}

// A setter's entry points and storage, as its thunk keeps them.
struct SetterParts
{
    AdvanceRun advance = nullptr;
    CallSetter call = nullptr;
    alignas(void*) unsigned char storage[sizeof(void*)] = {};
};

// Owns a setter: stored in place when it is one pointer's worth and trivially copyable (a
// transform, a widget), otherwise boxed once, here.
class SetterThunk
{
  public:
    template <typename T, typename F> static SetterThunk Make(F&& aFunc)
    {
        using Fn = std::decay_t<F>;
        SetterThunk thunk;
        thunk._owner.Store(std::forward<F>(aFunc));
        SetterParts& parts = thunk._owner.Get();
        parts.advance = &Advance<T, Fn>;
        parts.call = [](void* aStorage, PackedValue aValue)
        { (*StoredCallable<Fn, Room>(aStorage))(TweenValue<T>::Unpack(aValue.lanes)); };
        return thunk;
    }

    [[nodiscard]] explicit operator bool() const { return _owner.Get().advance != nullptr; }

    // Hands the callable over: the caller keeps the slot, writes through aCall and calls
    // aDestroy (when set) on the slot's storage.
    SetterSlot Release(CallSetter& aCall, Destroy& aDestroy)
    {
        const SetterParts parts = _owner.Release(aDestroy);
        aCall = parts.call;
        SetterSlot slot;
        slot.advance = parts.advance;
        std::memcpy(slot.storage, parts.storage, sizeof slot.storage);
        return slot;
    }

  private:
    static constexpr std::size_t Room = sizeof(SetterParts::storage);

    template <typename T, typename Fn>
    static Record* Advance(Record* aFirst, Record* aLast, float* aPositions, const LifeWatch* aTargets,
                           float aScaled, float aUnscaled)
    {
        constexpr AdvanceRun self = &Advance<T, Fn>;
        Record* r = aFirst;
        // Each record's flags are read just before it is advanced, after the setters before it
        // ran, so a setter that kills or pauses a later tween is seen.
        for (; r != aLast; ++r, ++aPositions, ++aTargets)
        {
            const std::uint16_t flags = r->flags;
            if ((flags & TweenFlag::SlowPath) != TweenFlag::Started || r->setter.advance != self) break;
            const float position = *aPositions + ((flags & TweenFlag::Unscaled) ? aUnscaled : aScaled);
            const float t = (position - r->delay) * r->invDuration;
            // The last frame (and a NaN) goes to the full evaluation, which ends the tween exactly.
            if (!(t < 1.f) || ((flags & TweenFlag::Watched) && !aTargets->Alive())) break;
            *aPositions = position;
            // t >= 0: a started tween's position is past its delay and only grows.
            (*StoredCallable<Fn, Room>(r->setter.storage))(
                Interpolated<T>(r->from, r->to, EvaluateEaseWithin(r->ease, t)));
        }
        return r;
    }

    SlotOwner<SetterParts> _owner;
};
} // namespace TweenDetail
} // namespace Anvil
