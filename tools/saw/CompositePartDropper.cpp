/*
 * Counts finished steps from the activity's event and, when the count reaches skipSteps, resets it
 * and drops the first child part not yet dropped.
 */
#include "tools/saw/CompositePartDropper.h"

#include "core/log/L.h"
#include "gameplay/workobjects/ActivityController.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RefField.h"
#include "platform/scene/Transform.h"
#include "tools/saw/CutPartDropper.h"

namespace Kiln
{
using namespace Anvil;

void CompositePartDropper::Start()
{
    if (ActivityController* steps = activity.Get())
        steps->OnStepEnded.Subscribe(Watch(), [this](int aStep) { DropStepPart(aStep); });
}

void CompositePartDropper::DropStepPart(int aStep)
{
    (void)aStep;
    ++stepCount;
    // With skipSteps 3 and a count of 0, two calls return here and the third drops. Starting at 2,
    // the first call drops; skipSteps of 1 or less drops on every call.
    if (stepCount < skipSteps) return;
    stepCount = 0;
    for (Transform* child : GetTransform().Children())
        if (auto* part = child->GetGameObject().GetComponent<CutPartDropper>(); part && !part->IsDropped())
        {
            part->DropPart();
            // Leaving at once also matters because DropPart can move the child out of the list
            // being walked.
            return;
        }
}

void CompositePartDropper::Reflect(TypeBuilder<CompositePartDropper>& aType)
{
    aType.Base<Component>()
        .Field("skipSteps", &CompositePartDropper::skipSteps)
        .Field("stepCount", &CompositePartDropper::stepCount)
        .Field("activity", &CompositePartDropper::activity);
}
} // namespace Kiln
