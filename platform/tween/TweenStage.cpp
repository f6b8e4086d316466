/*
 * Registers a callback through which the frame loop advances a tween manager.
 */
#include "platform/tween/TweenStage.h"

#include "platform/time/Time.h"

namespace Anvil
{
StageHookId InstallTweenStage(TweenManager& aManager)
{
    TweenManager* manager = &aManager;
    // The stage passes only one delta, so the unscaled one is read at each call.
    return FrameLoop::AddStage(
        FrameStage::Tweens, [manager](float aDelta) { manager->Update(aDelta, Time::UnscaledDeltaTime()); },
        "Tweens");
}
} // namespace Anvil
