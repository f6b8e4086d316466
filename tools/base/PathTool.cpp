/*
 * Takes a tool's follower through its step cycle, with either tweens or the path writing its
 * transform. GoToStep disables the follower and tweens it, and FollowPath enables it on the path
 * again. MoveBack tweens without touching the enabled state, so the follower should already be
 * disabled when it is called. TakesInput reads that same state to decide whether the game state
 * matters.
 */
#include "tools/base/PathTool.h"

#include "core/log/L.h"
#include "gameplay/states/GameManager.h"
#include "gameplay/workobjects/ActivityController.h"
#include "platform/path/PathCreator.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/TransformTweens.h"
#include "platform/vcam/VirtualCamera.h"
#include "tools/base/PathFollower.h"
#include "tools/base/ToolBase.h"

namespace Kiln::PathTool
{
using namespace Anvil;

const Transform* GoToStep(ToolBase& aTool, PathFollower* aFollower, Target aTarget, ArriveOn aArriveOn,
                          std::function<void()> aOnArrive)
{
    ActivityController* activity = aTool.Activity();
    if (!activity) return nullptr;
    if (Loom::L::Assert(aFollower == nullptr, "Tool \"" + aTool.GetGameObject().GetName() +
                                                  "\" has no follower to move onto its step"))
        return nullptr;
    aFollower->SetEnabled(false);
    const Transform* step = activity->GetCurrentStep();
    // The follower is left disabled on this exit.
    if (!step) return nullptr;
    Transform& follower = aFollower->GetTransform();
    // For a step with no local turn under a parent turned 90 degrees about y, WorldRotation aims
    // at 90 degrees and LocalRotation at 0.
    const Quaternion rotation =
        aTarget == Target::WorldRotation ? step->GetRotation() : step->GetLocalRotation();
    Tween move = TweenMove(follower, step->GetPosition(), MoveTime);
    Tween turn = TweenRotate(follower, rotation, MoveTime);
    // The callback is moved into just one of the tweens, so it runs at most once per glide.
    if (aOnArrive) (aArriveOn == ArriveOn::Position ? move : turn).OnComplete(std::move(aOnArrive));
    return step;
}

void MoveBack(Transform& aFollower, const Vector3& aPosition, std::function<void()> aOnArrive)
{
    Tween move = TweenMove(aFollower, aPosition, MoveTime);
    if (aOnArrive) move.OnComplete(std::move(aOnArrive));
}

void FollowPath(PathFollower& aFollower, PathCreator* aPath, std::optional<float> aSpeed)
{
    aFollower.followedPath = aPath;
    aFollower.distanceTravelled = 0.f;
    // Without a value the follower keeps its earlier speed; pass 0 to hold it at the start.
    if (aSpeed) aFollower.speed = *aSpeed;
    aFollower.SetEnabled(true);
    // Without this the object would stay where the glide left it until the next Update.
    aFollower.Place();
}

void AimCamera(VirtualCamera* aCamera, PathFollower* aFollower)
{
    if (!aCamera || !aFollower) return;
    aCamera->SetFollow(&aFollower->GetTransform());
    aCamera->SetLookAt(&aFollower->GetTransform());
}

bool TakesInput(const ToolBase& aTool, const PathFollower* aFollower)
{
    if (!aTool.IsInputActive()) return false;
    // An enabled follower is enough by itself; the game state is asked for only when it is
    // disabled or absent.
    if (aFollower && aFollower->IsEnabled()) return true;
    const GameManager* game = GameManager::Instance();
    return game && game->GameState() == GameManager::GameStates::GamePlay;
}
} // namespace Kiln::PathTool
