#pragma once
// Tween: a checked handle to one tween of a TweenManager.
//
// A handle stays safe to use after its tween has finished, been killed or
// after the manager itself is gone: queries then read "not active" and the
// configuration calls do nothing. Configuration calls return the handle so
// that they chain: manager.To(...).SetEase(Ease::OutBack).SetDelay(0.5f).
// Delay, ease, loops and relative mode are read when the tween starts, so set
// them in the frame the tween is created.
#include "platform/base/Lifetime.h"
#include "platform/tween/Ease.h"

#include <cstdint>
#include <functional>

namespace Anvil
{
class Object;
class TweenManager;

enum class LoopType : std::uint8_t
{
    Restart, // each loop starts again from the start value
    Yoyo,    // every second loop plays backwards
};

class Tween
{
  public:
    Tween() = default;

    // True from creation until the tween completes or is killed.
    [[nodiscard]] bool IsActive() const;
    // Active, not paused and past its delay.
    [[nodiscard]] bool IsPlaying() const;
    // Stops the tween. With aComplete the end value is set first and the
    // completion callback runs; without it the callback never runs.
    void Kill(bool aComplete = false);

    // Each callback has one slot: a later call replaces the earlier callback. A callback may
    // create and kill tweens, this one included. At the end they run in the order OnUpdate,
    // OnStepComplete, OnComplete, OnKill.
    // After the final value has been set (each loop's end, for a tween in a looping sequence).
    Tween& OnComplete(std::function<void()> aCallback);
    // Once, when the tween starts: after its delay, once it has read its start value (a
    // sequence: once its timeline is laid out).
    Tween& OnStart(std::function<void()> aCallback);
    // After every update that moved the tween, the last one included.
    Tween& OnUpdate(std::function<void()> aCallback);
    // At the end of every loop, the last one included.
    Tween& OnStepComplete(std::function<void()> aCallback);
    // Once, when the tween stops: completed or killed. Not when its bound target died (that
    // stops it untouched) nor on TweenManager::Clear.
    Tween& OnKill(std::function<void()> aCallback);

    // Turns the tween round: the target is set at once to the end value given (or, aRelative,
    // to its current value plus that end) and the tween plays back to the value it has now. A
    // tween made with a fixed start plays from its end to its start. Only before it starts.
    Tween& From(bool aRelative = false);
    Tween& SetDelay(float aSeconds);
    Tween& SetEase(Ease aEase);
    // aLoops < 0 loops forever; 0 is taken as 1.
    Tween& SetLoops(int aLoops, LoopType aType = LoopType::Restart);
    // true: real (unscaled) time, so the tween runs on while the game is slowed or paused.
    Tween& SetUpdate(bool aUnscaledTime);
    // The end value becomes an offset added to the start value read at the start.
    Tween& SetRelative(bool aRelative = true);
    // The tween stops, without touching its target or calling back, once aTarget reads dead.
    Tween& BindTo(const LifeWatch& aTarget);
    // Binds the tween to aTarget's lifetime and files it under aTarget for
    // TweenManager::KillTweensOf.
    Tween& SetTarget(const Object& aTarget);
    Tween& Pause();
    Tween& Play();

    // Length of one loop in seconds, without the delay (a sequence's length once it has started).
    [[nodiscard]] float Duration() const;
    [[nodiscard]] float Delay() const;
    // Seconds played, delay included.
    [[nodiscard]] float Elapsed() const;

    friend bool operator==(const Tween& aA, const Tween& aB)
    {
        return aA._manager == aB._manager && aA._slot == aB._slot && aA._generation == aB._generation;
    }

  protected:
    friend class TweenManager;
    Tween(TweenManager* aManager, LifeWatch aManagerLife, std::uint32_t aSlot, std::uint32_t aGeneration)
        : _manager(aManager), _managerLife(std::move(aManagerLife)), _slot(aSlot), _generation(aGeneration)
    {
    }
    // The manager, or null when it is gone.
    [[nodiscard]] TweenManager* Manager() const { return _managerLife.Alive() ? _manager : nullptr; }
    // Index of the live record behind this handle, or the manager's "none".
    std::uint32_t LiveIndex(TweenManager*& aManager) const;
    enum class CallbackKind : std::uint8_t
    {
        Start,
        Update,
        StepComplete,
        Kill,
    };
    Tween& SetCallback(CallbackKind aKind, std::function<void()> aCallback);

    TweenManager* _manager = nullptr;
    LifeWatch _managerLife;
    std::uint32_t _slot = 0;
    std::uint32_t _generation = 0;
};
} // namespace Anvil
