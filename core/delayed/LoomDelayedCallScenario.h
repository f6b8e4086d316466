#pragma once
// LoomDelayedCallScenario: runs the pending delayed calls once per frame, as
// a system of the engine's root scenario (priority -1). It reads the frame's
// scaled delta once and walks the calls from the last to the first; calls
// made or killed during the walk are applied after it, so a call made from
// a callback starts counting on the next frame.
// The seconds left are kept in a list of plain floats beside the calls, so
// the countdown touches a call only when it is due.
#include "core/delayed/DelayedCall.h"
#include "core/engine/LoomScenario.h"

#include <memory>
#include <vector>

namespace Loom
{
class LoomDelayedCallScenario : public LoomScenario
{
  public:
    LoomDelayedCallScenario() : LoomScenario("Delayed Call Scenario") {}
    ~LoomDelayedCallScenario() override;

    void Add(std::shared_ptr<DelayedCall<>> aDelayedCall);
    void Remove(DelayedCall<>* aDelayedCall);
    // Drops every pending call; none of them fires.
    void Clear();
    [[nodiscard]] int Count() const { return static_cast<int>(_delayedCalls.size()); }

    using LoomScenario::Add;
    using LoomScenario::Remove;

    void AddedToEngine() override;
    void RemovedFromEngine() override;
    void Execute() override;

  private:
    friend class DelayedCall<>;
    enum class PendingChange
    {
        Add = 0,
        Remove = 1,
    };
    struct Pending
    {
        std::shared_ptr<DelayedCall<>> call;
        DelayedCall<>* target;
        PendingChange change;
    };

    void DropAll();
    // Lets go of a call: its seconds left go back into it.
    void Detach(DelayedCall<>& aCall);
    // Removes the entries whose call is gone, keeping the order.
    void Compact();

    int _lockCount = 0;
    bool _clearPending = false;
    std::vector<std::shared_ptr<DelayedCall<>>> _delayedCalls;
    std::vector<float> _delays; // seconds left, one per call
    std::vector<Pending> _callPending;
};
} // namespace Loom
