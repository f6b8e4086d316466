/*
 * Switches a follower between two ways of being moved: MoveToStep disables it and lets tweens
 * carry its transform, and RestOnPath enables it so that its path places it again.
 */
#include "tools/base/FollowerMoves.h"

#include "gameplay/workobjects/ActivityController.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"
#include "platform/tween/TransformTweens.h"
#include "tools/base/PathFollower.h"
#include "tools/base/ToolBase.h"

namespace Kiln
{
using namespace Anvil;

void RestOnPath(PathFollower& aFollower, PathCreator* aPath)
{
    aFollower.followedPath = aPath;
    aFollower.speed = 0.f;
    aFollower.distanceTravelled = 0.f;
    // Nothing is placed here; the object goes to the path's start at the follower's next Update.
    aFollower.SetEnabled(true);
}

bool MoveToStep(ToolBase& aTool, PathFollower& aFollower, float aSeconds, std::function<void()> aArrived)
{
    ActivityController* activity = aTool.Activity();
    if (!activity) return false;
    // Disabled before the tweens start, because an enabled follower rewrites its transform every
    // frame. It stays disabled when no step is found.
    aFollower.SetEnabled(false);
    const Transform* step = activity->GetCurrentStep();
    if (!step) return false;
    Ref<ToolBase> tool(&aTool);
    TweenMove(aFollower.GetTransform(), step->GetPosition(), aSeconds)
        .OnComplete(
            [tool, arrived = std::move(aArrived)]
            {
                if (tool.Get() && arrived) arrived();
            });
    TweenRotate(aFollower.GetTransform(), step->GetLocalRotation(), aSeconds);
    return true;
}
} // namespace Kiln
