/*
 * Implements the configuration and query calls of the Tween handle. Each call first turns the
 * handle's slot and generation into an index in the manager, then reads or changes that record
 * directly. Flags, ease and delay sit in the hot record, while loops, duration, target key and
 * callbacks sit in the cold one. Setters stop quietly on a dead handle, and those that would upset
 * a running timeline log a warning and change nothing. Kill and From pass on to TweenManager,
 * since they may run user code.
 */
#include "platform/tween/Tween.h"

#include "platform/base/Log.h"
#include "platform/scene/Object.h"
#include "platform/tween/TweenStorage.h"

#include <algorithm>
#include <string>

namespace Anvil
{
bool Tween::IsActive() const
{
    TweenManager* m;
    return LiveIndex(m) != NoIndex;
}

bool Tween::IsPlaying() const
{
    TweenManager* m;
    const std::uint32_t i = LiveIndex(m);
    if (i == NoIndex) return false;
    // The position counts from creation and includes the delay, so with a delay of 0.5 a position
    // of 0.3 is still waiting.
    const auto& r = m->Hot(i);
    return !(r.flags & TweenFlag::Paused) && m->PositionOf(i) >= r.delay;
}

void Tween::Kill(bool aComplete)
{
    if (TweenManager* m = Manager()) m->Kill(*this, aComplete);
}

// Sets aManager on each path, to null when the manager is gone, so callers may leave their pointer
// uninitialised but must test the index before using it. A finished record still resolves until
// compaction, hence the extra IsLive test.
std::uint32_t Tween::LiveIndex(TweenManager*& aManager) const
{
    aManager = Manager();
    if (!aManager) return NoIndex;
    const std::uint32_t i = aManager->Resolve(*this);
    return i != NoIndex && aManager->IsLive(i) ? i : NoIndex;
}

Tween& Tween::OnComplete(std::function<void()> aCallback)
{
    TweenManager* m;
    const std::uint32_t i = LiveIndex(m);
    if (i == NoIndex) return *this;
    // This callback lives in the cold record itself, so setting it does not allocate the Callbacks
    // block that the other four share.
    m->ColdOf(i).onComplete = std::move(aCallback);
    return *this;
}

Tween& Tween::OnStart(std::function<void()> aCallback)
{
    return SetCallback(CallbackKind::Start, std::move(aCallback));
}
Tween& Tween::OnUpdate(std::function<void()> aCallback)
{
    return SetCallback(CallbackKind::Update, std::move(aCallback));
}
Tween& Tween::OnStepComplete(std::function<void()> aCallback)
{
    return SetCallback(CallbackKind::StepComplete, std::move(aCallback));
}
Tween& Tween::OnKill(std::function<void()> aCallback)
{
    return SetCallback(CallbackKind::Kill, std::move(aCallback));
}

Tween& Tween::SetCallback(CallbackKind aKind, std::function<void()> aCallback)
{
    TweenManager* m;
    const std::uint32_t i = LiveIndex(m);
    if (i == NoIndex) return *this;
    TweenManager::Callbacks& c = m->CallbacksOf(i);
    switch (aKind)
    {
    case CallbackKind::Start:
        c.onStart = std::move(aCallback);
        break;
    case CallbackKind::Update:
        c.onUpdate = std::move(aCallback);
        // The fast path writes values without looking for callbacks.
        if (c.onUpdate) m->Hot(i).flags |= TweenFlag::Special;
        break;
    case CallbackKind::StepComplete:
        c.onStepComplete = std::move(aCallback);
        break;
    case CallbackKind::Kill:
        c.onKill = std::move(aCallback);
        break;
    }
    return *this;
}

Tween& Tween::From(bool aRelative)
{
    TweenManager* m;
    const std::uint32_t i = LiveIndex(m);
    if (i == NoIndex) return *this;
    const auto& r = m->Hot(i);
    // The first matching reason wins, and the order matters: a sequence also has the kind None, so
    // its test must come before the timer's to give the right message.
    const char* refusal = nullptr;
    if (r.flags & TweenFlag::Started)
        refusal = "it has already started";
    else if (r.flags & TweenFlag::IsSequence)
        refusal = "a sequence has no value of its own";
    else if (r.kind == TweenValueKind::None)
        refusal = "a timer has no value";
    else if (m->ColdOf(i).shape.shape != TweenShape::None)
        refusal = "a punch or shake ends where it starts";
    else if (r.flags & TweenFlag::Reversed)
        refusal = "it already plays from its end";
    if (refusal)
    {
        Log::Warning(std::string("Tween ► From ignored: ") + refusal);
        return *this;
    }
    m->MakeFrom(i, aRelative);
    return *this;
}

Tween& Tween::SetTarget(const Object& aTarget)
{
    BindTo(aTarget.Watch());
    TweenManager* m;
    const std::uint32_t i = LiveIndex(m);
    // The address is only a key that KillTweensOf and CountTweensOf compare. Whether the target
    // still lives is asked of the watch that BindTo stored.
    if (i != NoIndex) m->ColdOf(i).targetKey = &aTarget;
    return *this;
}

Tween& Tween::SetDelay(float aSeconds)
{
    TweenManager* m;
    const std::uint32_t i = LiveIndex(m);
    if (i == NoIndex) return *this;
    auto& r = m->Hot(i);
    // Evaluate subtracts the delay from the position on each update. At position 1.5, raising the
    // delay from 0.5 to 1 would throw the local time back from 1 to 0.5.
    if (r.flags & TweenFlag::Started)
    {
        Log::Warning("Tween ► SetDelay on a tween that has already started; ignored");
        return *this;
    }
    if (r.flags & TweenFlag::Nested)
    {
        // The sequence placed its children when it started; a later change would break that timeline.
        const std::uint32_t parentSlot = m->ColdOf(i).parentSlot;
        // Compaction moves records, so the parent is known by its slot and looked up afresh. An
        // out-of-range or freed slot gives NoIndex, and the delay is then accepted.
        const std::uint32_t parent = parentSlot < m->_slots.size() ? m->_slots[parentSlot].dense : NoIndex;
        if (parent != NoIndex && (m->Hot(parent).flags & TweenFlag::Started))
        {
            Log::Warning("Tween ► SetDelay on a tween whose sequence has already started; ignored");
            return *this;
        }
    }
    r.delay = TweenManager::ValidSeconds(aSeconds, "delay");
    return *this;
}

Tween& Tween::SetEase(Ease aEase)
{
    TweenManager* m;
    const std::uint32_t i = LiveIndex(m);
    if (i == NoIndex) return *this;
    auto& r = m->Hot(i);
    // An integer cast to Ease can lie outside the enum, so the range is checked before it is
    // stored.
    if (static_cast<std::size_t>(aEase) >= static_cast<std::size_t>(Ease::Count))
    {
        Log::Warning("Tween ► unknown ease " + std::to_string(static_cast<int>(aEase)) + "; keeping " +
                     EaseName(r.ease));
        return *this;
    }
    r.ease = aEase;
    return *this;
}

Tween& Tween::SetLoops(int aLoops, LoopType aType)
{
    TweenManager* m;
    const std::uint32_t i = LiveIndex(m);
    if (i == NoIndex) return *this;
    auto& r = m->Hot(i);
    if ((r.flags & TweenFlag::Nested) && aLoops < 0)
    {
        Log::Warning("Tween ► endless loops inside a sequence play once");
        aLoops = 1;
    }
    auto& c = m->ColdOf(i);
    // Every negative count becomes -1 and 0 becomes 1: -5 gives -1, 3 stays 3.
    c.loops = aLoops < 0 ? -1 : std::max(aLoops, 1);
    c.loopType = aType;
    if (c.loops != 1)
        r.flags |= TweenFlag::Looping;
    else
        r.flags &= ~TweenFlag::Looping;
    return *this;
}

Tween& Tween::SetUpdate(bool aUnscaledTime)
{
    TweenManager* m;
    const std::uint32_t i = LiveIndex(m);
    if (i == NoIndex) return *this;
    // Update picks the delta by this flag each frame, so the clock may be changed in mid-run: the
    // position stays and only later steps differ.
    auto& r = m->Hot(i);
    if (aUnscaledTime)
        r.flags |= TweenFlag::Unscaled;
    else
        r.flags &= ~TweenFlag::Unscaled;
    return *this;
}

Tween& Tween::SetRelative(bool aRelative)
{
    TweenManager* m;
    const std::uint32_t i = LiveIndex(m);
    if (i == NoIndex) return *this;
    auto& r = m->Hot(i);
    // StartValue adds the start to the end value just once, at the start, so the flag would come
    // too late.
    if (r.flags & TweenFlag::Started)
    {
        Log::Warning("Tween ► SetRelative on a tween that has already started; ignored");
        return *this;
    }
    // MakeFrom has already stored both ends as absolute values. With a start of 10 and an end of
    // 3, the flag would make StartValue move the end to 13.
    if (r.flags & TweenFlag::Reversed)
    {
        Log::Warning("Tween ► SetRelative after From; ignored (From takes its own relative flag)");
        return *this;
    }
    if (aRelative)
        r.flags |= TweenFlag::Relative;
    else
        r.flags &= ~TweenFlag::Relative;
    return *this;
}

Tween& Tween::BindTo(const LifeWatch& aTarget)
{
    TweenManager* m;
    const std::uint32_t i = LiveIndex(m);
    if (i == NoIndex) return *this;
    auto& r = m->Hot(i);
    // Evaluate asks the watch only when this flag is set, so a tween that was never bound does not
    // stop for want of a target.
    r.flags |= TweenFlag::Watched;
    m->TargetOf(i) = aTarget;
    return *this;
}

Tween& Tween::Pause()
{
    TweenManager* m;
    const std::uint32_t i = LiveIndex(m);
    if (i == NoIndex) return *this;
    auto& r = m->Hot(i);
    // Update passes over paused records without adding time, so Play goes on from the same
    // position. Kill with completion still works on a paused tween.
    r.flags |= TweenFlag::Paused;
    return *this;
}

Tween& Tween::Play()
{
    TweenManager* m;
    const std::uint32_t i = LiveIndex(m);
    if (i == NoIndex) return *this;
    auto& r = m->Hot(i);
    r.flags &= ~TweenFlag::Paused;
    return *this;
}

float Tween::Duration() const
{
    TweenManager* m = Manager();
    if (!m) return 0.f;
    // Resolve is used without the IsLive test, here and in the two queries below, so a callback
    // run at the tween's end can still read its times until the record is compacted.
    const std::uint32_t i = m->Resolve(*this);
    if (i == NoIndex) return 0.f;
    const auto& r = m->Hot(i);
    // CreateSequence gives its record a duration of 0, so before the start the length has to come
    // from LayoutSequence.
    if ((r.flags & TweenFlag::IsSequence) && !(r.flags & TweenFlag::Started))
        return m->LayoutSequence(i, false);
    return m->ColdOf(i).duration;
}

float Tween::Delay() const
{
    TweenManager* m = Manager();
    if (!m) return 0.f;
    const std::uint32_t i = m->Resolve(*this);
    return i == NoIndex ? 0.f : m->Hot(i).delay;
}

float Tween::Elapsed() const
{
    TweenManager* m = Manager();
    if (!m) return 0.f;
    const std::uint32_t i = m->Resolve(*this);
    return i == NoIndex ? 0.f : m->PositionOf(i);
}
} // namespace Anvil
