#pragma once
// LoomTaskManagerScenario: "Task Manager Scenario", the one scenario that
// runs every started task manager in Auto mode once per frame, from the last
// registered to the first. Added to the engine (priority -1) on first use.
#include "core/engine/LoomScenario.h"

#include <vector>

namespace Loom
{
class LoomTaskManager;

class LoomTaskManagerScenario : public LoomScenario
{
  public:
    LoomTaskManagerScenario() : LoomScenario("Task Manager Scenario") {}
    ~LoomTaskManagerScenario() override;

    using LoomScenario::Add;
    using LoomScenario::Remove;
    void Add(LoomTaskManager* aTaskManager);
    // Removes the first occurrence.
    void Remove(LoomTaskManager* aTaskManager);
    void KillAll();
    [[nodiscard]] const std::vector<LoomTaskManager*>& Managers() const { return _managers; }

    void AddedToEngine() override;
    void RemovedFromEngine() override;
    void Execute() override;

  private:
    std::vector<LoomTaskManager*> _managers;
    std::vector<LoomTaskManager*> _walk; // reused snapshot of the frame's managers
};
} // namespace Loom
