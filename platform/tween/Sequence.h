#pragma once
// Sequence: a tween that plays other tweens (and callbacks) on a timeline.
//
// Build it in the frame it is created: Append places a tween after everything
// so far, Join at the start of the item added last, Insert at a given time.
// The timeline is laid out when the sequence starts, from the children's
// delays and durations at that moment; it is locked from then on. A child is
// driven by the sequence only (it no longer runs by itself, and its own pause
// and real-time settings do not apply) and reads its start value when the
// timeline reaches it. Only tweens that have not run yet can be added.
// A sequence runs on linear time (its ease setting is not used). Restart
// loops rewind the children to their first start values; Yoyo loops play
// every second loop backwards, setting each child back to its start as the
// timeline passes it. Children's callbacks fire once per forward loop; the
// sequence's own callbacks (AppendCallback, InsertCallback) fire once per loop
// in either direction, as the timeline passes them (the one at a turning point
// once).
#include "platform/tween/Tween.h"

namespace Anvil
{
class Sequence : public Tween
{
  public:
    Sequence() = default;

    Sequence& Append(const Tween& aTween);
    Sequence& Join(const Tween& aTween);
    Sequence& Insert(float aAtTime, const Tween& aTween);
    Sequence& AppendInterval(float aSeconds);
    Sequence& AppendCallback(std::function<void()> aCallback);
    Sequence& InsertCallback(float aAtTime, std::function<void()> aCallback);

    // The same settings as Tween, returning the sequence so the chain goes on.
    Sequence& OnComplete(std::function<void()> aCallback)
    {
        Tween::OnComplete(std::move(aCallback));
        return *this;
    }
    Sequence& OnStart(std::function<void()> aCallback)
    {
        Tween::OnStart(std::move(aCallback));
        return *this;
    }
    Sequence& OnUpdate(std::function<void()> aCallback)
    {
        Tween::OnUpdate(std::move(aCallback));
        return *this;
    }
    Sequence& OnStepComplete(std::function<void()> aCallback)
    {
        Tween::OnStepComplete(std::move(aCallback));
        return *this;
    }
    Sequence& OnKill(std::function<void()> aCallback)
    {
        Tween::OnKill(std::move(aCallback));
        return *this;
    }
    Sequence& SetDelay(float aSeconds)
    {
        Tween::SetDelay(aSeconds);
        return *this;
    }
    Sequence& SetLoops(int aLoops, LoopType aType = LoopType::Restart)
    {
        Tween::SetLoops(aLoops, aType);
        return *this;
    }
    Sequence& SetUpdate(bool aUnscaledTime)
    {
        Tween::SetUpdate(aUnscaledTime);
        return *this;
    }
    Sequence& BindTo(const LifeWatch& aTarget)
    {
        Tween::BindTo(aTarget);
        return *this;
    }
    Sequence& SetTarget(const Object& aTarget)
    {
        Tween::SetTarget(aTarget);
        return *this;
    }

  private:
    friend class TweenManager;
    Sequence(TweenManager* aManager, LifeWatch aManagerLife, std::uint32_t aSlot, std::uint32_t aGeneration)
        : Tween(aManager, std::move(aManagerLife), aSlot, aGeneration)
    {
    }
};
} // namespace Anvil
