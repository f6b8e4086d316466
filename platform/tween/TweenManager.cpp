#include "platform/tween/TweenManager.h"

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

bool IsValidDelta(float aDelta) { return aDelta >= 0.f && std::isfinite(aDelta); }

// Writes the value at eased progress aEased (unclamped: Back and Elastic overshoot on purpose).
template <typename R>
inline void Apply(R& aRecord, float aEased)
{
    float v[4];
    if (aRecord.kind == TweenValueKind::Rotation)
    {
        const Quaternion q = glm::slerp(TweenValue<Quaternion>::Unpack(aRecord.from),
                                        TweenValue<Quaternion>::Unpack(aRecord.to), aEased);
        TweenValue<Quaternion>::Pack(q, v);
    }
    else
        for (int i = 0; i < 4; ++i) v[i] = aRecord.from[i] + (aRecord.to[i] - aRecord.from[i]) * aEased;
    if (aRecord.setter) aRecord.setter(v);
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
    Log::Warning(std::string("Tween ► ") + aWhat + " " + std::to_string(aSeconds) + " is not a valid time; using 0");
    return 0.f;
}

TweenManager::TweenManager() = default;

TweenManager::~TweenManager()
{
    // Handles (and callables that hold handles) read the manager as gone from here on.
    _life.End();
}

TweenManager& TweenManager::Main()
{
    static TweenManager manager;
    return manager;
}

std::uint32_t TweenManager::NewRecord(TweenValueKind aKind, float aDuration, Tween& aOut)
{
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
    r.slot = slot;
    r.duration = ValidSeconds(aDuration, "duration");
    // Infinity keeps a zero-length tween off the fast path of the update.
    r.invDuration = r.duration > 0.f ? 1.f / r.duration : Infinity;
    ColdOf(index) = Cold{};
    _slots[slot].dense = index;
    aOut = Tween(this, _life.Watch(), slot, _slots[slot].generation);
    return index;
}

Tween TweenManager::Create(TweenValueKind aKind, const float* aFrom, const float* aTo, TweenDetail::Thunk aGetter,
                           TweenDetail::Thunk aSetter, float aDuration)
{
    Tween handle;
    const std::uint32_t index = NewRecord(aKind, aDuration, handle);
    Record& r = Hot(index);
    std::copy(aFrom, aFrom + 4, r.from);
    std::copy(aTo, aTo + 4, r.to);
    r.setter = std::move(aSetter);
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
            const std::uint32_t end = std::min(Chunk::Size, count - base);
            for (std::uint32_t k = 0; k < end; ++k)
            {
                Record& r = chunk.hot[k];
                if (r.flags & (TweenFlag::Finished | TweenFlag::Nested | TweenFlag::Paused)) continue;
                const float position = r.position + ((r.flags & TweenFlag::Unscaled) ? unscaled : scaled);
                // The common case: a started single-loop value tween in mid-flight.
                constexpr std::uint16_t slow = TweenFlag::Started | TweenFlag::IsSequence | TweenFlag::Looping;
                if ((r.flags & slow) == TweenFlag::Started)
                {
                    const float t = (position - r.delay) * r.invDuration;
                    if (t < 1.f && ((r.flags & TweenFlag::Watched) == 0 || chunk.cold[k].target.Alive()))
                    {
                        r.position = position;
                        Apply(r, EvaluateEase(r.ease, t));
                        continue;
                    }
                }
                Evaluate(base + k, position);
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
        float v[4] = {0, 0, 0, 0};
        cold.getter(v);
        if (!IsLive(aIndex)) return;
        std::copy(v, v + 4, Hot(aIndex).from);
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
        for (int i = 0; i < 4; ++i) r.to[i] += r.from[i];
}

void TweenManager::EvaluateValue(std::uint32_t aIndex, float aLocal)
{
    Record& r = Hot(aIndex);
    if (r.duration <= 0.f || (r.loops > 0 && aLocal >= r.duration * static_cast<float>(r.loops)))
    {
        Finish(aIndex);
        return;
    }
    float loop = std::floor(aLocal * r.invDuration);
    float within = aLocal - loop * r.duration;
    if (within < 0.f) // rounding just below a loop boundary
    {
        loop -= 1.f;
        within += r.duration;
    }
    if (r.loops < 0 && loop >= 2.f)
    {
        // Endless loops: keep the position small so float precision holds; parity stays for Yoyo.
        const float wrapped = loop - std::fmod(loop, 2.f);
        r.position -= wrapped * r.duration;
        loop -= wrapped;
    }
    float t = std::min(within * r.invDuration, 1.f);
    if (r.loopType == LoopType::Yoyo && std::fmod(loop, 2.f) == 1.f) t = 1.f - t;
    Apply(r, EvaluateEase(r.ease, t));
}

void TweenManager::Finish(std::uint32_t aIndex)
{
    {
        Record& r = Hot(aIndex);
        if (r.setter)
        {
            // The exact end value, not an interpolation that might round next to it.
            const bool backAtStart = r.loopType == LoopType::Yoyo && r.loops > 0 && r.loops % 2 == 0;
            float v[4];
            std::copy(backAtStart ? r.from : r.to, (backAtStart ? r.from : r.to) + 4, v);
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
    if ((Hot(aIndex).flags & TweenFlag::IsSequence) && !RunSequenceTo(aIndex, Hot(aIndex).duration)) return;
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
        if (r.flags & TweenFlag::Finished)
        {
            Slot& slot = _slots[r.slot];
            slot.dense = NoIndex;
            if (++slot.generation == 0) slot.generation = 1;
            _freeSlots.push_back(r.slot);
            // Destroyed after the walk: a captured object's destructor may call back into the manager.
            _graveSetters.push_back(std::move(r.setter));
            _graveCold.push_back(std::move(ColdOf(read)));
            continue;
        }
        if (write != read)
        {
            Hot(write) = std::move(r);
            ColdOf(write) = std::move(ColdOf(read));
        }
        _slots[Hot(write).slot].dense = write;
        ++write;
    }
    for (std::uint32_t i = write; i < _count; ++i)
    {
        Hot(i) = Record{};
        ColdOf(i) = Cold{};
    }
    _count = write;
    _dirty = false;
    _graveSetters.clear();
    _graveCold.clear();
}
} // namespace Anvil
