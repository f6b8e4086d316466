#pragma once
// Connects a tween manager to the frame loop.
//
// The app installs TweenManager::Main() once at start-up; from then on every
// frame advances it at the tween stage (after routines and delayed
// invocations, before animators and LateUpdate) with the scaled frame delta,
// and with the unscaled delta for tweens set to real time.
#include "platform/scene/FrameLoop.h"
#include "platform/tween/TweenManager.h"

namespace Anvil
{
// Returns the stage hook's id (FrameLoop::RemoveStage undoes it). The manager must outlive the hook.
StageHookId InstallTweenStage(TweenManager& aManager = TweenManager::Main());
} // namespace Anvil
