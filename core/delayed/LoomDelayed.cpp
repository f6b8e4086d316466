#include "core/delayed/LoomDelayed.h"

#include "core/engine/LoomEngine.h"
#include "platform/time/Time.h"

#include <algorithm>

namespace Loom
{
namespace
{
// Plain pointer with constant initialisation: safe to touch while statics are torn down.
LoomDelayedCallScenario* gScenario = nullptr;
} // namespace

LoomDelayedCallScenario& LoomDelayed::Scenario()
{
    if (!gScenario) gScenario = LoomEngine::Add<LoomDelayedCallScenario>(-1);
    return *gScenario;
}

void LoomDelayed::Forget(const LoomDelayedCallScenario* aScenario)
{
    if (gScenario == aScenario) gScenario = nullptr;
}

std::shared_ptr<DelayedCall<>> LoomDelayed::Call(float aDelay, std::function<void()> aFunc)
{
    auto call = std::make_shared<DelayedCall<>>();
    call->delay = aDelay;
    call->SetProcess(std::move(aFunc));
    Scenario().Add(call);
    return call;
}

void DelayedCall<>::Kill()
{
    // Marked first: a kill during the frame's walk takes effect before the queued removal.
    MarkKilled();
    if (gScenario) gScenario->Remove(this);
}

LoomDelayedCallScenario::~LoomDelayedCallScenario() { LoomDelayed::Forget(this); }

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

void LoomDelayedCallScenario::DropAll()
{
    _callPending.clear();
    if (_lockCount > 0)
    {
        // Mid-walk: the list must not change under the walk; what is left never fires.
        for (auto& call : _delayedCalls)
            if (call) call->MarkKilled();
        _clearPending = true;
        return;
    }
    _delayedCalls.clear();
}

void LoomDelayedCallScenario::Add(std::shared_ptr<DelayedCall<>> aDelayedCall)
{
    if (!aDelayedCall) return;
    if (_lockCount > 0)
    {
        DelayedCall<>* target = aDelayedCall.get();
        _callPending.push_back({std::move(aDelayedCall), target, PendingChange::Add});
        return;
    }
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
    const auto it = std::find_if(_delayedCalls.begin(), _delayedCalls.end(),
                                 [aDelayedCall](const auto& aCall) { return aCall.get() == aDelayedCall; });
    if (it != _delayedCalls.end()) _delayedCalls.erase(it);
}

void LoomDelayedCallScenario::Clear() { DropAll(); }

void LoomDelayedCallScenario::Execute()
{
    LoomScenario::Execute();

    ++_lockCount;
    const float deltaTime = Anvil::Time::DeltaTime();
    bool anyDone = false;
    for (std::size_t i = _delayedCalls.size(); i-- > 0;)
    {
        // The list does not change during the walk: additions, removals and clearing are deferred.
        if (_delayedCalls[i]->Update(deltaTime))
        {
            _delayedCalls[i].reset();
            anyDone = true;
        }
    }
    if (_clearPending)
    {
        _clearPending = false;
        _delayedCalls.clear();
    }
    else if (anyDone)
        std::erase(_delayedCalls, nullptr);

    if (--_lockCount <= 0)
    {
        _lockCount = 0;
        std::vector<Pending> pending;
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
