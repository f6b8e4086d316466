/*
 * Carries a delayed call from its creation to its end. Call stores the delay in a new object and
 * hands it to the context's scenario, whose Execute counts it down, fires it and lets it go. While
 * a call waits, its _slot indexes two parallel lists, _delayedCalls and _delays, so the two grow
 * and shrink together. Changes asked for while _lockCount is above zero wait in _callPending.
 */
#include "core/delayed/LoomDelayed.h"

#include "platform/base/Context.h"

#include "core/engine/LoomEngine.h"
#include "platform/time/Time.h"

#include <algorithm>

namespace Loom
{
namespace
{
// The scenario of the current engine context; null until first used.
LoomDelayedCallScenario*& DelayedScenario()
{
    struct Slot
    {
        LoomDelayedCallScenario* scenario = nullptr;
    };
    return Anvil::Context::Current().Get<Slot>().scenario;
}
} // namespace

LoomDelayedCallScenario& LoomDelayed::Scenario()
{
    if (!DelayedScenario()) DelayedScenario() = LoomEngine::Add<LoomDelayedCallScenario>(-1);
    return *DelayedScenario();
}

void LoomDelayed::Forget(const LoomDelayedCallScenario* aScenario)
{
    // Compared first, so an old scenario that dies late cannot clear the slot of its successor.
    if (DelayedScenario() == aScenario) DelayedScenario() = nullptr;
}

std::shared_ptr<DelayedCall<>> LoomDelayed::Call(float aDelay, std::function<void()> aFunc)
{
    auto call = std::make_shared<DelayedCall<>>();
    // The call is in no scenario yet, so this lands in _delay, which Add copies into the list.
    call->SetDelay(aDelay);
    call->SetProcess(std::move(aFunc));
    Scenario().Add(call);
    return call;
}

// ---- DelayedCall<>

float DelayedCall<>::Delay() const
{
    return _scenario ? _scenario->_delays[_slot] : _delay;
}

void DelayedCall<>::SetDelay(float aSeconds)
{
    if (_scenario)
        _scenario->_delays[_slot] = aSeconds;
    else
        _delay = aSeconds;
}

void DelayedCall<>::Kill()
{
    // Marked first: a kill during the frame's walk takes effect before the queued removal.
    MarkKilled();
    if (_scenario) _scenario->Remove(this);
}

// ---- LoomDelayedCallScenario

LoomDelayedCallScenario::~LoomDelayedCallScenario()
{
    LoomDelayed::Forget(this);
    // Callers may still hold these calls; once detached they read their own _delay instead of a
    // list that is gone.
    for (auto& call : _delayedCalls)
        if (call) Detach(*call);
}

void LoomDelayedCallScenario::AddedToEngine()
{
    LoomScenario::AddedToEngine();
    DropAll();
}

void LoomDelayedCallScenario::RemovedFromEngine()
{
    LoomScenario::RemovedFromEngine();
    DropAll();
    LoomDelayed::Forget(this);
}

void LoomDelayedCallScenario::Detach(DelayedCall<>& aCall)
{
    if (aCall._scenario != this) return;
    aCall._delay = _delays[aCall._slot];
    aCall._scenario = nullptr;
}

void LoomDelayedCallScenario::DropAll()
{
    // Queued additions are dropped too, or the replay after the walk would bring them in despite
    // the clear.
    _callPending.clear();
    if (_lockCount > 0)
    {
        // Mid-walk: the lists must not change under the walk; what is left never fires.
        for (auto& call : _delayedCalls)
            if (call) call->MarkKilled();
        _clearPending = true;
        return;
    }
    for (auto& call : _delayedCalls)
        if (call) Detach(*call);
    _delayedCalls.clear();
    _delays.clear();
}

void LoomDelayedCallScenario::Clear()
{
    DropAll();
}

void LoomDelayedCallScenario::Add(std::shared_ptr<DelayedCall<>> aDelayedCall)
{
    if (!aDelayedCall) return;
    if (_lockCount > 0)
    {
        // Read before the move below empties the pointer.
        DelayedCall<>* target = aDelayedCall.get();
        _callPending.push_back({std::move(aDelayedCall), target, PendingChange::Add});
        return;
    }
    if (aDelayedCall->_scenario) return; // already waiting somewhere
    aDelayedCall->_slot = _delayedCalls.size();
    _delays.push_back(aDelayedCall->_delay);
    aDelayedCall->_scenario = this;
    // Moved last, since the lines above still read through the pointer.
    _delayedCalls.push_back(std::move(aDelayedCall));
}

void LoomDelayedCallScenario::Remove(DelayedCall<>* aDelayedCall)
{
    if (!aDelayedCall) return;
    if (_lockCount > 0)
    {
        _callPending.push_back({nullptr, aDelayedCall, PendingChange::Remove});
        return;
    }
    if (aDelayedCall->_scenario != this) return;
    const std::size_t slot = aDelayedCall->_slot;
    // Detach reads the seconds at this slot, so it must come before Compact shifts them. The reset
    // below may free the call, so nothing touches it afterwards.
    Detach(*aDelayedCall);
    _delayedCalls[slot].reset();
    Compact();
}

void LoomDelayedCallScenario::Compact()
{
    // Slides the remaining calls down in both lists and renumbers them: with slots A, empty, C,
    // the call C moves from 2 to 1 and both lists shrink to two.
    std::size_t out = 0;
    for (std::size_t i = 0; i < _delayedCalls.size(); ++i)
    {
        if (!_delayedCalls[i]) continue;
        if (out != i)
        {
            _delayedCalls[out] = std::move(_delayedCalls[i]);
            _delays[out] = _delays[i];
            _delayedCalls[out]->_slot = out;
        }
        ++out;
    }
    _delayedCalls.resize(out);
    _delays.resize(out);
}

void LoomDelayedCallScenario::Execute()
{
    LoomScenario::Execute();

    ++_lockCount;
    const float deltaTime = Anvil::Time::DeltaTime();
    bool anyDone = false;
    // The lists do not change during the walk: additions, removals and clearing are deferred.
    for (std::size_t i = _delays.size(); i-- > 0;)
    {
        float& left = _delays[i];
        left -= deltaTime;
        // Exactly zero counts as due: with 0.25 seconds left and frames of 0.125, the call fires
        // on the second frame.
        if (left > 0.f) continue;
        DelayedCall<>& call = *_delayedCalls[i];
        call.Fire();
        Detach(call);
        _delayedCalls[i].reset();
        anyDone = true;
    }
    if (_clearPending)
    {
        _clearPending = false;
        for (auto& call : _delayedCalls)
            if (call) Detach(*call);
        _delayedCalls.clear();
        _delays.clear();
    }
    else if (anyDone)
        Compact();

    if (--_lockCount <= 0)
    {
        _lockCount = 0;
        std::vector<Pending> pending;
        // The lock count is zero by now, so Add and Remove act at once; the swap lets the loop run
        // over a list that nothing else changes.
        pending.swap(_callPending);
        for (Pending& p : pending)
        {
            if (p.change == PendingChange::Add)
                Add(std::move(p.call));
            else
                Remove(p.target);
        }
    }
}
} // namespace Loom
