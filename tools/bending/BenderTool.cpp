/*
 * Turns a held touch into a bend. A press copies the bender's local rotation into targetRot, each
 * held frame turns that target by the stick and eases bender and pivot towards it, and a release
 * inside the zone ends the step. Ending runs through callbacks: Release starts the move back,
 * ToolEndCallBack finishes the action, UpdateToolPosition glides to the step and UpdateToolPath
 * poses the bender. The flags toolActive and _settling keep these phases apart. The pivot arrives
 * from outside through SetUpBendPivot and has to be there before UpdateToolPath for the bender to
 * face it.
 */
#include "tools/bending/BenderTool.h"

#include "core/log/L.h"
#include "platform/path/PathCreator.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RefField.h"
#include "platform/scene/Transform.h"
#include "platform/vcam/VirtualCamera.h"
#include "tools/base/ArrowIndicator.h"
#include "tools/base/PathFollower.h"
#include "tools/base/PathTool.h"
#include "tools/bending/BendingPivot.h"
#include "ui/touchstick/TouchStickController.h"

#include <algorithm>
#include <cmath>

namespace Kiln
{
using namespace Anvil;

namespace
{
// Part of the way from aFrom to aTo the short way round, normalised.
Quaternion BendNlerp(const Quaternion& aFrom, const Quaternion& aTo, float aT)
{
    // A quaternion and its negation are the same rotation, but blending two with a negative dot
    // product would go the long way round, so the target is flipped first.
    const Quaternion to = glm::dot(aFrom, aTo) < 0.f ? -aTo : aTo;
    const Quaternion q = aFrom * (1.f - aT) + to * aT;
    const float length = glm::length(q);
    // A blend that cancels out or holds a NaN cannot be normalised; returning aFrom leaves the
    // transform as it was.
    return length > Math::Epsilon && std::isfinite(length) ? q / length : aFrom;
}
} // namespace

void BenderTool::Start()
{
    ToolBase::Start();
    UpdateToolPosition();
    PathTool::AimCamera(bendCam.Get(), benderFollower.Get());
}

// The dot product reads as a cosine only for unit axes: 10 degrees apart gives about 0.98 and
// Perfect, 30 degrees gives about 0.87 and Near.
int BenderTool::AimColor(bool aWithinZone, const Vector3& aAxis, const Vector3& aTarget)
{
    if (!aWithinZone) return ArrowIndicator::Off;
    return glm::dot(aAxis, aTarget) >= AimDot ? ArrowIndicator::Perfect : ArrowIndicator::Near;
}

// Both limits belong to the lower band: 0.1 is Off, 0.2 and 0.3 are Near, 0.5 is Perfect.
int BenderTool::ZoneColor(float aDistance)
{
    if (aDistance <= OffDistance) return ArrowIndicator::Off;
    if (aDistance <= NearDistance) return ArrowIndicator::Near;
    return ArrowIndicator::Perfect;
}

Quaternion BenderTool::Turn(const Quaternion& aTarget, const Quaternion& aModel, float aDeflection,
                            float aDegrees)
{
    const float turn = aDeflection * aDegrees;
    // The model's x and z quaternion components, read as degrees: both 0 for a bender turned about
    // its vertical only.
    const Quaternion step = Math::Euler(aModel.x, std::isfinite(turn) ? -turn : 0.f, aModel.z);
    // Multiplying on the right applies the step in the target's own frame. Half deflection at 1
    // degree per frame gives -0.5 degrees about y.
    const Quaternion next = aTarget * step;
    const float length = glm::length(next);
    // Renormalised each frame, so a long bend never drifts off a unit rotation.
    return length > Math::Epsilon && std::isfinite(length) ? next / length : aTarget;
}

float BenderTool::Deflection() const
{
    if (!_controller) return 0.f;
    const float x = _controller->Direction().x;
    // The finite test comes first because std::clamp would pass a NaN through into the rotation.
    return std::isfinite(x) ? std::clamp(x, -1.f, 1.f) : 0.f;
}

Vector3 BenderTool::TargetAxis() const
{
    const PathCreator* step = path.Get();
    return step ? step->GetTransform().Forward() : Vector3(0, 0, 1);
}

void BenderTool::OnToolUpdate()
{
    if (!PathTool::TakesInput(*this, benderFollower.Get())) return;
    const ToolInput& pointer = Pointer();
    Transform* model = benderModel.Get();
    if (pointer.Down())
    {
        // toolActive stays false here, so the held and up frames of an ignored press do nothing
        // either.
        if (_settling || !model) return;
        initialRotation = model->GetLocalRotation();
        // Starting from the current rotation keeps the last step's target from pulling the bender
        // away on the first held frame.
        targetRot = initialRotation;
        toolActive = true;
        OnToolActionStarted.Raise();
    }
    else if (pointer.Held() && toolActive)
        Bend();
    else if (pointer.Up() && toolActive)
        Release();
}

void BenderTool::Bend()
{
    Transform* model = benderModel.Get();
    if (!model) return;
    if (ArrowIndicator* indicator = arrowIndicator.Get())
        indicator->SetIndicatorColor(AimColor(withinZone, -indicator->GetTransform().Up(), TargetAxis()));
    targetRot = Turn(targetRot, model->GetLocalRotation(), Deflection(), bendDegrees);
    // The target moves on before the bender eases, so the bender trails it. At full deflection and
    // 1 degree per frame, the target goes 1, 2, 3 degrees while the bender reaches 0.5, 1.25,
    // 2.125.
    model->SetLocalRotation(BendNlerp(model->GetLocalRotation(), targetRot, Ease));
    if (Transform* pivot = bendPivot.Get())
        pivot->SetLocalRotation(BendNlerp(pivot->GetLocalRotation(), targetRot, Ease));
}

void BenderTool::Release()
{
    toolActive = false;
    if (!withinZone) return; // the piece stays as bent; the player may press again
    const ArrowIndicator* indicator = arrowIndicator.Get();
    if (indicator && glm::dot(indicator->GetTransform().Forward(), TargetAxis()) >= AimDot)
        CheckForStars(indicator->lastColorIndex == ArrowIndicator::Perfect);
    // Set before the end can run, as ToolEndCallBack clears it, at once when there is no follower.
    _settling = true;
    if (PathFollower* follower = benderFollower.Get())
    {
        follower->SetEnabled(false);
        const PathCreator* step = path.Get();
        // With no path the follower's own position is the goal, so the step still ends through the
        // same callback.
        const Vector3 to = step ? step->GetTransform().GetPosition() : follower->GetTransform().GetPosition();
        PathTool::MoveBack(follower->GetTransform(), to, [this] { ToolEndCallBack(); });
    }
    else
        ToolEndCallBack();
    bendPivot = nullptr;
}

void BenderTool::ToolEndCallBack()
{
    // Cleared first, so the next step can take a press; the glide starts last, from the state
    // ToolActionFinish leaves.
    _settling = false;
    ToolActionFinish();
    UpdateToolPosition();
}

void BenderTool::CheckArrow(Transform& aOther)
{
    // While a finger is down the aim rule paints the indicator, and a released bend keeps its colour
    // until it is scored; the distance rule only paints between bends.
    if (toolActive || _settling) return;
    if (ArrowIndicator* indicator = arrowIndicator.Get())
        indicator->SetIndicatorColor(
            ZoneColor(Math::Distance(aOther.GetPosition(), GetTransform().GetPosition())));
}

void BenderTool::InitializeTool(PathCreator* aPath)
{
    path = aPath;
}

void BenderTool::UpdateToolPosition()
{
    if (!Activity()) return;
    PathTool::GoToStep(*this, benderFollower.Get(), PathTool::Target::LocalRotation,
                       PathTool::ArriveOn::Position, [this] { UpdateToolPath(); });
}

void BenderTool::UpdateToolPath()
{
    // Placed on the path at once, so the bender is turned to the pivot from the path's pose.
    if (PathFollower* follower = benderFollower.Get()) PathTool::FollowPath(*follower, path.Get(), 0.f);
    // Read only on arrival, since the joint registers itself while the bender is on its way.
    // Without one the bender keeps its rotation.
    Transform* pivot = bendPivot.Get();
    Transform* model = benderModel.Get();
    if (!pivot || !model) return;
    const BendingPivot* joint = pivot->GetGameObject().GetComponent<BendingPivot>();
    const bool inverted = joint && joint->IsInverted;
    const Vector3 facing = inverted ? -pivot->Forward() : pivot->Forward();
    model->SetRotation(Math::LookRotation(facing, Vector3(0, 1, 0)));
    // The upright case is written too, or the head would stay turned over after an inverted joint.
    if (model->GetChildCount() > 0)
        model->GetChild(0)->SetLocalRotation(inverted ? Math::Euler(0.f, 0.f, 180.f) : Math::Identity());
}

void BenderTool::Reflect(TypeBuilder<BenderTool>& aType)
{
    aType.Base<ToolBase>()
        .Field("bendDegrees", &BenderTool::bendDegrees)
        .Field("bendPivot", &BenderTool::bendPivot)
        .Field("benderModel", &BenderTool::benderModel)
        .Field("benderFollower", &BenderTool::benderFollower)
        .Field("path", &BenderTool::path)
        .Field("bendCam", &BenderTool::bendCam);
}
} // namespace Kiln
