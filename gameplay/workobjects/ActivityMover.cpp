/*
 * Counts cuts and, when the count reaches the threshold, starts a tween on each target and resets
 * the count.
 */
#include "gameplay/workobjects/ActivityMover.h"

#include "platform/scene/RefField.h"
#include "platform/scene/Transform.h"
#include "platform/tween/TransformTweens.h"

namespace Kiln
{
using namespace Anvil;

void ActivityMover::Reflect(TypeBuilder<ActivityMover>& aType)
{
    aType.Field("rotationTargets", &ActivityMover::rotationTargets)
        .Field("rotationValue", &ActivityMover::rotationValue)
        .Field("stepCount", &ActivityMover::stepCount)
        .Field("rotateAfterSteps", &ActivityMover::rotateAfterSteps);
}

bool ActivityMover::SuccessfulRotateActivity()
{
    ++stepCount;
    // Counting from 0 with a threshold of 3, two calls return false and the third turns the piece.
    // A threshold of 1 or less turns it on every call.
    if (stepCount < rotateAfterSteps) return false;
    for (const Ref<Transform>& entry : rotationTargets)
        if (Transform* target = entry.Get())
            TweenRotateEuler(*target, Math::ToEuler(target->GetRotation()) + rotationValue, TurnTime);
    stepCount = 0;
    return true;
}
} // namespace Kiln
