#pragma once
// DelayedCall<Args...>: one pending call of LoomDelayed. DelayedCall<> is the
// base with no arguments; DelayedCall<T1..T4> carry a callback of one to four
// arguments and the arguments stored when the call was made.
// A killed call never fires, even when it is killed during the frame's walk.
// While a call waits in the delayed-call scenario, the seconds left live in
// the scenario's compact list (so a frame's countdown walks plain floats);
// Delay() and SetDelay() read and write them wherever they are.
#include <functional>
#include <tuple>
#include <utility>

namespace Loom
{
class LoomDelayedCallScenario;

template <typename... Args> class DelayedCall;

template <> class DelayedCall<>
{
  public:
    virtual ~DelayedCall() = default;

    // Seconds left.
    [[nodiscard]] float Delay() const;
    void SetDelay(float aSeconds);

    DelayedCall& SetProcess(std::function<void()> aProcess)
    {
        _process = std::move(aProcess);
        return *this;
    }

    // Counts the delay down; fires and returns true once it has run out.
    bool Update(float aDeltaTime)
    {
        if (_killed) return true;
        SetDelay(Delay() - aDeltaTime);
        if (Delay() > 0.f) return false;
        Fire();
        return true;
    }

    // Takes the call off the delayed-call scenario; it will not fire.
    void Kill();
    [[nodiscard]] bool IsKilled() const { return _killed; }

  protected:
    virtual void Invoke()
    {
        if (_process) _process();
    }
    virtual void Release() { _process = nullptr; }

  private:
    friend class LoomDelayedCallScenario;
    // Invokes (unless killed) and lets go of the callback.
    void Fire()
    {
        if (_killed) return;
        _invoking = true;
        Invoke();
        _invoking = false;
        Release();
    }
    // Kill without leaving the scenario (the scenario is dropping every call).
    void MarkKilled()
    {
        _killed = true;
        if (!_invoking) Release();
    }

    std::function<void()> _process;
    float _delay = 0.f;                           // seconds left while in no scenario
    LoomDelayedCallScenario* _scenario = nullptr; // where it waits, and at which slot
    std::size_t _slot = 0;
    bool _killed = false;
    bool _invoking = false; // a callback that kills its own call must not free itself mid-call
};

template <typename... Args> class DelayedCall : public DelayedCall<>
{
    static_assert(sizeof...(Args) >= 1 && sizeof...(Args) <= 4, "a delayed call takes up to four arguments");

  public:
    DelayedCall& SetProcess(std::function<void(Args...)> aProcess)
    {
        _process = std::move(aProcess);
        return *this;
    }
    DelayedCall& SetArguments(Args... aArgs)
    {
        _args = std::tuple<Args...>(std::move(aArgs)...);
        return *this;
    }

  protected:
    void Invoke() override
    {
        if (_process) std::apply(_process, _args);
    }
    void Release() override
    {
        _process = nullptr;
        _args = std::tuple<Args...>();
    }

  private:
    std::function<void(Args...)> _process;
    std::tuple<Args...> _args;
};
} // namespace Loom
