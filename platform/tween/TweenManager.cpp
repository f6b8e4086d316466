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
    explicit BusyScope(int& aCounter) : _counter(aCounter) { ++_counter; }
    ~BusyScope() { --_counter; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

  private:
    int& _counter;
};

bool IsValidDelta(float aDelta)
{
    return aDelta >= 0.f && std::isfinite(aDelta);
}

// Writes the value at eased progress aEased (unclamped: Back and Elastic overshoot on purpose).
// Kept out of line so the update's fast path for floats stays small.
template <typename R> inline void Apply(R& aRecord, float aEased)
{
    TweenDetail::PackedValue packed;
    float* v = packed.lanes;
    const float* a = aRecord.from;
    const float* b = aRecord.to;
    // Only the lanes the kind uses: most tweens are single floats.
    switch (aRecord.kind)
    {
    case TweenValueKind::None:
        return;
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
    case TweenValueKind::Rotation:
        TweenValue<Quaternion>::Pack(
            glm::slerp(TweenValue<Quaternion>::Unpack(a), TweenValue<Quaternion>::Unpack(b), aEased), v);
        break;
    }
    aRecord.setter(packed);
}

Quaternion NormalizedOrIdentity(const Quaternion& aQ)
{
    const float len = glm::length(aQ);
    return len > Math::Epsilon && std::isfinite(len) ? aQ / len : Math::Identity();
}
} // namespace

float TweenManager::ValidSeconds(float aSeconds, const char* aWhat)
{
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
    for (std::uint32_t i = 0; i < _count; ++i)
        if (ColdOf(i).setterDestroy) ColdOf(i).setterDestroy(Hot(i).setter.storage);
}

TweenManager& TweenManager::Main()
{
    return Context::Current().Get<TweenManager>();
}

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
    if ((index >> Chunk::Shift) >= _chunks.size()) _chunks.push_back(std::make_unique<Chunk>());
    ++_count;

    Record& r = Hot(index);
    r = Record{};
    r.kind = aKind;
    Cold& cold = ColdOf(index);
    cold = Cold{};
    cold.slot = slot;
    cold.duration = ValidSeconds(aDuration, "duration");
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
    std::copy(aFrom, aFrom + 4, r.from);
    std::copy(aTo, aTo + 4, r.to);
    r.setter = aSetter.Release(ColdOf(index).setterDestroy);
    ColdOf(index).getter = std::move(aGetter);
    return handle;
}

Tween TweenManager::Wait(float aSeconds)
{
    Tween handle;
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
    return Sequence(this, handle._managerLife, handle._slot, handle._generation);
}

std::uint32_t TweenManager::Resolve(std::uint32_t aSlot, std::uint32_t aGeneration) const
{
    if (aGeneration == 0 || aSlot >= _slots.size() || _slots[aSlot].generation != aGeneration) return NoIndex;
    return _slots[aSlot].dense;
}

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
            Record* const last = first + std::min(Chunk::Size, count - base);
            for (Record* r = first; r != last; ++r)
            {
                const std::uint16_t flags = r->flags;
                const float position = r->position + ((flags & TweenFlag::Unscaled) ? unscaled : scaled);
                // The common case, tested at once: a started single-loop value tween in mid-flight.
                constexpr std::uint16_t fastMask = TweenFlag::Started | TweenFlag::IsSequence |
                                                   TweenFlag::Looping | TweenFlag::Finished |
                                                   TweenFlag::Nested | TweenFlag::Paused;
                if ((flags & fastMask) == TweenFlag::Started) [[likely]]
                {
                    const float t = (position - r->delay) * r->invDuration;
                    if (t < 1.f && ((flags & TweenFlag::Watched) == 0 ||
                                    chunk.cold[r - first].target.Alive())) [[likely]]
                    {
                        r->position = position;
                        const float eased = EvaluateEase(r->ease, t);
                        if (r->kind == TweenValueKind::Float) [[likely]]
                        {
                            TweenDetail::PackedValue v;
                            v.lanes[0] = r->from[0] + (r->to[0] - r->from[0]) * eased;
                            r->setter(v);
                        }
                        else
                            Apply(*r, eased);
                        continue;
                    }
                }
                else if (flags & (TweenFlag::Finished | TweenFlag::Nested | TweenFlag::Paused))
                    continue;
                Evaluate(base + static_cast<std::uint32_t>(r - first), position);
            }
        }
    }
    if (_dirty) Compact();
}

void TweenManager::Evaluate(std::uint32_t aIndex, float aPosition)
{
    Record& r = Hot(aIndex);
    r.position = aPosition;
    if ((r.flags & TweenFlag::Watched) && !ColdOf(aIndex).target.Alive())
    {
        MarkKilled(aIndex);
        return;
    }
    if (aPosition < r.delay) return;
    if (!(r.flags & TweenFlag::Started))
    {
        if (r.flags & TweenFlag::IsSequence)
            LayoutSequence(aIndex, true);
        else
            StartValue(aIndex);
        if (!IsLive(aIndex)) return; // the getter killed it
    }
    const Record& now = Hot(aIndex);
    const float local = now.position - now.delay;
    if (now.flags & TweenFlag::IsSequence)
        EvaluateSequence(aIndex, local);
    else
        EvaluateValue(aIndex, local);
}

void TweenManager::StartValue(std::uint32_t aIndex)
{
    Hot(aIndex).flags |= TweenFlag::Started;
    Cold& cold = ColdOf(aIndex);
    if (cold.getter)
    {
        const TweenDetail::PackedValue v = cold.getter();
        if (!IsLive(aIndex)) return;
        std::copy(v.lanes, v.lanes + 4, Hot(aIndex).from);
    }
    Record& r = Hot(aIndex);
    if (r.kind == TweenValueKind::Rotation)
    {
        Quaternion from = NormalizedOrIdentity(TweenValue<Quaternion>::Unpack(r.from));
        Quaternion to = NormalizedOrIdentity(TweenValue<Quaternion>::Unpack(r.to));
        if (r.flags & TweenFlag::Relative) to = NormalizedOrIdentity(from * to);
        TweenValue<Quaternion>::Pack(from, r.from);
        TweenValue<Quaternion>::Pack(to, r.to);
    }
    else if (r.flags & TweenFlag::Relative)
        for (int i = 0; i < 4; ++i)
            r.to[i] += r.from[i];
}

void TweenManager::EvaluateValue(std::uint32_t aIndex, float aLocal)
{
    Record& r = Hot(aIndex);
    const Cold& c = ColdOf(aIndex);
    if (c.duration <= 0.f || (c.loops > 0 && aLocal >= c.duration * static_cast<float>(c.loops)))
    {
        Finish(aIndex);
        return;
    }
    float loop = std::floor(aLocal * r.invDuration);
    float within = aLocal - loop * c.duration;
    if (within < 0.f) // rounding just below a loop boundary
    {
        loop -= 1.f;
        within += c.duration;
    }
    if (c.loops < 0 && loop >= 2.f)
    {
        // Endless loops: keep the position small so float precision holds; parity stays for Yoyo.
        const float wrapped = loop - std::fmod(loop, 2.f);
        r.position -= wrapped * c.duration;
        loop -= wrapped;
    }
    float t = std::min(within * r.invDuration, 1.f);
    if (c.loopType == LoopType::Yoyo && std::fmod(loop, 2.f) == 1.f) t = 1.f - t;
    Apply(r, EvaluateEase(r.ease, t));
}

void TweenManager::Finish(std::uint32_t aIndex)
{
    {
        Record& r = Hot(aIndex);
        if (r.setter)
        {
            // The exact end value, not an interpolation that might round next to it.
            const Cold& c = ColdOf(aIndex);
            const bool backAtStart = c.loopType == LoopType::Yoyo && c.loops > 0 && c.loops % 2 == 0;
            const float* end = backAtStart ? r.from : r.to;
            TweenDetail::PackedValue v;
            std::copy(end, end + 4, v.lanes);
            r.setter(v);
            if (!IsLive(aIndex)) return; // killed from inside its own setter: no callback
        }
    }
    Record& r = Hot(aIndex);
    Cold& cold = ColdOf(aIndex);
    if (r.flags & TweenFlag::Nested)
    {
        // Kept for the sequence's next loop; so is the callback, which fires once per loop.
        r.flags |= TweenFlag::Done;
        if (cold.onComplete) cold.onComplete();
        return;
    }
    r.flags |= TweenFlag::Finished;
    _dirty = true;
    if (r.flags & TweenFlag::IsSequence)
        for (auto& e : cold.sequence->entries)
            if (const std::uint32_t c = Resolve(e.childSlot, e.childGeneration); c != NoIndex) MarkKilled(c);
    // One-shot: taken out first, so the callback may set a new one or create tweens freely.
    std::function<void()> callback = std::move(cold.onComplete);
    cold.onComplete = nullptr;
    if (callback) callback();
}

void TweenManager::Complete(std::uint32_t aIndex)
{
    if ((Hot(aIndex).flags & TweenFlag::Watched) && !ColdOf(aIndex).target.Alive())
    {
        MarkKilled(aIndex);
        return;
    }
    if (!(Hot(aIndex).flags & TweenFlag::Started))
    {
        if (Hot(aIndex).flags & TweenFlag::IsSequence)
            LayoutSequence(aIndex, true);
        else
            StartValue(aIndex);
        if (!IsLive(aIndex)) return;
    }
    if ((Hot(aIndex).flags & TweenFlag::IsSequence) && !RunSequenceTo(aIndex, ColdOf(aIndex).duration))
        return;
    Finish(aIndex);
}

void TweenManager::MarkKilled(std::uint32_t aIndex)
{
    Record& r = Hot(aIndex);
    if (r.flags & TweenFlag::Finished) return;
    r.flags |= TweenFlag::Finished;
    _dirty = true;
    if (r.flags & TweenFlag::IsSequence)
        for (auto& e : ColdOf(aIndex).sequence->entries)
            if (const std::uint32_t c = Resolve(e.childSlot, e.childGeneration); c != NoIndex) MarkKilled(c);
}

void TweenManager::Kill(const Tween& aTween, bool aComplete)
{
    const std::uint32_t index = Resolve(aTween);
    if (index == NoIndex || !IsLive(index)) return;
    if (!aComplete)
    {
        MarkKilled(index);
        return;
    }
    BusyScope busy(_busy);
    Complete(index);
}

void TweenManager::KillAll(bool aComplete)
{
    BusyScope busy(_busy);
    const std::uint32_t count = _count;
    for (std::uint32_t i = 0; i < count; ++i)
    {
        if (!IsLive(i) || (Hot(i).flags & TweenFlag::Nested)) continue;
        if (aComplete)
            Complete(i);
        else
            MarkKilled(i);
    }
}

void TweenManager::Clear()
{
    if (_busy > 0)
    {
        Log::Warning("Tween ► Clear called from inside a tween's getter, setter or callback; use KillAll");
        return;
    }
    for (std::uint32_t i = 0; i < _count; ++i)
        MarkKilled(i);
    Compact();
}

int TweenManager::ActiveCount() const
{
    int n = 0;
    for (std::uint32_t i = 0; i < _count; ++i)
        if (IsLive(i)) ++n;
    return n;
}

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
            if (++slot.generation == 0) slot.generation = 1;
            _freeSlots.push_back(c.slot);
            // Destroyed after the walk: a captured object's destructor may call back into the manager.
            _graveSetters.emplace_back(r.setter, c.setterDestroy);
            c.setterDestroy = nullptr;
            _graveCold.push_back(std::move(c));
            continue;
        }
        if (write != read)
        {
            Hot(write) = r;
            ColdOf(write) = std::move(c);
            c.setterDestroy = nullptr;
        }
        _slots[ColdOf(write).slot].dense = write;
        ++write;
    }
    for (std::uint32_t i = write; i < _count; ++i)
    {
        Hot(i) = Record{};
        ColdOf(i) = Cold{};
    }
    _count = write;
    _dirty = false;
    for (auto& [setter, destroy] : _graveSetters)
        if (destroy) destroy(setter.storage);
    _graveSetters.clear();
    _graveCold.clear();
}
} // namespace Anvil
