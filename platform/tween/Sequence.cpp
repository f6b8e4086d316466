#include "platform/tween/Sequence.h"

#include "platform/base/Log.h"
#include "platform/tween/TweenStorage.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace Anvil
{
Sequence& Sequence::Append(const Tween& aTween)
{
    if (TweenManager* m = Manager())
        m->AddToSequence(*this, TweenManager::Placement::Append, 0.f, &aTween, {});
    return *this;
}

Sequence& Sequence::Join(const Tween& aTween)
{
    if (TweenManager* m = Manager()) m->AddToSequence(*this, TweenManager::Placement::Join, 0.f, &aTween, {});
    return *this;
}

Sequence& Sequence::Insert(float aAtTime, const Tween& aTween)
{
    if (TweenManager* m = Manager())
        m->AddToSequence(*this, TweenManager::Placement::Insert, aAtTime, &aTween, {});
    return *this;
}

Sequence& Sequence::AppendInterval(float aSeconds)
{
    if (TweenManager* m = Manager())
        m->AddToSequence(*this, TweenManager::Placement::Interval, aSeconds, nullptr, {});
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> aCallback)
{
    if (TweenManager* m = Manager())
        m->AddToSequence(*this, TweenManager::Placement::Callback, 0.f, nullptr, std::move(aCallback));
    return *this;
}

Sequence& Sequence::InsertCallback(float aAtTime, std::function<void()> aCallback)
{
    if (TweenManager* m = Manager())
        m->AddToSequence(*this, TweenManager::Placement::InsertCallback, aAtTime, nullptr,
                         std::move(aCallback));
    return *this;
}

void TweenManager::AddToSequence(const Sequence& aSequence, Placement aPlacement, float aTime,
                                 const Tween* aChild, std::function<void()> aCallback)
{
    const std::uint32_t seq = Resolve(aSequence);
    if (seq == NoIndex || !IsLive(seq))
    {
        Log::Warning("Tween ► cannot add to a sequence that is no longer active");
        return;
    }
    if (Hot(seq).flags & TweenFlag::Started)
    {
        Log::Warning("Tween ► a sequence cannot change once it has started");
        return;
    }
    SequenceData::Entry entry;
    entry.placement = aPlacement;
    if (aPlacement == Placement::Insert || aPlacement == Placement::Interval ||
        aPlacement == Placement::InsertCallback)
        entry.time = ValidSeconds(aTime, "sequence time");
    if (aChild)
    {
        const std::uint32_t child = aChild->Manager() == this ? Resolve(*aChild) : NoIndex;
        if (child == NoIndex || !IsLive(child))
        {
            Log::Warning(
                "Tween ► cannot add a tween that is empty, over or from another manager to a sequence");
            return;
        }
        Record& c = Hot(child);
        const char* refusal = nullptr;
        if (child == seq)
            refusal = "a sequence cannot contain itself";
        else if (c.flags & TweenFlag::Nested)
            refusal = "the tween is already in a sequence";
        else if ((c.flags & TweenFlag::Started) || PositionOf(child) > 0.f)
            refusal = "the tween has already started running";
        for (std::uint32_t parent = ColdOf(seq).parentSlot; !refusal && parent != NoIndex;)
        {
            if (parent == aChild->_slot) refusal = "a sequence cannot contain a sequence it belongs to";
            const std::uint32_t p = _slots[parent].dense;
            parent = p == NoIndex ? NoIndex : ColdOf(p).parentSlot;
        }
        if (refusal)
        {
            Log::Warning(std::string("Tween ► cannot add to the sequence: ") + refusal);
            return;
        }
        if (ColdOf(child).loops < 0)
        {
            Log::Warning("Tween ► endless loops inside a sequence play once");
            ColdOf(child).loops = 1;
            c.flags &= ~TweenFlag::Looping;
        }
        c.flags |= TweenFlag::Nested;
        ColdOf(child).parentSlot = ColdOf(seq).slot;
        entry.childSlot = aChild->_slot;
        entry.childGeneration = aChild->_generation;
    }
    entry.callback = std::move(aCallback);
    ColdOf(seq).sequence->entries.push_back(std::move(entry));
}

float TweenManager::TotalLength(std::uint32_t aIndex, bool aLock)
{
    Record& r = Hot(aIndex);
    if (r.flags & TweenFlag::Finished) return 0.f;
    Cold& c = ColdOf(aIndex);
    if (c.loops < 0)
    {
        Log::Warning("Tween ► endless loops inside a sequence play once");
        c.loops = 1;
        r.flags &= ~TweenFlag::Looping;
    }
    float duration = c.duration;
    if ((r.flags & TweenFlag::IsSequence) && !(r.flags & TweenFlag::Started))
        duration = LayoutSequence(aIndex, aLock);
    return Hot(aIndex).delay + duration * static_cast<float>(ColdOf(aIndex).loops);
}

float TweenManager::LayoutSequence(std::uint32_t aIndex, bool aLock)
{
    SequenceData& data = *ColdOf(aIndex).sequence;
    float length = 0.f;
    float last = 0.f; // start of the item placed last: where Join goes
    for (auto& e : data.entries)
    {
        float childLength = 0.f;
        if (e.childSlot != NoIndex)
            if (const std::uint32_t c = Resolve(e.childSlot, e.childGeneration); c != NoIndex)
                childLength = TotalLength(c, aLock);
        switch (e.placement)
        {
        case Placement::Append:
            e.start = last = length;
            length += childLength;
            break;
        case Placement::Join:
            e.start = last;
            length = std::max(length, last + childLength);
            break;
        case Placement::Insert:
            e.start = last = e.time;
            length = std::max(length, e.time + childLength);
            break;
        case Placement::Interval:
            e.start = last = length;
            length += e.time;
            break;
        case Placement::Callback:
            e.start = last = length;
            break;
        case Placement::InsertCallback:
            e.start = e.time;
            length = std::max(length, e.time);
            break;
        }
    }
    Record& r = Hot(aIndex);
    ColdOf(aIndex).duration = length;
    r.invDuration = length > 0.f ? 1.f / length : std::numeric_limits<float>::infinity();
    if (aLock)
    {
        // Time order, and insertion order among equal times, is the order things happen in.
        std::stable_sort(data.entries.begin(), data.entries.end(),
                         [](const SequenceData::Entry& aA, const SequenceData::Entry& aB)
                         { return aA.start < aB.start; });
        r.flags |= TweenFlag::Started;
    }
    return length;
}

void TweenManager::EvaluateSequence(std::uint32_t aIndex, float aLocal)
{
    // Many short loops crossed in one update are capped: a designer slip must not stall the frame.
    constexpr int MaxLoopsPerUpdate = 64;
    SequenceData& data = *ColdOf(aIndex).sequence;
    const float length = ColdOf(aIndex).duration;
    const int loops = ColdOf(aIndex).loops;
    if (length <= 0.f)
    {
        if (RunSequenceTo(aIndex, 0.f)) Finish(aIndex);
        return;
    }
    const bool ends = loops > 0 && aLocal >= length * static_cast<float>(loops);
    int target = loops - 1;
    if (!ends)
    {
        const float loop = std::floor(aLocal / length);
        target = loop > 1e6f ? 1000000 : static_cast<int>(loop);
        if (static_cast<float>(target) * length > aLocal) --target; // rounding at a boundary
    }
    if (target - data.loopIndex > MaxLoopsPerUpdate) data.loopIndex = target - MaxLoopsPerUpdate;
    while (data.loopIndex < target)
    {
        if (!RunSequenceTo(aIndex, length)) return;
        RewindSequence(aIndex);
        if (!IsLive(aIndex)) return;
        ++data.loopIndex;
    }
    float time = ends ? length : aLocal - static_cast<float>(target) * length;
    if (loops < 0 && data.loopIndex > 0)
    {
        // Endless: keep the position within the first loop so float precision holds.
        PositionOf(aIndex) -= static_cast<float>(data.loopIndex) * length;
        data.loopIndex = 0;
    }
    time = std::clamp(time, 0.f, length);
    if (!RunSequenceTo(aIndex, time)) return;
    if (ends) Finish(aIndex);
}

bool TweenManager::RunSequenceTo(std::uint32_t aIndex, float aTime)
{
    // The entries do not change once the sequence has started, and records never move
    // while user code runs, so plain references stay valid across callbacks.
    SequenceData& data = *ColdOf(aIndex).sequence;
    for (auto& e : data.entries)
    {
        if (e.start > aTime) break;
        if (e.childSlot != NoIndex)
        {
            const std::uint32_t c = Resolve(e.childSlot, e.childGeneration);
            if (c != NoIndex && IsLive(c)) Evaluate(c, aTime - e.start);
        }
        else if (e.callback && !e.fired)
        {
            e.fired = true;
            e.callback();
        }
        if (!IsLive(aIndex)) return false;
    }
    return true;
}

void TweenManager::RewindSequence(std::uint32_t aIndex)
{
    SequenceData& data = *ColdOf(aIndex).sequence;
    // Backwards, so that where children share a value the earliest one's start value wins.
    for (auto it = data.entries.rbegin(); it != data.entries.rend(); ++it)
    {
        it->fired = false;
        if (it->childSlot == NoIndex) continue;
        const std::uint32_t c = Resolve(it->childSlot, it->childGeneration);
        if (c == NoIndex || (Hot(c).flags & TweenFlag::Finished)) continue;
        Record& r = Hot(c);
        const bool started = r.flags & TweenFlag::Started;
        PositionOf(c) = 0.f;
        r.flags &= ~TweenFlag::Done;
        if (r.flags & TweenFlag::IsSequence)
        {
            RewindSequence(c);
            ColdOf(c).sequence->loopIndex = 0;
        }
        else if (started && r.setter.advance)
        {
            if ((r.flags & TweenFlag::Watched) && !TargetOf(c).Alive())
            {
                MarkKilled(c);
                continue;
            }
            TweenDetail::PackedValue v;
            std::copy(r.from, r.from + 4, v.lanes);
            Write(c, v);
        }
        if (!IsLive(aIndex)) return;
    }
}
} // namespace Anvil
