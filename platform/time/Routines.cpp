/*
 * Keeps started coroutines and delayed calls in two lists and runs them when their wait is over.
 * Start moves a routine into an Entry and runs it; a wait such as Seconds is recorded in the
 * entry's RoutineState through SetWait, and ResumeFixed and ResumeFrame read it to decide what
 * runs. An awaited child shares its parent's state, whose current handle names the innermost
 * routine. Stopping only sets a flag; Reap destroys frames and drops entries once depth is back at
 * 0, so no coroutine is destroyed by the scheduler while it runs.
 */
#include "platform/time/Routines.h"

#include "platform/base/Context.h"

#include "platform/base/Log.h"
#include "platform/time/Time.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

namespace Anvil
{
// Reached when a routine's body has ended. A child makes its parent current again and passes
// control straight to it; a root clears current, which Live and Reap read as finished, and control
// returns to whoever resumed it. The frame stays suspended here, so its owner still has to destroy
// it.
std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle aHandle) noexcept
{
    promise_type& p = aHandle.promise();
    p.done = true;
    if (p.continuation)
    {
        if (p.state) p.state->current = p.continuation;
        return p.continuation;
    }
    if (p.state) p.state->current = {};
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception()
{
    Log::Error("Routine ► an exception escaped a frame routine; the game flow does not use exceptions");
    std::abort();
}

// Links the child to the parent's state before its body first runs, so waits inside the child land
// in the same scheduler entry. Returning the child's handle starts it by symmetric transfer,
// without a nested resume call per level.
std::coroutine_handle<> Routine::ChildAwaiter::await_suspend(std::coroutine_handle<> aParent) noexcept
{
    auto parent = Handle::from_address(aParent.address());
    RoutineState* state = parent.promise().state;
    child.promise().state = state;
    child.promise().continuation = aParent;
    if (state)
    {
        state->current = child;
        state->wait = WaitKind::None;
    }
    return child;
}

namespace
{
struct Entry
{
    RoutineId id;
    // Owns the coroutine frame from the moment Start releases it from the Routine until Destroy;
    // state->current may name a child instead.
    Routine::Handle root;
    // Only compared as a key; whether the owner still exists is told by life.
    const void* owner;
    LifeWatch life;
    // Allocated separately because the promises of the root and its children keep its raw address.
    std::unique_ptr<RoutineState> state;
    bool stopped = false;
};

struct InvokeEntry
{
    InvokeId id;
    std::function<void()> fn;
    double remaining;
    float rate; // <= 0: once
    const void* owner;
    LifeWatch life;
    bool cancelled = false;
};

struct Scheduler
{
    std::vector<std::unique_ptr<Entry>> entries;
    std::vector<std::unique_ptr<InvokeEntry>> invokes;
    // Shared by routines and invocations and incremented before use, so ids start at 1 and 0 can
    // mean "nothing running".
    RoutineId nextId = 0;
    // How many Start, ResumeFixed and ResumeFrame calls are on the stack; they nest when a routine
    // or callback starts another routine.
    int depth = 0;
};

Scheduler& RoutinesGlobals()
{
    return Context::Current().Get<Scheduler>();
}

void Destroy(Entry& aEntry)
{
    if (aEntry.root)
    {
        aEntry.root.destroy();
        aEntry.root = {};
    }
}

void Reap()
{
    Scheduler& s = RoutinesGlobals();
    if (s.depth > 0) return;
    // Frames go first, because the erase that follows picks its entries by their null root.
    for (auto& e : s.entries)
        if (e->stopped || !e->state->current || !e->life.Alive()) Destroy(*e);
    std::erase_if(s.entries, [](const std::unique_ptr<Entry>& e) { return !e->root; });
    std::erase_if(s.invokes,
                  [](const std::unique_ptr<InvokeEntry>& e) { return e->cancelled || !e->life.Alive(); });
}

bool Live(const Entry& aEntry)
{
    return !aEntry.stopped && aEntry.life.Alive() && aEntry.root && aEntry.state->current;
}

void ResumeEntry(Entry& aEntry)
{
    // Cleared before resuming: the routine records its next wait while resume() is still running,
    // and clearing afterwards would lose it.
    aEntry.state->wait = WaitKind::None;
    std::coroutine_handle<> h = aEntry.state->current;
    h.resume();
}
} // namespace

RoutineState* Detail::CurrentRoutineState(std::coroutine_handle<> aHandle)
{
    return Routine::Handle::from_address(aHandle.address()).promise().state;
}

void Detail::SetWait(std::coroutine_handle<> aHandle, WaitKind aKind, double aAmount,
                     std::function<bool()> aPredicate)
{
    RoutineState* st = CurrentRoutineState(aHandle);
    if (!st) return;
    st->current = aHandle;
    st->wait = aKind;
    st->remaining = aAmount;
    st->predicate = std::move(aPredicate);
    // Remembers the frame in which the wait began, so a ResumeFrame pass later in that same frame
    // does not count towards it.
    st->readyFrame = Time::FrameCount();
}

RoutineId Routines::Start(Routine aRoutine, const void* aOwner, LifeWatch aOwnerLife)
{
    if (!aRoutine.Valid()) return 0;
    Scheduler& s = RoutinesGlobals();
    auto e = std::make_unique<Entry>();
    e->id = ++s.nextId;
    e->root = aRoutine.Release();
    e->owner = aOwner;
    e->life = std::move(aOwnerLife);
    e->state = std::make_unique<RoutineState>();
    e->state->current = e->root;
    e->root.promise().state = e->state.get();
    Entry* raw = e.get();
    s.entries.push_back(std::move(e));
    ++s.depth;
    ResumeEntry(*raw);
    --s.depth;
    // Both values are read before Reap, which may free the entry behind raw.
    const RoutineId id = raw->id;
    const bool finished = !raw->state->current;
    Reap();
    return finished ? 0 : id;
}

bool Routines::Stop(RoutineId aId)
{
    for (auto& e : RoutinesGlobals().entries)
        if (e->id == aId && !e->stopped)
        {
            e->stopped = true;
            // Reap may erase from the list this loop walks, so the return has to follow directly.
            Reap();
            return true;
        }
    return false;
}

void Routines::StopAll(const void* aOwner)
{
    for (auto& e : RoutinesGlobals().entries)
        if (e->owner == aOwner) e->stopped = true;
    // Called after the loop for the same reason: all matching entries are flagged before the list
    // can shrink.
    Reap();
}

void Routines::StopEverything()
{
    for (auto& e : RoutinesGlobals().entries)
        e->stopped = true;
    for (auto& i : RoutinesGlobals().invokes)
        i->cancelled = true;
    Reap();
}

bool Routines::IsRunning(RoutineId aId)
{
    for (auto& e : RoutinesGlobals().entries)
        if (e->id == aId) return Live(*e);
    return false;
}

int Routines::Count(const void* aOwner)
{
    int n = 0;
    // Stopped or finished entries can still be listed while a pass runs, so Live filters them out.
    // A null aOwner counts the routines of all owners.
    for (auto& e : RoutinesGlobals().entries)
        if (Live(*e) && (!aOwner || e->owner == aOwner)) ++n;
    return n;
}

InvokeId Routines::Invoke(std::function<void()> aFn, float aDelay, const void* aOwner, LifeWatch aOwnerLife)
{
    return InvokeRepeating(std::move(aFn), aDelay, 0.f, aOwner, std::move(aOwnerLife));
}

InvokeId Routines::InvokeRepeating(std::function<void()> aFn, float aDelay, float aRate, const void* aOwner,
                                   LifeWatch aOwnerLife)
{
    auto e = std::make_unique<InvokeEntry>();
    e->id = ++RoutinesGlobals().nextId;
    e->fn = std::move(aFn);
    // A negative delay becomes 0, which is due at the next pass over the invocations.
    e->remaining = std::max(0.f, aDelay);
    e->rate = aRate;
    e->owner = aOwner;
    e->life = std::move(aOwnerLife);
    const InvokeId id = e->id;
    RoutinesGlobals().invokes.push_back(std::move(e));
    return id;
}

bool Routines::CancelInvoke(InvokeId aId)
{
    for (auto& i : RoutinesGlobals().invokes)
        if (i->id == aId && !i->cancelled)
        {
            i->cancelled = true;
            Reap();
            return true;
        }
    return false;
}

void Routines::CancelInvokes(const void* aOwner)
{
    for (auto& i : RoutinesGlobals().invokes)
        if (i->owner == aOwner) i->cancelled = true;
    Reap();
}

bool Routines::IsInvoking(const void* aOwner)
{
    for (auto& i : RoutinesGlobals().invokes)
        if (i->owner == aOwner && !i->cancelled && i->life.Alive()) return true;
    return false;
}

void Routines::ResumeFixed()
{
    Scheduler& s = RoutinesGlobals();
    ++s.depth;
    // Fixed before the loop, so a routine started by a resumed one sits past count and waits for a
    // later fixed step.
    const std::size_t count = s.entries.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        // Refers to the Entry, not to the vector's slot, so it stays valid when a nested Start
        // grows the vector; the raised depth keeps it from being erased.
        Entry& e = *s.entries[i];
        if (Live(e) && e.state->wait == WaitKind::FixedStep) ResumeEntry(e);
    }
    --s.depth;
    Reap();
}

void Routines::ResumeFrame(float aScaledDelta, float aUnscaledDelta)
{
    Scheduler& s = RoutinesGlobals();
    const long long frame = Time::FrameCount();
    ++s.depth;
    // Routines started during this pass (index past count) wait for the next frame.
    const std::size_t count = s.entries.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        Entry& e = *s.entries[i];
        if (!Live(e)) continue;
        RoutineState& st = *e.state;
        bool ready = false;
        switch (st.wait)
        {
        case WaitKind::None:
        case WaitKind::NextFrame:
            ready = st.readyFrame < frame;
            break;
        case WaitKind::Seconds:
            // Seconds{0.05} with deltas of 0.02 leaves 0.03, 0.01 and then -0.01, so it resumes in
            // the third frame after the wait began. The overshoot is dropped, as the next wait
            // overwrites remaining.
            if (st.readyFrame < frame) st.remaining -= aScaledDelta;
            ready = st.remaining <= 1e-9;
            break;
        case WaitKind::RealSeconds:
            if (st.readyFrame < frame) st.remaining -= aUnscaledDelta;
            ready = st.remaining <= 1e-9;
            break;
        // Left to ResumeFixed, which alone resumes these.
        case WaitKind::FixedStep:
            ready = false;
            break;
        case WaitKind::Until:
            ready = st.readyFrame < frame && (!st.predicate || st.predicate());
            break;
        }
        if (ready) ResumeEntry(e);
    }

    // Taken after the routines ran, so an invocation added by one of them already counts in this
    // pass, while one added by a callback below waits for the next.
    const std::size_t invokeCount = s.invokes.size();
    for (std::size_t i = 0; i < invokeCount; ++i)
    {
        InvokeEntry& inv = *s.invokes[i];
        if (inv.cancelled || !inv.life.Alive()) continue;
        inv.remaining -= aScaledDelta;
        if (inv.remaining > 1e-9) continue;
        // Adding the rate keeps the overshoot, so the average pace holds: at -0.01 with a rate of
        // 0.05 the next call is 0.04 away. An entry is called at most once per pass, even when the
        // delta spans several periods.
        if (inv.rate > 0)
            inv.remaining += inv.rate;
        else
            inv.cancelled = true;
        // Copy: the callback may add invocations and move the vector's storage.
        auto fn = inv.fn;
        fn();
    }
    --s.depth;
    Reap();
}
} // namespace Anvil
