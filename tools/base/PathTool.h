#pragma once
// PathTool: what the path-guided tools (saw, jigsaw, drill, punch) share in
// their step cycle.
//
// GoToStep disables the tool's follower (so the path no longer places it),
// fetches the activity's current step (which hands the step's path to the
// tool) and glides the follower onto the step: to its position and, the
// shortest way, to its rotation, both in MoveTime; aOnArrive runs when the
// chosen one of the two tweens ends. Which rotation of the step is the
// target (its world rotation, or the value of its local rotation taken as a
// world rotation) and which tween carries the call differ by tool. The
// tweens stop with the follower's object and the callback then never runs.
// FollowPath puts the follower on a path from its start; MoveBack glides it
// back; AimCamera points a tool's virtual camera at its follower.
#include "platform/base/Math.h"

#include <functional>
#include <optional>

namespace Anvil
{
class PathCreator;
class Transform;
class VirtualCamera;
} // namespace Anvil

namespace Kiln
{
class PathFollower;
class ToolBase;
} // namespace Kiln

namespace Kiln::PathTool
{
inline constexpr float MoveTime = 0.5f;

enum class Target
{
    WorldRotation, // the step's world rotation
    LocalRotation, // the step's local rotation, as a world rotation
};
enum class ArriveOn
{
    Position,
    Rotation,
};

// The step the follower glides onto, or null (no active activity above aTool, no follower, no step).
const Anvil::Transform* GoToStep(ToolBase& aTool, PathFollower* aFollower, Target aTarget, ArriveOn aArriveOn,
                                 std::function<void()> aOnArrive);
// Glides aFollower back to aPosition in MoveTime; aOnArrive when it is there.
void MoveBack(Anvil::Transform& aFollower, const Anvil::Vector3& aPosition, std::function<void()> aOnArrive);
// Enables aFollower on aPath at its start (distance 0), with aSpeed when given, placed at once.
void FollowPath(PathFollower& aFollower, Anvil::PathCreator* aPath, std::optional<float> aSpeed);
// The camera follows and looks at the follower.
void AimCamera(Anvil::VirtualCamera* aCamera, PathFollower* aFollower);
// Input may be taken: the touch stick is enabled and, while aFollower is disabled, the game is in
// GamePlay (the drill and the punch).
[[nodiscard]] bool TakesInput(const ToolBase& aTool, const PathFollower* aFollower);
} // namespace Kiln::PathTool
