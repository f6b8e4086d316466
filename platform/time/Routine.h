#pragma once
// Frame routines on C++20 coroutines.
//
// A function returning Routine may co_await:
//   NextFrame{}        resume at the routine step of the next frame
//   Seconds{t}         after t seconds of scaled time (stops while time scale is 0)
//   RealSeconds{t}     after t seconds of unscaled time
//   FixedStep{}        at the next fixed step
//   Until{pred}        at the first routine step where pred() is true
//   another Routine    runs it to completion first
// Routines are started through Routines::Start (components do that for their
// own, see Component::StartRoutine). Starting runs the body at once up to its
// first suspension. The scheduler owns started routines; a routine ends when
// its body returns, when stopped, or when its owner dies.
#include <coroutine>
#include <functional>
#include <utility>

namespace Anvil
{
struct RoutineState;

class Routine
{
  public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter
    {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle aHandle) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type
    {
        RoutineState* state = nullptr;        // shared by a routine and the routines it awaits
        std::coroutine_handle<> continuation; // the routine awaiting this one
        bool done = false;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Routine() = default;
    Routine(Routine&& aOther) noexcept : _handle(std::exchange(aOther._handle, {})) {}
    Routine& operator=(Routine&& aOther) noexcept
    {
        if (this != &aOther)
        {
            if (_handle) _handle.destroy();
            _handle = std::exchange(aOther._handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine()
    {
        if (_handle) _handle.destroy();
    }

    [[nodiscard]] bool Valid() const { return static_cast<bool>(_handle); }
    Handle Release() { return std::exchange(_handle, {}); }

    // Awaiting a routine runs it as a child of the awaiting one.
    struct ChildAwaiter
    {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<> aParent) noexcept;
        void await_resume() noexcept {}
    };
    ChildAwaiter operator co_await() && { return ChildAwaiter{_handle}; }

  private:
    explicit Routine(Handle aHandle) : _handle(aHandle) {}
    Handle _handle;
};

enum class WaitKind
{
    None,
    NextFrame,
    Seconds,
    RealSeconds,
    FixedStep,
    Until,
};

// What a running routine waits for; owned by the scheduler.
struct RoutineState
{
    std::coroutine_handle<> current; // innermost routine to resume
    WaitKind wait = WaitKind::None;
    double remaining = 0;
    std::function<bool()> predicate;
    long long readyFrame = 0; // NextFrame: resume only on a frame after this one
};

namespace Detail
{
RoutineState* CurrentRoutineState(std::coroutine_handle<> aHandle);
void SetWait(std::coroutine_handle<> aHandle, WaitKind aKind, double aAmount = 0,
             std::function<bool()> aPredicate = {});
} // namespace Detail

template <typename P> RoutineState* StateOf(std::coroutine_handle<P> aHandle)
{
    return aHandle.promise().state;
}

struct NextFrame
{
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle aHandle) { Detail::SetWait(aHandle, WaitKind::NextFrame); }
    void await_resume() const noexcept {}
};

struct Seconds
{
    double seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle aHandle) { Detail::SetWait(aHandle, WaitKind::Seconds, seconds); }
    void await_resume() const noexcept {}
};

struct RealSeconds
{
    double seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle aHandle) { Detail::SetWait(aHandle, WaitKind::RealSeconds, seconds); }
    void await_resume() const noexcept {}
};

struct FixedStep
{
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle aHandle) { Detail::SetWait(aHandle, WaitKind::FixedStep); }
    void await_resume() const noexcept {}
};

struct Until
{
    std::function<bool()> predicate;
    bool await_ready() const { return predicate && predicate(); }
    void await_suspend(Routine::Handle aHandle) { Detail::SetWait(aHandle, WaitKind::Until, 0, predicate); }
    void await_resume() const noexcept {}
};
} // namespace Anvil
