#pragma once
// FollowerMoves: the two follower moves the path-guided tools share in their
// step cycle: gliding the follower onto the activity's current step (0.5 s,
// position and rotation, the arrival called back while the tool lives) and
// putting it at rest at the start of the step's path.
#include <functional>

namespace Anvil
{
class PathCreator;
}

namespace Kiln
{
class PathFollower;
class ToolBase;

// The follower on aPath, enabled, at distance 0 and speed 0.
void RestOnPath(PathFollower& aFollower, Anvil::PathCreator* aPath);
// Disables the follower, asks aTool's activity for its current step (which hands the step's path to
// the tool) and glides the follower to the step's position and to its local rotation in aSeconds;
// aArrived runs when the move ends, unless the tool is gone. False (nothing moved) without an active
// activity or a current step.
bool MoveToStep(ToolBase& aTool, PathFollower& aFollower, float aSeconds, std::function<void()> aArrived);
} // namespace Kiln
