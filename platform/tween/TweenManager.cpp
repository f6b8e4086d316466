/*
 * Stores tweens as records in fixed-size chunks and moves them on once per Update. A record waits
 * out its delay, reads its start value in Begin, is evaluated each frame and ends in Finish or
 * MarkKilled. Handles reach records through slots with generations, because Compact closes the
 * gaps that ended tweens leave and so changes indices. Ending a tween only sets a flag; removal
 * waits for Compact, which runs at the end of Update or in Clear. The _busy counter marks when
 * user code may be running, and Update and Clear refuse to work then, so records stay in place
 * under it.
 */
#include "platform/tween/TweenManager.h"

#include "platform/base/Context.h"

#include "platform/base/Log.h"
#include "platform/tween/TweenStorage.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace Anvil
{
namespace
{
constexpr float Infinity = std::numeric_limits<float>::infinity();

// Marks the stretches in which user code (getters, setters, callbacks) runs from inside the manager.
class BusyScope
{
  public:
    // A counter and not a bool, because scopes nest: a callback run by Update may call Kill, and
    // the end of that inner scope must not mark the manager idle.
    explicit BusyScope(int& aCounter) : _counter(aCounter) { ++_counter; }
    ~BusyScope() { --_counter; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

  private:
    int& _counter;
};

bool IsValidDelta(float aDelta)
{
    // NaN fails the comparison, and infinity fails the second test.
    return aDelta >= 0.f && std::isfinite(aDelta);
}

// The value at eased progress aEased (unclamped: Back and Elastic overshoot on purpose).
TweenDetail::PackedValue Interpolate(const TweenDetail::Record& aRecord, float aEased)
{
    TweenDetail::PackedValue packed;
    float* v = packed.lanes;
    const float* a = aRecord.from;
    const float* b = aRecord.to;
    // Only the lanes the kind uses: most tweens are single floats.
    switch (aRecord.kind)
    {
    case TweenValueKind::None:
        break;
    // The cases fall through on purpose: Vector3 enters at lane 2 and goes on to lanes 1 and 0.
    // From 2 to 6 at an eased progress of 1.1, a lane gives 2 + 4 * 1.1 = 6.4, past its end.
    case TweenValueKind::Vector4:
        v[3] = a[3] + (b[3] - a[3]) * aEased;
        [[fallthrough]];
    case TweenValueKind::Vector3:
        v[2] = a[2] + (b[2] - a[2]) * aEased;
        [[fallthrough]];
    case TweenValueKind::Vector2:
        v[1] = a[1] + (b[1] - a[1]) * aEased;
        [[fallthrough]];
    case TweenValueKind::Float:
        v[0] = a[0] + (b[0] - a[0]) * aEased;
        break;
    // Blending the four lanes one by one would not keep a unit quaternion, so rotations go through
    // slerp.
    case TweenValueKind::Rotation:
        TweenValue<Quaternion>::Pack(
            glm::slerp(TweenValue<Quaternion>::Unpack(a), TweenValue<Quaternion>::Unpack(b), aEased), v);
        break;
    }
    return packed;
}

Quaternion NormalizedOrIdentity(const Quaternion& aQ)
{
    const float len = glm::length(aQ);
    // A length near zero, NaN or infinite cannot be divided out, so such a rotation turns into no
    // rotation.
    return len > Math::Epsilon && std::isfinite(len) ? aQ / len : Math::Identity();
}
} // namespace

float TweenManager::ValidSeconds(float aSeconds, const char* aWhat)
{
    // Shared by durations and delays. Negative, NaN and infinite times all become 0, so later
    // arithmetic on positions can count on finite values.
    if (aSeconds >= 0.f && std::isfinite(aSeconds)) return aSeconds;
    Log::Warning(std::string("Tween ► ") + aWhat + " " + std::to_string(aSeconds) +
                 " is not a valid time; using 0");
    return 0.f;
}

TweenManager::TweenManager() = default;

TweenManager::~TweenManager()
{
    // Handles (and callables that hold handles) read the manager as gone from here on.
    _life.End();
    // Records own their setter storage by hand, as Record has to stay trivially copyable. Ended
    // tweens not yet compacted are still within _count and are released here too.
    for (std::uint32_t i = 0; i < _count; ++i)
        if (ColdOf(i).setterDestroy) ColdOf(i).setterDestroy(Hot(i).setter.storage);
}

TweenManager& TweenManager::Main()
{
    return Context::Current().Get<TweenManager>();
}

// Gives the new tween the next dense index and a slot, reusing a freed slot first. The slot keeps
// the generation that Compact raised, so old handles to it no longer resolve.
std::uint32_t TweenManager::NewRecord(TweenValueKind aKind, float aDuration, Tween& aOut)
{
    static_assert(std::is_trivially_copyable_v<Record>, "compaction copies records");
    static_assert(sizeof(Record) <= 64, "the hot record should fit one cache line");
    std::uint32_t slot;
    if (!_freeSlots.empty())
    {
        slot = _freeSlots.back();
        _freeSlots.pop_back();
    }
    else
    {
        slot = static_cast<std::uint32_t>(_slots.size());
        _slots.push_back({NoIndex, 1});
    }
    const std::uint32_t index = _count;
    // Existing chunks stay where they are when the vector grows, so references to records held
    // across user code remain valid even if that code creates tweens.
    if ((index >> Chunk::Shift) >= _chunks.size()) _chunks.push_back(std::make_unique<Chunk>());
    ++_count;

    Record& r = Hot(index);
    // Every part is reset by hand, because the parts of a record lie in separate arrays of the
    // chunk.
    r = Record{};
    r.kind = aKind;
    Cold& cold = ColdOf(index);
    cold = Cold{};
    PositionOf(index) = 0.f;
    TargetOf(index) = LifeWatch{};
    cold.slot = slot;
    cold.duration = ValidSeconds(aDuration, "duration");
    // Kept so that evaluation can multiply: 0.25 seconds gives 4. A zero duration gives infinity,
    // which EvaluateValue never uses because it finishes such a tween first.
    r.invDuration = cold.duration > 0.f ? 1.f / cold.duration : Infinity;
    _slots[slot].dense = index;
    aOut = Tween(this, _life.Watch(), slot, _slots[slot].generation);
    return index;
}

Tween TweenManager::Create(TweenValueKind aKind, const float* aFrom, const float* aTo,
                           TweenDetail::GetterThunk aGetter, TweenDetail::SetterThunk aSetter,
                           float aDuration)
{
    Tween handle;
    const std::uint32_t index = NewRecord(aKind, aDuration, handle);
    Record& r = Hot(index);
    // Four floats are copied whatever the kind, so both pointers must reach four readable values.
    std::copy(aFrom, aFrom + 4, r.from);
    std::copy(aTo, aTo + 4, r.to);
    // The hot record takes the setter's storage, while the function that destroys it goes to the
    // cold record, where the destructor and Compact look for it.
    r.setter = aSetter.Release(ColdOf(index).callSetter, ColdOf(index).setterDestroy);
    ColdOf(index).getter = std::move(aGetter);
    return handle;
}

Tween TweenManager::Wait(float aSeconds)
{
    Tween handle;
    // A timer is a record without getter or setter: it counts time and runs its callbacks, and
    // Finish skips the write.
    NewRecord(TweenValueKind::None, aSeconds, handle);
    return handle;
}

Sequence TweenManager::CreateSequence()
{
    Tween handle;
    const std::uint32_t index = NewRecord(TweenValueKind::None, 0.f, handle);
    Hot(index).flags |= TweenFlag::IsSequence;
    Hot(index).ease = Ease::Linear;
    ColdOf(index).sequence = std::make_unique<SequenceData>();
    // Built from the same slot and generation as the plain handle, so both name one record.
    return Sequence(this, handle._managerLife, handle._slot, handle._generation);
}

std::uint32_t TweenManager::Resolve(std::uint32_t aSlot, std::uint32_t aGeneration) const
{
    // Generation 0 belongs to default-made handles and is never given to a slot. A match does not
    // prove that the tween still runs, only that its record has not been compacted; callers that
    // need more ask IsLive.
    if (aGeneration == 0 || aSlot >= _slots.size() || _slots[aSlot].generation != aGeneration) return NoIndex;
    return _slots[aSlot].dense;
}

// Walks the records chunk by chunk with one delta for scaled and one for unscaled time. An invalid
// delta is taken as 0 on its own, so the other clock still moves.
void TweenManager::Update(float aDeltaTime, float aUnscaledDeltaTime)
{
    if (_busy > 0)
    {
        Log::Warning("Tween ► Update called from inside a tween's getter, setter or callback; ignored");
        return;
    }
    if (!IsValidDelta(aDeltaTime) || !IsValidDelta(aUnscaledDeltaTime))
        Log::Warning("Tween ► frame delta " + std::to_string(aDeltaTime) + " (real " +
                     std::to_string(aUnscaledDeltaTime) + ") is not a valid time; using 0");
    const float scaled = IsValidDelta(aDeltaTime) ? aDeltaTime : 0.f;
    const float unscaled = IsValidDelta(aUnscaledDeltaTime) ? aUnscaledDeltaTime : 0.f;
    {
        BusyScope busy(_busy);
        // Tweens created by callbacks land past `count` and wait for the next update.
        const std::uint32_t count = _count;
        for (std::uint32_t base = 0; base < count; base += Chunk::Size)
        {
            Chunk& chunk = *_chunks[base >> Chunk::Shift];
            Record* const first = chunk.hot;
            // The last chunk may be only partly in use, so the run stops at count and not at the
            // chunk's end.
            Record* const last = first + std::min(Chunk::Size, count - base);
            for (Record* r = first; r != last;)
            {
                const std::uint16_t flags = r->flags;
                // The common case: started single-loop value tweens in mid-flight, advanced in runs
                // by their setter type's own loop.
                if ((flags & TweenFlag::SlowPath) == TweenFlag::Started && r->setter.advance) [[likely]]
                {
                    // Hot records, positions and targets are parallel arrays, so one offset serves
                    // all three.
                    const std::ptrdiff_t at = r - first;
                    Record* const next = r->setter.advance(r, last, &chunk.positions[at], &chunk.targets[at],
                                                           scaled, unscaled);
                    // Getting r back means the setter's loop did not take this record, so it falls
                    // through to Evaluate below. Without that step the walk would stay on the same
                    // record for ever.
                    if (next != r)
                    {
                        r = next;
                        continue;
                    }
                }
                else if (flags & (TweenFlag::Finished | TweenFlag::Nested | TweenFlag::Paused))
                {
                    ++r;
                    continue;
                }
                const float position =
                    chunk.positions[r - first] + ((flags & TweenFlag::Unscaled) ? unscaled : scaled);
                Evaluate(base + static_cast<std::uint32_t>(r - first), position);
                ++r;
            }
        }
    }
    // Runs after the busy scope has closed, when no getter, setter or callback of this update is
    // on the stack. Tweens killed between updates are removed here as well.
    if (_dirty) Compact();
}

// Stores the new position, then decides between stopping, waiting, starting and playing. The
// target is checked before the delay, so a tween whose target dies while it waits stops too.
void TweenManager::Evaluate(std::uint32_t aIndex, float aPosition)
{
    Record& r = Hot(aIndex);
    PositionOf(aIndex) = aPosition;
    if ((r.flags & TweenFlag::Watched) && !TargetOf(aIndex).Alive())
    {
        MarkKilled(aIndex, false);
        return;
    }
    if (aPosition < r.delay) return;
    if (!(r.flags & TweenFlag::Started))
    {
        Begin(aIndex);
        if (!IsLive(aIndex)) return; // the getter or OnStart killed it
    }
    const Record& now = Hot(aIndex);
    // Time beyond the delay carries over: with a delay of 0.5 and a position of 0.75, the first
    // value is taken at 0.25.
    const float local = PositionOf(aIndex) - now.delay;
    if (now.flags & TweenFlag::IsSequence)
        EvaluateSequence(aIndex, local);
    else
        EvaluateValue(aIndex, local);
}

void TweenManager::Begin(std::uint32_t aIndex)
{
    if (Hot(aIndex).flags & TweenFlag::IsSequence)
        LayoutSequence(aIndex, true);
    else
        StartValue(aIndex);
    // OnStart comes after the start value or layout is ready, and is skipped when the getter has
    // killed the tween.
    if (IsLive(aIndex)) Notify(aIndex, &Callbacks::onStart, true);
}

void TweenManager::StartValue(std::uint32_t aIndex)
{
    // Set before the getter runs, so that a getter that completes its own tween does not make
    // Complete begin it a second time.
    Hot(aIndex).flags |= TweenFlag::Started;
    Cold& cold = ColdOf(aIndex);
    // Without a getter the start was fixed at creation or by MakeFrom and stays as it is.
    if (cold.getter)
    {
        const TweenDetail::PackedValue v = cold.getter();
        if (!IsLive(aIndex)) return;
        std::copy(v.lanes, v.lanes + 4, Hot(aIndex).from);
    }
    Record& r = Hot(aIndex);
    // A punch or shake keeps its strength as it is: it is an offset, never an end value.
    const bool shaped = ColdOf(aIndex).shape.shape != TweenShape::None;
    if (r.kind == TweenValueKind::Rotation)
    {
        // Normalized here because slerp expects unit quaternions. For a shaped tween only the
        // start is treated so, since its other lanes hold Euler offsets and no quaternion.
        Quaternion from = NormalizedOrIdentity(TweenValue<Quaternion>::Unpack(r.from));
        TweenValue<Quaternion>::Pack(from, r.from);
        if (shaped) return;
        Quaternion to = NormalizedOrIdentity(TweenValue<Quaternion>::Unpack(r.to));
        if (r.flags & TweenFlag::Relative) to = NormalizedOrIdentity(from * to);
        TweenValue<Quaternion>::Pack(to, r.to);
    }
    else if ((r.flags & TweenFlag::Relative) && !shaped)
        for (int i = 0; i < 4; ++i)
            r.to[i] += r.from[i];
}

// Plain tweens blend from start to end. Punch and shake read the end lanes as a strength, scale
// them by the shape's factor and add the result to the start.
TweenDetail::PackedValue TweenManager::ValueAtProgress(std::uint32_t aIndex, float aEased)
{
    const Record& r = Hot(aIndex);
    const ShapeData& shape = ColdOf(aIndex).shape;
    if (shape.shape == TweenShape::None) return Interpolate(r, aEased);
    const int lanes = r.kind == TweenValueKind::Float     ? 1
                      : r.kind == TweenValueKind::Vector2 ? 2
                      : r.kind == TweenValueKind::Vector4 ? 4
                                                          : 3;
    float offset[4] = {0, 0, 0, 0};
    if (shape.shape == TweenShape::Punch)
    {
        const float f = TweenShapes::Punch(aEased, shape.vibrato, shape.param);
        for (int i = 0; i < lanes; ++i)
            offset[i] = r.to[i] * f;
    }
    else
    {
        // Shakes per second of the tween, at least a move out and one back.
        const int segments = std::max(
            2, static_cast<int>(std::lround(static_cast<float>(shape.vibrato) * ColdOf(aIndex).duration)));
        float unit[3];
        // A shake fills three lanes at most, so the fourth lane of a Vector4 keeps its start
        // value.
        TweenShapes::Shake(aEased, std::min(lanes, 3), segments, shape.param, shape.fadeOut, shape.seed,
                           unit);
        for (int i = 0; i < std::min(lanes, 3); ++i)
            offset[i] = r.to[i] * unit[i];
    }
    TweenDetail::PackedValue v;
    if (r.kind == TweenValueKind::Rotation)
        TweenValue<Quaternion>::Pack(TweenValue<Quaternion>::Unpack(r.from) *
                                         Math::Euler(Vector3(offset[0], offset[1], offset[2])),
                                     v.lanes);
    else
        for (int i = 0; i < 4; ++i)
            v.lanes[i] = r.from[i] + offset[i];
    return v;
}

// Splits the local time into whole loops and the rest. With a duration of 2 and a local time of 5,
// loop is 2, within is 1 and t is 0.5.
TweenDetail::PackedValue TweenManager::ValueAt(std::uint32_t aIndex, float aLocal, float* aLoop)
{
    const Record& r = Hot(aIndex);
    const Cold& c = ColdOf(aIndex);
    float loop = std::floor(aLocal * r.invDuration);
    float within = aLocal - loop * c.duration;
    if (within < 0.f) // rounding just below a loop boundary
    {
        loop -= 1.f;
        within += c.duration;
    }
    if (aLoop) *aLoop = loop;
    float t = std::clamp(within * r.invDuration, 0.f, 1.f);
    // Odd loops run backwards: in loop 3 at a quarter of the way, t becomes 0.75. The turn comes
    // before the ease, so the way back retraces the same curve.
    if (c.loopType == LoopType::Yoyo && std::fmod(loop, 2.f) == 1.f) t = 1.f - t;
    return ValueAtProgress(aIndex, EvaluateEase(r.ease, t));
}

TweenDetail::PackedValue TweenManager::EndValue(std::uint32_t aIndex)
{
    // The exact end value, not an interpolation that might round next to it.
    const Record& r = Hot(aIndex);
    const Cold& c = ColdOf(aIndex);
    // Two Yoyo loops end at the start value, three at the end value. An endless tween that is
    // completed gets the end value.
    const bool backAtStart = c.loopType == LoopType::Yoyo && c.loops > 0 && c.loops % 2 == 0;
    const float* end = (backAtStart || c.shape.shape != TweenShape::None) ? r.from : r.to;
    TweenDetail::PackedValue v;
    std::copy(end, end + 4, v.lanes);
    return v;
}

void TweenManager::EvaluateValue(std::uint32_t aIndex, float aLocal)
{
    const Cold& c = ColdOf(aIndex);
    // Three loops of 0.5 seconds end at 1.5. A zero duration finishes at once, even with endless
    // loops, which would otherwise have no length to divide by.
    if (c.duration <= 0.f || (c.loops > 0 && aLocal >= c.duration * static_cast<float>(c.loops)))
    {
        Finish(aIndex);
        return;
    }
    float loop = 0.f;
    TweenDetail::PackedValue v = ValueAt(aIndex, aLocal, &loop);
    // Steps are reported before the value is written, and a callback that kills the tween also
    // prevents the write. The cap keeps the float inside the range of the integer.
    if (!ReportSteps(aIndex, static_cast<std::int32_t>(std::min(loop, 1e9f)))) return;
    if (ColdOf(aIndex).loops < 0 && loop >= 2.f)
    {
        // Endless loops: keep the position small so float precision holds; parity stays for Yoyo.
        const float wrapped = loop - std::fmod(loop, 2.f);
        // In loop 5, wrapped is 4: four durations leave the position and stepsDone falls from 5 to
        // 1. Both must shrink together, or steps would be lost or reported twice.
        PositionOf(aIndex) -= wrapped * ColdOf(aIndex).duration;
        ColdOf(aIndex).stepsDone -= static_cast<std::int32_t>(wrapped);
    }
    if (Hot(aIndex).setter.advance)
    {
        Write(aIndex, v);
        if (!IsLive(aIndex)) return;
    }
    Notify(aIndex, &Callbacks::onUpdate);
}

// Catches up on loops passed in one long frame: with 1 step done and 4 reached, the callback runs
// three times. Returns false once the tween has been killed.
bool TweenManager::ReportSteps(std::uint32_t aIndex, std::int32_t aLoops)
{
    while (ColdOf(aIndex).stepsDone < aLoops)
    {
        // Counted before the callback, so a callback that completes the tween does not have the
        // same step reported again.
        ++ColdOf(aIndex).stepsDone;
        Notify(aIndex, &Callbacks::onStepComplete);
        if (!IsLive(aIndex)) return false;
    }
    return true;
}

// Ends a tween in a fixed order: final value, OnUpdate, remaining steps, OnComplete, OnKill. Any
// of the earlier calls may kill it, hence the checks between them.
void TweenManager::Finish(std::uint32_t aIndex)
{
    const bool sequence = Hot(aIndex).flags & TweenFlag::IsSequence;
    if (Hot(aIndex).setter.advance)
    {
        Write(aIndex, EndValue(aIndex));
        if (!IsLive(aIndex)) return; // killed from inside its own setter: no callback
    }
    if (!sequence) Notify(aIndex, &Callbacks::onUpdate);
    // Every loop's end is a step: the last one, or one more for a tween stopped in endless loops.
    const std::int32_t loops = ColdOf(aIndex).loops;
    if (!IsLive(aIndex) || !ReportSteps(aIndex, loops > 0 ? loops : ColdOf(aIndex).stepsDone + 1)) return;
    Record& r = Hot(aIndex);
    if (r.flags & TweenFlag::Nested)
    {
        // Kept for the sequence's next loop; so is the callback, which fires once per loop.
        r.flags |= TweenFlag::Done;
        NotifyComplete(aIndex, false);
        return;
    }
    // Set before the last callbacks, so that a kill from inside them finds the tween ended and
    // OnKill cannot run twice.
    r.flags |= TweenFlag::Finished;
    _dirty = true;
    if (sequence)
        for (auto& e : ColdOf(aIndex).sequence->entries)
            if (const std::uint32_t c = Resolve(e.childSlot, e.childGeneration); c != NoIndex)
                MarkKilled(c, true);
    NotifyComplete(aIndex, true);
    Notify(aIndex, &Callbacks::onKill, true);
}

// Jumps to the end from any state. A tween still in its delay is begun first, because its end may
// depend on the start: an offset of 5 on a current value of 2 must end at 7.
void TweenManager::Complete(std::uint32_t aIndex)
{
    if ((Hot(aIndex).flags & TweenFlag::Watched) && !TargetOf(aIndex).Alive())
    {
        MarkKilled(aIndex, false);
        return;
    }
    if (!(Hot(aIndex).flags & TweenFlag::Started))
    {
        Begin(aIndex);
        if (!IsLive(aIndex)) return;
    }
    if ((Hot(aIndex).flags & TweenFlag::IsSequence) && !CompleteSequence(aIndex)) return;
    Finish(aIndex);
}

// Flags the record as ended and leaves its value alone. A sequence takes its children with it, and
// they are notified before the sequence itself.
void TweenManager::MarkKilled(std::uint32_t aIndex, bool aNotify)
{
    Record& r = Hot(aIndex);
    // The early return makes repeated calls harmless, such as Clear meeting a child that its
    // sequence has already ended.
    if (r.flags & TweenFlag::Finished) return;
    r.flags |= TweenFlag::Finished;
    _dirty = true;
    if (r.flags & TweenFlag::IsSequence)
        for (auto& e : ColdOf(aIndex).sequence->entries)
            if (const std::uint32_t c = Resolve(e.childSlot, e.childGeneration); c != NoIndex)
                MarkKilled(c, aNotify);
    if (aNotify) Notify(aIndex, &Callbacks::onKill, true);
}

void TweenManager::Kill(const Tween& aTween, bool aComplete)
{
    const std::uint32_t index = Resolve(aTween);
    if (index == NoIndex || !IsLive(index)) return;
    BusyScope busy(_busy);
    if (aComplete)
        Complete(index);
    else
        MarkKilled(index, true);
}

void TweenManager::KillAll(bool aComplete)
{
    BusyScope busy(_busy);
    // The count is taken once, so tweens created by the callbacks survive this call. Nested tweens
    // are passed over because their sequence ends them.
    const std::uint32_t count = _count;
    for (std::uint32_t i = 0; i < count; ++i)
    {
        if (!IsLive(i) || (Hot(i).flags & TweenFlag::Nested)) continue;
        if (aComplete)
            Complete(i);
        else
            MarkKilled(i, true);
    }
}

// Matches by address alone. An address can be used again by a new object, so the watch decides
// whether the tween's own target is still there before any value is written.
int TweenManager::KillTweensOf(const Object& aTarget, bool aComplete)
{
    BusyScope busy(_busy);
    int killed = 0;
    const std::uint32_t count = _count;
    for (std::uint32_t i = 0; i < count; ++i)
    {
        if (!IsLive(i) || (Hot(i).flags & TweenFlag::Nested) || ColdOf(i).targetKey != &aTarget) continue;
        ++killed;
        // A tween whose target died under this address stops untouched, as it would by itself.
        if (!TargetOf(i).Alive())
            MarkKilled(i, false);
        else if (aComplete)
            Complete(i);
        else
            MarkKilled(i, true);
    }
    return killed;
}

int TweenManager::CountTweensOf(const Object& aTarget) const
{
    int n = 0;
    // The watch is tested as well as the address, so a tween of a dead target is not counted for a
    // new object in the same place.
    for (std::uint32_t i = 0; i < _count; ++i)
        if (IsLive(i) && _chunks[i >> Chunk::Shift]->cold[i & Chunk::Mask].targetKey == &aTarget &&
            _chunks[i >> Chunk::Shift]->targets[i & Chunk::Mask].Alive())
            ++n;
    return n;
}

TweenManager::Callbacks& TweenManager::CallbacksOf(std::uint32_t aIndex)
{
    auto& callbacks = ColdOf(aIndex).callbacks;
    // Allocated on first use, so tweens without these callbacks carry only an empty pointer.
    if (!callbacks) callbacks = std::make_unique<Callbacks>();
    return *callbacks;
}

void TweenManager::Notify(std::uint32_t aIndex, std::function<void()> Callbacks::*aSlot, bool aOnce)
{
    Callbacks* callbacks = ColdOf(aIndex).callbacks.get();
    if (!callbacks || !(callbacks->*aSlot)) return;
    // The callback is moved out before it runs, so it may replace its own slot without destroying
    // the function being executed. Afterwards it goes back only if the slot is still empty, which
    // lets a replacement win.
    std::function<void()> callback = std::move(callbacks->*aSlot);
    callbacks->*aSlot = nullptr;
    callback();
    // Records never move while user code runs, and their callbacks stay until compaction.
    if (!aOnce && !(callbacks->*aSlot)) callbacks->*aSlot = std::move(callback);
}

void TweenManager::NotifyComplete(std::uint32_t aIndex, bool aOnce)
{
    std::function<void()> callback = std::move(ColdOf(aIndex).onComplete);
    ColdOf(aIndex).onComplete = nullptr;
    if (!callback) return;
    callback();
    if (!aOnce && !ColdOf(aIndex).onComplete) ColdOf(aIndex).onComplete = std::move(callback);
}

// With a current value of 3 and an end of 10, the tween gets start 10 and end 3; in relative mode
// the start is 13. The new start is written at once, without waiting for the first update.
void TweenManager::MakeFrom(std::uint32_t aIndex, bool aRelative)
{
    BusyScope busy(_busy);
    Cold& cold = ColdOf(aIndex);
    float now[4];
    if (cold.getter)
    {
        const TweenDetail::PackedValue v = cold.getter();
        // The getter is user code and may have killed the tween, whose target must then stay
        // untouched.
        if (!IsLive(aIndex)) return;
        std::copy(v.lanes, v.lanes + 4, now);
    }
    else
        std::copy(Hot(aIndex).from, Hot(aIndex).from + 4, now);
    Record& r = Hot(aIndex);
    if (aRelative && r.kind == TweenValueKind::Rotation)
        TweenValue<Quaternion>::Pack(
            NormalizedOrIdentity(TweenValue<Quaternion>::Unpack(now) * TweenValue<Quaternion>::Unpack(r.to)),
            r.from);
    else
        for (int i = 0; i < 4; ++i)
            r.from[i] = aRelative ? now[i] + r.to[i] : r.to[i];
    std::copy(now, now + 4, r.to);
    // Relative is cleared because both ends are now absolute. The getter is dropped below for a
    // like reason: StartValue would read the target again and overwrite the new start.
    r.flags = static_cast<std::uint16_t>((r.flags & ~TweenFlag::Relative) | TweenFlag::Reversed);
    ColdOf(aIndex).getter = TweenDetail::GetterThunk{};
    if (!r.setter.advance) return;
    TweenDetail::PackedValue start;
    std::copy(r.from, r.from + 4, start.lanes);
    Write(aIndex, start);
}

Tween TweenManager::Shaped(Tween aTween, TweenShape aShape, int aVibrato, float aParam, bool aFadeOut)
{
    const std::uint32_t i = Resolve(aTween);
    if (i == NoIndex) return aTween;
    ShapeData& shape = ColdOf(i).shape;
    shape.shape = aShape;
    // At least one vibration, and a finite parameter, whatever the caller passes.
    shape.vibrato = std::max(1, aVibrato);
    shape.param = std::isfinite(aParam) ? aParam : 0.f;
    shape.fadeOut = aFadeOut;
    // Deterministic: the same tweens made in the same order shake the same way.
    shape.seed = ++_shapeSeed * 0x9e3779b9u;
    // Keeps the tween on the path through Evaluate, where ValueAtProgress applies the shape.
    Hot(i).flags |= TweenFlag::Special;
    Hot(i).ease = Ease::Linear;
    return aTween;
}

void TweenManager::Clear()
{
    if (_busy > 0)
    {
        Log::Warning("Tween ► Clear called from inside a tween's getter, setter or callback; use KillAll");
        return;
    }
    // No callbacks run here, and the records go at once instead of at the next Update, so every
    // handle given out so far stops resolving.
    for (std::uint32_t i = 0; i < _count; ++i)
        MarkKilled(i, false);
    Compact();
}

int TweenManager::ActiveCount() const
{
    int n = 0;
    // Children of sequences count as tweens of their own. Ended records that await compaction do
    // not.
    for (std::uint32_t i = 0; i < _count; ++i)
        if (IsLive(i)) ++n;
    return n;
}

// Closes the gaps and keeps the order of the survivors. Given A, an ended B and C, C moves to
// index 1, its slot is pointed there and index 2 is reset. Handles to C stay valid because they
// hold the slot.
void TweenManager::Compact()
{
    std::uint32_t write = 0;
    for (std::uint32_t read = 0; read < _count; ++read)
    {
        Record& r = Hot(read);
        Cold& c = ColdOf(read);
        if (r.flags & TweenFlag::Finished)
        {
            Slot& slot = _slots[c.slot];
            slot.dense = NoIndex;
            // A new generation turns old handles to the slot stale. On overflow 0 is skipped, as
            // Resolve rejects it.
            if (++slot.generation == 0) slot.generation = 1;
            _freeSlots.push_back(c.slot);
            // Destroyed after the walk: a captured object's destructor may call back into the manager.
            _graveSetters.emplace_back(r.setter, c.setterDestroy);
            // Moving a plain function pointer only copies it, so the old place must give it up
            // here and after the move below, or the setter could be destroyed twice.
            c.setterDestroy = nullptr;
            _graveCold.push_back(std::move(c));
            continue;
        }
        if (write != read)
        {
            Hot(write) = r;
            ColdOf(write) = std::move(c);
            PositionOf(write) = PositionOf(read);
            TargetOf(write) = std::move(TargetOf(read));
            c.setterDestroy = nullptr;
        }
        _slots[ColdOf(write).slot].dense = write;
        ++write;
    }
    // The tail still holds copied or moved-from data; resetting it leaves no second claim on a
    // setter.
    for (std::uint32_t i = write; i < _count; ++i)
    {
        Hot(i) = Record{};
        ColdOf(i) = Cold{};
        PositionOf(i) = 0.f;
        TargetOf(i) = LifeWatch{};
    }
    // Count and flag are settled before any captured object is destroyed, so a destructor that
    // calls in finds consistent arrays.
    _count = write;
    _dirty = false;
    for (auto& [setter, destroy] : _graveSetters)
        if (destroy) destroy(setter.storage);
    _graveSetters.clear();
    _graveCold.clear();
}
} // namespace Anvil
