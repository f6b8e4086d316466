#pragma once
// CompositePartDropper: a holder of parts that fall one at a time, one
// drop every `skipSteps` finished steps of an activity.
//
// DropStepPart(step) counts a call (the step index the activity's step
// event passes is ignored); every `skipSteps`-th call drops the holder's
// first part (the first child carrying a CutPartDropper). A dropped part
// leaves the holder, so the next drop takes the next one. The binding:
// with `activity` set, the holder hears that activity's OnStepEnded.
// Main thread only.
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace Kiln
{
class ActivityController;

class CompositePartDropper : public Anvil::Component
{
  public:
    int skipSteps = 1;                       // calls per drop
    int stepCount = 0;                       // calls since the last drop (designer-set start value)
    Anvil::Ref<ActivityController> activity; // whose finished steps drop the parts

    void DropStepPart(int aStep);

    void Start() override;
    [[nodiscard]] bool Ticks() const override { return false; }
    static void Reflect(Anvil::TypeBuilder<CompositePartDropper>& aType);
};
} // namespace Kiln
