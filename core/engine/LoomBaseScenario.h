#pragma once
// LoomBaseScenario: an ordered, prioritised container of systems that is a
// system itself, so scenarios nest (the engine's root "Systems" holds the
// menu, the task manager and the delayed calls).
//
// Every list is kept sorted by priority (ascending, stable). A phase walks
// its list from the last entry to the first: the highest priority runs
// first, and among equal priorities the most recently added.
//
// Changes during a walk (a system's phase call adds or removes systems):
// every system listed when the walk began is called exactly once, unless it
// is removed before its turn, and then it is skipped. A system added during
// the walk runs in it at its place when that place is still ahead (a lower
// priority than the system being called); one added at a place the walk has
// passed (an equal or higher priority) runs from the next walk on. A system
// removed and added again during the walk counts as a new one. Nested walks
// of the same scenario keep their places the same way.
//
// Ownership: Add<T>() and Add(std::unique_ptr) hand the system to the
// scenario; Add(ISystem*) does not (the caller keeps it alive and removes it
// before destroying it). A removed owned system stays alive until the current
// outermost walk of this scenario ends (or the next one, when removed outside
// a walk), so the pointer Remove returns may still be used or re-added.
// Main thread only; the lock count only defers changes, it is no thread lock.
#include "core/engine/ISystem.h"
#include "core/engine/LoomPriorityPair.h"

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace Loom
{
class LoomBaseScenario : public ISystem,
                         public IInitializeSystem,
                         public IDeinitializeSystem,
                         public IExecuteSystem,
                         public IExecuteFixedSystem,
                         public ICleanupSystem,
                         public IEnableSystem,
                         public IDisableSystem,
                         public IResetSystem
{
  public:
    enum class PendingChange
    {
        Add = 0,
        Remove = 1,
    };

    explicit LoomBaseScenario(std::string aName);
    ~LoomBaseScenario() override;
    LoomBaseScenario(const LoomBaseScenario&) = delete;
    LoomBaseScenario& operator=(const LoomBaseScenario&) = delete;

    [[nodiscard]] const std::string& Name() const { return _name; }
    [[nodiscard]] bool IsLocked() const { return _lockCount > 0; }
    [[nodiscard]] bool IsEnabled() const { return _enabled; }

    // Constructs a T, which the scenario then owns, and adds it.
    template <typename T> T* Add(int aPriority = 0) { return Add(std::make_unique<T>(), aPriority); }
    template <typename T> T* Add(std::unique_ptr<T> aSystem, int aPriority = 0)
    {
        static_assert(std::is_base_of_v<ISystem, T>, "a system derives from ISystem");
        T* raw = aSystem.get();
        if (!raw) return nullptr;
        _owned.push_back(std::move(aSystem));
        Add(static_cast<ISystem*>(raw), aPriority);
        return raw;
    }
    // Adds a system the caller keeps owning.
    virtual ISystem* Add(ISystem* aSystem, int aPriority = 0);
    virtual ISystem* Remove(ISystem* aSystem);

    // The first system that is a T, lowest priority first; null when there is none.
    template <typename T> [[nodiscard]] T* Get() const
    {
        for (const auto& pair : _systems)
            if (auto* t = dynamic_cast<T*>(pair.System)) return t;
        return nullptr;
    }
    template <typename T> T* Remove()
    {
        T* system = Get<T>();
        if (system) Remove(static_cast<ISystem*>(system));
        return system;
    }

    void AddedToEngine() override {}
    void RemovedFromEngine() override {}
    void Initialize() override;
    void Deinitialize() override;
    void Execute() override;
    void ExecuteFixed() override;
    void Cleanup() override;
    void Disable() override;
    void Enable() override;
    void Reset() override;

    [[nodiscard]] int SystemCount() const { return static_cast<int>(_systems.size()); }
    [[nodiscard]] const std::vector<LoomPriorityPair<ISystem>>& Systems() const { return _systems; }

  protected:
    // While locked, Add and Remove are queued and replayed in order by the last Unlock.
    void Lock() { ++_lockCount; }
    void Unlock();

  private:
    struct Pending
    {
        LoomPriorityPair<ISystem> pair;
        PendingChange change;
    };
    // Where a walk stands in its list; the walks in progress form a chain, innermost first.
    struct WalkCursor
    {
        const void* list;
        std::size_t index; // the entry being called
        WalkCursor* outer;
    };

    void ApplyPending();
    template <typename I, typename Phase> void Walk(std::vector<LoomPriorityPair<I>>& aList, Phase aPhase);
    // Insert and erase keeping the walks in progress on the entries they stand on.
    template <typename I>
    void InsertSorted(std::vector<LoomPriorityPair<I>>& aList, I* aSystem, int aPriority);
    template <typename I>
    void AddPhase(std::vector<LoomPriorityPair<I>>& aList, ISystem* aSystem, int aPriority);
    template <typename I> void RemovePhase(std::vector<LoomPriorityPair<I>>& aList, ISystem* aSystem);
    void Retire(ISystem* aSystem);
    void Reclaim(ISystem* aSystem);

    std::string _name;
    bool _enabled = true;
    int _lockCount = 0;
    WalkCursor* _walks = nullptr;
    std::vector<LoomPriorityPair<ISystem>> _systems;
    std::vector<LoomPriorityPair<IInitializeSystem>> _initializeSystems;
    std::vector<LoomPriorityPair<IDeinitializeSystem>> _deinitializeSystems;
    std::vector<LoomPriorityPair<IExecuteSystem>> _executeSystems;
    std::vector<LoomPriorityPair<IExecuteFixedSystem>> _executeFixedSystems;
    std::vector<LoomPriorityPair<IEnableSystem>> _enableSystems;
    std::vector<LoomPriorityPair<IDisableSystem>> _disableSystems;
    std::vector<LoomPriorityPair<ICleanupSystem>> _cleanupSystems;
    std::vector<LoomPriorityPair<IResetSystem>> _resetSystems;
    std::vector<Pending> _pending;
    std::vector<std::unique_ptr<ISystem>> _owned;
    std::vector<std::unique_ptr<ISystem>> _retired;
};
} // namespace Loom
