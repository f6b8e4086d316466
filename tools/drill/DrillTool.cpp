/*
 * Runs the drill as a repeating cycle of steps. UpdateToolPosition glides to the step,
 * UpdateToolPath puts the follower on its path and opens input, and OnToolUpdate turns press, hold
 * and release into motion, sound and score. A scored release moves the bit back and ends in
 * ToolEndCallBack, which closes the step and starts the cycle again. _positioning locks input
 * during both glides, while toolActive marks a press this tool has accepted.
 */
#include "tools/drill/DrillTool.h"

#include "core/log/L.h"
#include "gameplay/workobjects/ActivityController.h"
#include "platform/audio/AudioSource.h"
#include "platform/path/PathCreator.h"
#include "platform/render/Animator.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RefField.h"
#include "platform/scene/Transform.h"
#include "platform/vcam/VirtualCamera.h"
#include "tools/base/ArrowIndicator.h"
#include "tools/base/CameraShake.h"
#include "tools/base/PathFollower.h"
#include "tools/base/PathTool.h"

#include <cmath>

namespace Kiln
{
using namespace Anvil;

void DrillTool::Start()
{
    ToolBase::Start();
    UpdateToolPosition();
    PathTool::AimCamera(drillCam.Get(), drillFollower.Get());
}

void DrillTool::InitializeTool(PathCreator* aTargetPath)
{
    path = aTargetPath;
}

bool DrillTool::TakesInput() const
{
    return PathTool::TakesInput(*this, drillFollower.Get());
}

void DrillTool::OnToolUpdate()
{
    if (_positioning || !TakesInput()) return;
    PathFollower* follower = drillFollower.Get();
    if (!follower) return;
    const ToolInput& input = Pointer();
    if (input.Down())
    {
        toolActive = true;
        CameraShake::Shake(ShakeTime, ShakePower);
        Invoke([this] { ToolActionStart(); }, StartDelay);
        OnToolActionStarted.Raise();
        if (AudioSource* motor = sound.Get()) motor->Play();
        if (Animator* turning = spin.Get()) turning->SetEnabled(true);
    }
    else if (input.Held() && toolActive)
    {
        follower->speed = DrillSpeed;
        if (AudioSource* motor = sound.Get(); motor && !motor->IsPlaying()) motor->Play();
    }
    else if (input.Up() && toolActive)
    {
        toolActive = false;
        if (AudioSource* motor = sound.Get()) motor->Stop();
        if (Animator* turning = spin.Get()) turning->SetEnabled(false);
        if (withinZone)
        {
            // Scored from the colour the indicator has now, before the glide back can move the bit
            // and change it.
            if (const ArrowIndicator* indicator = arrowIndicator.Get()) CheckForStars(indicator->IsPerfect());
            // The follower is switched off so that it does not compete with the glide for the same
            // transform.
            follower->SetEnabled(false);
            _positioning = true;
            const PathCreator* step = path.Get();
            // Without a path the glide targets the current position, so its callback can still end
            // the step.
            const Vector3 start = step ? step->Path().GetPoint(0) : follower->GetTransform().GetPosition();
            // The callback runs after the glide, when the tool may be gone, so it holds a Ref and
            // checks it instead of using a raw this.
            Ref<DrillTool> self(this);
            PathTool::MoveBack(follower->GetTransform(), start,
                               [self]
                               {
                                   if (DrillTool* tool = self.Get()) tool->ToolEndCallBack();
                               });
        }
        else
            follower->speed = BackOutSpeed;
        CameraShake::Shake(0.f, 0.f);
    }
}

void DrillTool::ToolEndCallBack()
{
    ToolActionFinish();
    UpdateToolPosition();
}

void DrillTool::ToolActionFinish()
{
    // Cleared before the event, so listeners already see the bit outside the zone.
    withinZone = false;
    OnToolActionEnded.Raise();
}

int DrillTool::ColorForOffset(float aOffset)
{
    // The side does not matter and both limits are inclusive: an offset of -0.03 gives 0.03, which
    // is over 0.02 but within 0.04, so Near.
    const float d = std::fabs(aOffset);
    if (d <= PerfectOffset) return ArrowIndicator::Perfect;
    if (d <= NearOffset) return ArrowIndicator::Near;
    return ArrowIndicator::Off;
}

void DrillTool::CheckArrow(Transform& aOther)
{
    ArrowIndicator* indicator = arrowIndicator.Get();
    if (!indicator) return;
    // The dot product keeps only the part of the distance along the indicator's right axis. With
    // that axis at (1, 0, 0), a difference of (0.01, 0.5, 0) counts as 0.01, so depth does not
    // affect the score.
    const Transform& at = indicator->GetTransform();
    indicator->SetIndicatorColor(
        ColorForOffset(glm::dot(aOther.GetPosition() - at.GetPosition(), at.Right())));
}

void DrillTool::UpdateToolPosition()
{
    Ref<DrillTool> self(this);
    // A null result means no glide was started, so input is not locked to wait for an arrival.
    _positioning = PathTool::GoToStep(*this, drillFollower.Get(), PathTool::Target::LocalRotation,
                                      PathTool::ArriveOn::Position,
                                      [self]
                                      {
                                          if (DrillTool* tool = self.Get()) tool->UpdateToolPath();
                                      }) != nullptr;
}

void DrillTool::UpdateToolPath()
{
    _positioning = false;
    if (PathFollower* follower = drillFollower.Get()) PathTool::FollowPath(*follower, path.Get(), 0.f);
    // Reset so that the colour of the previous step cannot score this one.
    if (ArrowIndicator* indicator = arrowIndicator.Get()) indicator->SetIndicatorColor(ArrowIndicator::Off);
}

void DrillTool::Reflect(TypeBuilder<DrillTool>& aType)
{
    aType.Base<ToolBase>()
        .Field("drillFollower", &DrillTool::drillFollower)
        .Field("path", &DrillTool::path)
        .Field("drillCam", &DrillTool::drillCam)
        .Field("sound", &DrillTool::sound)
        .Field("spin", &DrillTool::spin);
}
} // namespace Kiln
