#include "core/engine/LoomBaseScenario.h"

#include <algorithm>

namespace Loom
{
LoomBaseScenario::LoomBaseScenario(std::string aName) : _name(std::move(aName)) {}

LoomBaseScenario::~LoomBaseScenario() = default;

ISystem* LoomBaseScenario::Add(ISystem* aSystem, int aPriority)
{
    if (!aSystem) return nullptr;
    if (IsLocked())
    {
        _pending.push_back({{aSystem, aPriority}, PendingChange::Add});
        return aSystem;
    }
    Reclaim(aSystem);
    InsertSorted(_systems, aSystem, aPriority);
    AddPhase(_initializeSystems, aSystem, aPriority);
    AddPhase(_deinitializeSystems, aSystem, aPriority);
    AddPhase(_disableSystems, aSystem, aPriority);
    AddPhase(_enableSystems, aSystem, aPriority);
    AddPhase(_executeSystems, aSystem, aPriority);
    AddPhase(_executeFixedSystems, aSystem, aPriority);
    AddPhase(_cleanupSystems, aSystem, aPriority);
    AddPhase(_resetSystems, aSystem, aPriority);
    aSystem->AddedToEngine();
    return aSystem;
}

ISystem* LoomBaseScenario::Remove(ISystem* aSystem)
{
    if (!aSystem) return nullptr;
    if (IsLocked())
    {
        _pending.push_back({{aSystem, 0}, PendingChange::Remove});
        return aSystem;
    }
    const std::size_t removed = std::erase_if(_systems, [aSystem](const LoomPriorityPair<ISystem>& aPair)
                                              { return aPair.System == aSystem; });
    if (removed == 0) return aSystem; // not here: nothing to tell it
    RemovePhase(_initializeSystems, aSystem);
    RemovePhase(_deinitializeSystems, aSystem);
    RemovePhase(_disableSystems, aSystem);
    RemovePhase(_enableSystems, aSystem);
    RemovePhase(_executeSystems, aSystem);
    RemovePhase(_executeFixedSystems, aSystem);
    RemovePhase(_cleanupSystems, aSystem);
    RemovePhase(_resetSystems, aSystem);
    aSystem->RemovedFromEngine();
    Retire(aSystem);
    return aSystem;
}

void LoomBaseScenario::Retire(ISystem* aSystem)
{
    // Still listed under another priority: it keeps its owner.
    for (const auto& pair : _systems)
        if (pair.System == aSystem) return;
    for (auto it = _owned.begin(); it != _owned.end(); ++it)
        if (it->get() == aSystem)
        {
            _retired.push_back(std::move(*it));
            _owned.erase(it);
            return;
        }
}

void LoomBaseScenario::Reclaim(ISystem* aSystem)
{
    for (auto it = _retired.begin(); it != _retired.end(); ++it)
        if (it->get() == aSystem)
        {
            _owned.push_back(std::move(*it));
            _retired.erase(it);
            return;
        }
}

// Appends after every entry of the same or a lower priority: a stable sort of an already sorted list.
template <typename I>
void LoomBaseScenario::InsertSorted(std::vector<LoomPriorityPair<I>>& aList, I* aSystem, int aPriority)
{
    const auto at = std::upper_bound(aList.begin(), aList.end(), aPriority,
                                     [](int aValue, const LoomPriorityPair<I>& aPair)
                                     { return aValue < aPair.Priority; });
    const auto index = static_cast<std::size_t>(at - aList.begin());
    aList.insert(at, LoomPriorityPair<I>{aSystem, aPriority});
    // At or below a walk's entry: that entry moved up one, and the new one is still ahead of the walk.
    for (WalkCursor* walk = _walks; walk; walk = walk->outer)
        if (walk->list == &aList && index <= walk->index) ++walk->index;
}

template <typename I>
void LoomBaseScenario::AddPhase(std::vector<LoomPriorityPair<I>>& aList, ISystem* aSystem, int aPriority)
{
    if (auto* phase = dynamic_cast<I*>(aSystem)) InsertSorted(aList, phase, aPriority);
}

template <typename I>
void LoomBaseScenario::RemovePhase(std::vector<LoomPriorityPair<I>>& aList, ISystem* aSystem)
{
    auto* phase = dynamic_cast<I*>(aSystem);
    if (!phase) return;
    for (std::size_t i = aList.size(); i-- > 0;)
    {
        if (aList[i].System != phase) continue;
        aList.erase(aList.begin() + static_cast<std::ptrdiff_t>(i));
        // Below a walk's entry: that entry moved down one. The entry itself: the walk goes on below it.
        for (WalkCursor* walk = _walks; walk; walk = walk->outer)
            if (walk->list == &aList && i < walk->index) --walk->index;
    }
}

template <typename I, typename Phase>
void LoomBaseScenario::Walk(std::vector<LoomPriorityPair<I>>& aList, Phase aPhase)
{
    WalkCursor cursor{&aList, aList.size(), _walks};
    _walks = &cursor;
    while (cursor.index > 0)
    {
        --cursor.index;
        // A removal during the previous call may have taken the entry the cursor stood on.
        if (cursor.index >= aList.size()) continue;
        aPhase(aList[cursor.index].System);
    }
    _walks = cursor.outer;
    if (!_walks && !_retired.empty())
    {
        // A destructor may touch this scenario again: free outside the member list.
        auto dead = std::move(_retired);
        _retired.clear();
    }
}

void LoomBaseScenario::Initialize()
{
    Walk(_initializeSystems, [](IInitializeSystem* aS) { aS->Initialize(); });
}
void LoomBaseScenario::Deinitialize()
{
    Walk(_deinitializeSystems, [](IDeinitializeSystem* aS) { aS->Deinitialize(); });
}

void LoomBaseScenario::Execute()
{
    if (_enabled) Walk(_executeSystems, [](IExecuteSystem* aS) { aS->Execute(); });
}

void LoomBaseScenario::ExecuteFixed()
{
    if (_enabled) Walk(_executeFixedSystems, [](IExecuteFixedSystem* aS) { aS->ExecuteFixed(); });
}

void LoomBaseScenario::Cleanup()
{
    if (_enabled) Walk(_cleanupSystems, [](ICleanupSystem* aS) { aS->Cleanup(); });
}

void LoomBaseScenario::Disable()
{
    Walk(_disableSystems, [](IDisableSystem* aS) { aS->Disable(); });
    _enabled = false;
}

void LoomBaseScenario::Enable()
{
    Walk(_enableSystems, [](IEnableSystem* aS) { aS->Enable(); });
    _enabled = true;
}

void LoomBaseScenario::Reset()
{
    Walk(_resetSystems, [](IResetSystem* aS) { aS->Reset(); });
}

void LoomBaseScenario::Unlock()
{
    if (--_lockCount <= 0)
    {
        _lockCount = 0;
        ApplyPending();
    }
}

void LoomBaseScenario::ApplyPending()
{
    // Replaying may queue nothing new (the scenario is unlocked), but a replayed
    // AddedToEngine may add more systems: take the list first.
    std::vector<Pending> pending;
    pending.swap(_pending);
    for (const Pending& p : pending)
    {
        if (p.change == PendingChange::Add)
            Add(p.pair.System, p.pair.Priority);
        else
            Remove(p.pair.System);
    }
}
} // namespace Loom
