#pragma once
// WorkObjectController: one piece of the product, made by its activities in
// array order. InitializeActivity() (called by the order level when the work
// object becomes current) shows the current activity alone, tells the
// progress bar which activity it is and starts it. Every activity's
// OnActivityEnded moves on (NextActivity): the next activity starts, or,
// after the last, the work object is graded and the order level is told
// (ObjectComplete). The work object wires itself to its activities when it
// wakes, so no scene needs to. Lines left by tools are cleared between
// activities where its TrailSaver says so. Main thread only.
#include "platform/base/Event.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <vector>

namespace Kiln
{
class ActivityController;

class WorkObjectController : public Anvil::Component
{
  public:
    Anvil::Event<> OnObjectComplete; // for presentation; the system does not raise it
    float endDelay = 1.f;            // wait before this work object is set up as the next one
    std::vector<Anvil::Ref<ActivityController>> activities; // in working order

    void InitializeActivity();
    void NextActivity() { SetCurrentActivity(currentActivity + 1); }
    [[nodiscard]] int CurrentActivity() const { return currentActivity; }
    // Starts activity aIndex, or finishes the work object past the last one.
    void SetCurrentActivity(int aIndex);
    [[nodiscard]] int Count() const { return static_cast<int>(activities.size()); }

    void Awake() override;
    [[nodiscard]] bool Ticks() const override { return false; }
    static void Reflect(Anvil::TypeBuilder<WorkObjectController>& aType);

  private:
    void ClearTrails();

    int currentActivity = 0;
};
} // namespace Kiln
