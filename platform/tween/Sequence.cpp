/*
 * Collects a sequence's items, lays them out on a timeline and plays that timeline forwards or
 * backwards, one loop after another. The builder calls all funnel into AddToSequence, which stores
 * only a placement and its arguments; LayoutSequence later turns those into start times.
 * EvaluateSequence works out which loop the local time falls in and walks there with
 * RunSequenceTo, which evaluates children, or RunSequenceBackTo, which seeks them. Both walks
 * return false once the sequence is no longer live, and the caller must then stop, because
 * callbacks can end it midway. What has happened in the current loop is kept in each entry's fired
 * and rewound marks, which are cleared between loops.
 */
#include "platform/tween/Sequence.h"

#include "platform/base/Log.h"
#include "platform/tween/TweenStorage.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace Anvil
{
// Without a manager this and the other builder calls do nothing, and the chain still gets its
// sequence back.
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

// The length of the pause travels in the time parameter; there is no child, so the layout takes
// the entry's length from that time.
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

// Every refusal returns before the child or the sequence is altered. No start time is worked out
// here, so delays and durations set on a child after it was added still count.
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
        // Slot numbers index this manager's own table, so a handle from another manager could
        // otherwise match an unrelated tween.
        const std::uint32_t child = aChild->Manager() == this ? Resolve(*aChild) : NoIndex;
        if (child == NoIndex || !IsLive(child))
        {
            Log::Warning(
                "Tween ► cannot add a tween that is empty, over or from another manager to a sequence");
            return;
        }
        Record& c = Hot(child);
        const char* refusal = nullptr;
        // Tested separately because the climb below begins at the sequence's parent and would not
        // meet the sequence itself.
        if (child == seq)
            refusal = "a sequence cannot contain itself";
        else if (c.flags & TweenFlag::Nested)
            refusal = "the tween is already in a sequence";
        else if ((c.flags & TweenFlag::Started) || PositionOf(child) > 0.f)
            refusal = "the tween has already started running";
        // Climbs from the sequence to its outermost parent. If A contains B, adding A to B finds
        // A's slot on the way up and is refused; such a ring would make the layout recurse without
        // end.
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
        // An endless child has no finite length to place later items after. TotalLength repeats
        // this check, since loops can also be set after the child was added.
        if (ColdOf(child).loops < 0)
        {
            Log::Warning("Tween ► endless loops inside a sequence play once");
            ColdOf(child).loops = 1;
            c.flags &= ~TweenFlag::Looping;
        }
        // The link is kept as slot and generation, not as a dense index, and is resolved again at
        // each use; a child that has gone then yields NoIndex.
        c.flags |= TweenFlag::Nested;
        ColdOf(child).parentSlot = ColdOf(seq).slot;
        entry.childSlot = aChild->_slot;
        entry.childGeneration = aChild->_generation;
    }
    entry.callback = std::move(aCallback);
    ColdOf(seq).sequence->entries.push_back(std::move(entry));
}

// Time a child takes up on its parent's timeline, over all its loops: a delay of 0.5, a duration
// of 2 and 3 loops give 6.5. A finished child takes none.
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
    // A nested sequence has no duration until it is laid out, so layout recurses from here. Once
    // started it keeps its locked duration.
    if ((r.flags & TweenFlag::IsSequence) && !(r.flags & TweenFlag::Started))
        duration = LayoutSequence(aIndex, aLock);
    return Hot(aIndex).delay + duration * static_cast<float>(ColdOf(aIndex).loops);
}

// Gives each entry its start time and returns the length of one loop. Append of 2 s, Join of 3 s,
// then Append of 1 s start at 0, 0 and 3, for a length of 4. aLock is handed down, so nested
// sequences lock together with their parent.
float TweenManager::LayoutSequence(std::uint32_t aIndex, bool aLock)
{
    SequenceData& data = *ColdOf(aIndex).sequence;
    float length = 0.f;
    float last = 0.f; // start of the item placed last: where Join goes
    for (auto& e : data.entries)
    {
        // An entry whose child no longer resolves keeps its place with zero length.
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
        // Moves last as well, so a Join that follows starts beside the inserted tween, while a
        // later Append still goes to the end of everything.
        case Placement::Insert:
            e.start = last = e.time;
            length = std::max(length, e.time + childLength);
            break;
        // A Join after an interval starts together with the pause, not after it.
        case Placement::Interval:
            e.start = last = length;
            length += e.time;
            break;
        case Placement::Callback:
            e.start = last = length;
            break;
        // Leaves last alone, so a following Join ignores it. A time past the end lengthens the
        // timeline, otherwise the callback would not be reached.
        case Placement::InsertCallback:
            e.start = e.time;
            length = std::max(length, e.time);
            break;
        }
    }
    Record& r = Hot(aIndex);
    ColdOf(aIndex).duration = length;
    r.invDuration = length > 0.f ? 1.f / length : std::numeric_limits<float>::infinity();
    // Sorting waits for the lock because Append and Join are placed relative to the entries before
    // them in insertion order; sorting earlier would change the next layout. RunSequenceTo relies
    // on the sorted order to stop early.
    if (aLock)
    {
        // Time order, and insertion order among equal times, is the order things happen in.
        std::stable_sort(data.entries.begin(), data.entries.end(),
                         [](const SequenceData::Entry& aA, const SequenceData::Entry& aB)
                         { return aA.start < aB.start; });
        // From here AddToSequence refuses changes and TotalLength no longer lays the sequence out.
        r.flags |= TweenFlag::Started;
    }
    return length;
}

// aLocal runs on across loops: with a length of 2, a value of 5 means loop 2 (counted from 0) at
// time 1. Loops crossed since the last update are finished one by one before the current one is
// placed.
void TweenManager::EvaluateSequence(std::uint32_t aIndex, float aLocal)
{
    // Many short loops crossed in one update are capped: a designer slip must not stall the frame.
    constexpr int MaxLoopsPerUpdate = 64;
    SequenceData& data = *ColdOf(aIndex).sequence;
    const float length = ColdOf(aIndex).duration;
    const int loops = ColdOf(aIndex).loops;
    const bool yoyo = ColdOf(aIndex).loopType == LoopType::Yoyo;
    // With no length there is no loop to compute, so everything at time 0 runs once and the
    // sequence finishes, whatever its loop count.
    if (length <= 0.f)
    {
        if (RunSequenceTo(aIndex, 0.f)) Finish(aIndex);
        return;
    }
    // At the end the target is the last loop, not the one after it: 3 loops of length 2 end from 6
    // on, in loop 2.
    const bool ends = loops > 0 && aLocal >= length * static_cast<float>(loops);
    int target = loops - 1;
    if (!ends)
    {
        // The cap comes before the cast, since converting a float too large for an int is
        // undefined.
        const float loop = std::floor(aLocal / length);
        target = loop > 1e6f ? 1000000 : static_cast<int>(loop);
        if (static_cast<float>(target) * length > aLocal) --target; // rounding at a boundary
    }
    // From loop 0 to target 101 the excess is 37. A restart sequence jumps 37 loops; a yoyo jumps
    // 36 and plays one more than the cap.
    if (target - data.loopIndex > MaxLoopsPerUpdate)
    {
        // Skipped loops keep their direction's parity, so a yoyo does not turn round.
        const int skip = target - MaxLoopsPerUpdate - data.loopIndex;
        data.loopIndex += yoyo ? skip - skip % 2 : skip;
    }
    auto backwards = [&](int aLoop) { return yoyo && aLoop % 2 == 1; };
    while (data.loopIndex < target)
    {
        // The rest of this loop, then the turn (or the rewind) into the next.
        const bool back = backwards(data.loopIndex);
        // Playing the loop, reporting the step and starting the next loop can each end the
        // sequence, so each is followed by a check.
        if (!(back ? RunSequenceBackTo(aIndex, 0.f) : RunSequenceTo(aIndex, length))) return;
        if (!ReportSteps(aIndex, ColdOf(aIndex).stepsDone + 1)) return;
        ++data.loopIndex;
        StartSequenceLoop(aIndex, backwards(data.loopIndex));
        if (!IsLive(aIndex)) return;
    }
    // Taken from target before the wrap below, which lowers loopIndex but leaves the time within
    // the loop unchanged. An endless yoyo at loop 5 drops 4 loops and stays in a backward one.
    float time = ends ? length : aLocal - static_cast<float>(target) * length;
    if (loops < 0 && data.loopIndex > 1)
    {
        // Endless: keep the position within the first loops so float precision holds (by an
        // even count for a yoyo, which keeps its direction).
        const int wrap = yoyo ? data.loopIndex - data.loopIndex % 2 : data.loopIndex;
        PositionOf(aIndex) -= static_cast<float>(wrap) * length;
        data.loopIndex -= wrap;
        ColdOf(aIndex).stepsDone -= wrap;
    }
    time = std::clamp(time, 0.f, length);
    const bool back = backwards(data.loopIndex);
    // Backward loops mirror the time: 0.5 into a loop of length 2 is position 1.5.
    if (!(back ? RunSequenceBackTo(aIndex, length - time) : RunSequenceTo(aIndex, time))) return;
    if (ends)
    {
        Finish(aIndex);
        return;
    }
    Notify(aIndex, &Callbacks::onUpdate);
}

// Walks from the first entry at each call and hands every live child its own local time: at 2, a
// child starting at 1.5 gets 0.5. The fired mark keeps callbacks from repeating within a loop.
bool TweenManager::RunSequenceTo(std::uint32_t aIndex, float aTime)
{
    // The entries do not change once the sequence has started, and records never move
    // while user code runs, so plain references stay valid across callbacks.
    SequenceData& data = *ColdOf(aIndex).sequence;
    for (auto& e : data.entries)
    {
        // Entries are sorted by start, so nothing after this one is due either. One starting
        // exactly at aTime still runs.
        if (e.start > aTime) break;
        if (e.childSlot != NoIndex)
        {
            const std::uint32_t c = Resolve(e.childSlot, e.childGeneration);
            if (c != NoIndex && IsLive(c)) Evaluate(c, aTime - e.start);
        }
        else if (e.callback && !e.fired)
        {
            // Marked before the call, so the entry counts as fired whatever the callback does.
            e.fired = true;
            e.callback();
        }
        if (!IsLive(aIndex)) return false;
    }
    return true;
}

// Brings the sequence to its final state without playing the loops between. A yoyo of 4 in loop 0
// runs to its end and back; a yoyo of 3 in loop 1 runs back to 0, then forward to the end.
bool TweenManager::CompleteSequence(std::uint32_t aIndex)
{
    const Cold& c = ColdOf(aIndex);
    const bool yoyo = c.loopType == LoopType::Yoyo;
    // A yoyo with an even number of loops ends where it began, any other sequence at its end.
    const bool endsAtStart = yoyo && c.loops > 0 && c.loops % 2 == 0;
    const float length = c.duration;
    if (yoyo && c.sequence->loopIndex % 2 == 1)
    {
        if (!RunSequenceBackTo(aIndex, 0.f)) return false;
        if (endsAtStart) return true;
        // Clears the marks before the direction changes, or entries already fired would be skipped
        // on the way.
        StartSequenceLoop(aIndex, false);
        return IsLive(aIndex) && RunSequenceTo(aIndex, length);
    }
    if (!RunSequenceTo(aIndex, length)) return false;
    if (!endsAtStart) return true;
    StartSequenceLoop(aIndex, true);
    return IsLive(aIndex) && RunSequenceBackTo(aIndex, 0.f);
}

// Children the timeline has not yet come back to are left at their ends. For a child at 1 with
// length 2, time 2.5 seeks it to 1.5, and time 0.5 sets it to its start.
bool TweenManager::RunSequenceBackTo(std::uint32_t aIndex, float aTime)
{
    // Latest first, so where children share a value the earliest one still playing wins.
    SequenceData& data = *ColdOf(aIndex).sequence;
    for (auto it = data.entries.rbegin(); it != data.entries.rend(); ++it)
    {
        SequenceData::Entry& e = *it;
        const float local = aTime - e.start;
        if (e.childSlot != NoIndex)
        {
            const std::uint32_t c = Resolve(e.childSlot, e.childGeneration);
            // Skipping rewound children keeps them from overwriting a value they share with an
            // earlier child that is still playing.
            if (c == NoIndex || (Hot(c).flags & TweenFlag::Finished) || e.rewound) continue;
            if (local <= 0.f)
            {
                // Passed going back: set to its start once.
                e.rewound = true;
                Seek(c, 0.f);
            }
            else if (local < TotalLength(c, false))
                Seek(c, local);
        }
        else if (e.callback && !e.fired && local < 0.f)
        {
            e.fired = true;
            e.callback();
        }
        if (!IsLive(aIndex)) return false;
    }
    return true;
}

// Prepares the entries for a loop in the given direction. A forward loop needs the children back
// at their start values; a backward one only needs the marks cleared.
void TweenManager::StartSequenceLoop(std::uint32_t aIndex, bool aBackwards)
{
    if (!aBackwards)
    {
        RewindSequence(aIndex);
        return;
    }
    // Backwards the children stay at their ends until the timeline passes them.
    for (auto& e : ColdOf(aIndex).sequence->entries)
    {
        e.fired = false;
        e.rewound = false;
    }
}

// Places a child at a time on its own timeline, delay included, without going through Evaluate. A
// child that has not started is left alone.
void TweenManager::Seek(std::uint32_t aIndex, float aLocal)
{
    Record& r = Hot(aIndex);
    if (!(r.flags & TweenFlag::Started) || (r.flags & TweenFlag::Finished)) return;
    // Checked before anything is written, because the setter may reach into the target.
    if ((r.flags & TweenFlag::Watched) && !TargetOf(aIndex).Alive())
    {
        MarkKilled(aIndex, false);
        return;
    }
    const float local = std::max(0.f, aLocal - r.delay);
    if (r.flags & TweenFlag::IsSequence)
    {
        // A sequence inside a yoyo sequence plays its timeline backwards as one loop.
        SequenceData& data = *ColdOf(aIndex).sequence;
        // Clears the marks when the nested sequence comes from a forward run or is back at its
        // start. Seeks in between must keep them, or passed children would be rewound again.
        if (local <= 0.f || data.loopIndex > 0 || (r.flags & TweenFlag::Done))
        {
            StartSequenceLoop(aIndex, true);
            data.loopIndex = 0;
            r.flags &= ~TweenFlag::Done;
        }
        // With a duration of 2 and 3 loops, a local time of 5 is held at 2, so the child waits at
        // its end until the time drops below 2.
        RunSequenceBackTo(aIndex, std::min(local, ColdOf(aIndex).duration));
        return;
    }
    if (!r.setter.advance) return;
    const Cold& c = ColdOf(aIndex);
    // A zero duration has no progress to compute, and a time past the last loop has to give the
    // final value.
    if (c.duration <= 0.f || (c.loops > 0 && local >= c.duration * static_cast<float>(c.loops)))
        Write(aIndex, EndValue(aIndex));
    else
        Write(aIndex, ValueAt(aIndex, local));
}

// Resets the children for another forward loop. Their Started flag stays set, so they keep the
// start values they already have. Nothing is returned, so callers test IsLive on the sequence
// afterwards.
void TweenManager::RewindSequence(std::uint32_t aIndex)
{
    SequenceData& data = *ColdOf(aIndex).sequence;
    // Backwards, so that where children share a value the earliest one's start value wins.
    for (auto it = data.entries.rbegin(); it != data.entries.rend(); ++it)
    {
        it->fired = false;
        it->rewound = false;
        if (it->childSlot == NoIndex) continue;
        const std::uint32_t c = Resolve(it->childSlot, it->childGeneration);
        if (c == NoIndex || (Hot(c).flags & TweenFlag::Finished)) continue;
        Record& r = Hot(c);
        const bool started = r.flags & TweenFlag::Started;
        PositionOf(c) = 0.f;
        ColdOf(c).stepsDone = 0;
        r.flags &= ~TweenFlag::Done;
        if (r.flags & TweenFlag::IsSequence)
        {
            // The recursive call resets the nested sequence's children but not its own loop count,
            // which is set to 0 here.
            RewindSequence(c);
            ColdOf(c).sequence->loopIndex = 0;
        }
        else if (started && r.setter.advance)
        {
            // A child that never started has no start value to put back, so only started ones get
            // this far.
            if ((r.flags & TweenFlag::Watched) && !TargetOf(c).Alive())
            {
                MarkKilled(c, false);
                continue;
            }
            Write(c, ValueAtProgress(c, 0.f));
        }
        if (!IsLive(aIndex)) return;
    }
}
} // namespace Anvil
