/*
 * Runs the punch as a repeating cycle: aim by dragging, strike on release, return, go to the next
 * step. OnToolUpdate moves the model and remembers the surface point below it; a release inside
 * the zone freezes that point and calls Engage. From there timers take over: ToolActionStart
 * schedules MoveIn and Retract, MoveIn schedules LeaveMark, and Retract glides back to
 * ToolEndCallBack, which starts the next step. toolActive stops a second release from striking
 * during the blow, and _positioning blocks input during the glides.
 */
#include "tools/drill/KernTool.h"

#include "core/log/L.h"
#include "gameplay/workobjects/ActivityController.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/Random.h"
#include "platform/path/PathCreator.h"
#include "platform/physics/Physics.h"
#include "platform/render/Animator.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RefField.h"
#include "platform/scene/Transform.h"
#include "platform/tween/TweenManager.h"
#include "platform/vcam/VirtualCamera.h"
#include "services/haptics/VibroManager.h"
#include "tools/ToolsTypes.h"
#include "tools/base/ArrowIndicator.h"
#include "tools/base/PathFollower.h"
#include "tools/base/PathTool.h"
#include "tools/base/ToolRays.h"
#include "tools/drill/TragetPointer.h"

namespace Kiln
{
using namespace Anvil;

namespace
{
// A zero-length tween on aOn, aDelay from now: the punch's strike is timed on its follower.
void KernToolAfter(Transform& aOn, float aDelay, std::function<void()> aAction)
{
    // The wait is bound to the object of aOn, which says nothing about the life of the tool, so
    // the callbacks passed in check their own Ref to it.
    TweenManager::Main()
        .Wait(0.f)
        .SetDelay(aDelay)
        .BindTo(aOn.GetGameObject().Watch())
        .OnComplete(std::move(aAction));
}
} // namespace

void KernTool::Start()
{
    ToolBase::Start();
    // Looked up once, before input is handled, because every ray in OnToolUpdate uses it.
    mask = ToolRays::LayerMask(WorkZoneLayer);
    UpdateToolPosition();
    PathTool::AimCamera(kernCam.Get(), kernFollower.Get());
}

void KernTool::InitializeTool(PathCreator* aTargetPath)
{
    path = aTargetPath;
}

bool KernTool::TakesInput() const
{
    return PathTool::TakesInput(*this, kernFollower.Get());
}

void KernTool::OnToolUpdate()
{
    if (_positioning || !TakesInput()) return;
    Transform* model = kernModel.Get();
    const Transform* zone = workZone.Get();
    const PathFollower* follower = kernFollower.Get();
    if (!model || !zone || !follower) return;
    const ToolInput& input = Pointer();
    RaycastHit hit;
    if (input.Down())
    {
        if (TragetPointer* pointer = targetPointer.Get()) pointer->GetGameObject().SetActive(true);
        if (ToolRays::FromCamera(input.Position(), PickRayLength, mask, hit))
        {
            const Vector3 at = model->GetPosition();
            // Keeps the gap between the finger's hit and the model, so the model does not jump
            // under the finger. With a hit at x 2.0 and the model at 1.5 the gap is 0.5; dragging
            // the hit to 2.3 then puts the model at 1.8. z works the same way.
            initialMousePos = Vector3(hit.point.x - at.x, zone->GetPosition().y, hit.point.z - at.z);
        }
    }
    else if (input.Held())
    {
        if (!ToolRays::FromCamera(input.Position(), PickRayLength, mask, hit)) return;
        // Height comes from the follower, not from the hit, so dragging over uneven ground does
        // not lift or lower the punch.
        model->SetPosition(Vector3(hit.point.x - initialMousePos.x, follower->GetTransform().GetPosition().y,
                                   hit.point.z - initialMousePos.z));
        RaycastHit below;
        // The second ray starts at the model, not at the camera, because the mark belongs under
        // the punch and not under the finger. If it misses, the pointer and the aim stay at the
        // last surface point found.
        if (Physics::Raycast(model->GetPosition(), -model->Up(), below, DownRayLength, mask))
        {
            if (TragetPointer* pointer = targetPointer.Get()) pointer->MovePointer(below.point);
            _aimPoint = below.point;
            _aimOn = below.transform;
        }
    }
    else if (input.Up() && !toolActive && withinZone)
    {
        toolActive = true;
        // Copied because the mark is made later, from timers; the strike must keep the point aimed
        // at on release even if the aim changes meanwhile.
        _strikePoint = _aimPoint;
        _strikeOn = _aimOn;
        if (const ArrowIndicator* indicator = arrowIndicator.Get()) CheckForStars(indicator->IsPerfect());
        if (TragetPointer* pointer = targetPointer.Get()) pointer->GetGameObject().SetActive(false);
        Engage();
    }
}

void KernTool::Engage()
{
    if (PathFollower* follower = kernFollower.Get())
    {
        follower->GetGameObject().SetActive(true);
        // No start distance is given here, whereas UpdateToolPath passes 0 when a step begins.
        PathTool::FollowPath(*follower, path.Get(), std::nullopt);
    }
    Invoke([this] { ToolActionStart(); }, EngageDelay);
}

int KernTool::ColorForDistance(float aDistance)
{
    // The narrower limit has to be tested first, since a perfect distance also passes the Near
    // test. Both limits are inclusive.
    if (aDistance <= PerfectDistance) return ArrowIndicator::Perfect;
    if (aDistance <= NearDistance) return ArrowIndicator::Near;
    return ArrowIndicator::Off;
}

void KernTool::CheckArrow(Transform& aOther)
{
    ArrowIndicator* indicator = arrowIndicator.Get();
    const TragetPointer* pointer = targetPointer.Get();
    if (!indicator || !pointer) return;
    // Measured from the pointer on the surface, not from the model above it, and as a full
    // distance, so a height difference counts too. Without a pointer the indicator keeps its
    // colour.
    indicator->SetIndicatorColor(
        ColorForDistance(Math::Distance(aOther.GetPosition(), pointer->GetTransform().GetPosition())));
}

void KernTool::ToolActionStart()
{
    if (Animator* anim = kernAnim.Get()) anim->Play(HitState);
    if (AudioSource* blow = sound.Get()) blow->Play();
    if (PathFollower* follower = kernFollower.Get())
    {
        Ref<KernTool> self(this);
        // Both delays count from this moment, so RetractDelay has to cover the plunge as well: the
        // mark comes at PlungeDelay plus HapticDelay, and a shorter RetractDelay would pull the
        // punch back before it.
        KernToolAfter(follower->GetTransform(), PlungeDelay,
                      [self]
                      {
                          if (KernTool* tool = self.Get()) tool->MoveIn();
                      });
        KernToolAfter(follower->GetTransform(), RetractDelay,
                      [self]
                      {
                          if (KernTool* tool = self.Get()) tool->Retract();
                      });
    }
    ToolBase::ToolActionStart();
}

void KernTool::MoveIn()
{
    PathFollower* follower = kernFollower.Get();
    if (!follower) return;
    // The follower makes the plunge itself, moving along its path until Retract sets the speed
    // back to 0.
    follower->speed = PlungeSpeed;
    Ref<KernTool> self(this);
    KernToolAfter(follower->GetTransform(), HapticDelay,
                  [self]
                  {
                      // The haptic and the mark share one timer so that they coincide; without a
                      // haptics service the mark is still made.
                      if (auto* haptics = Fathom::VibroManager::Current())
                          haptics->TransientHaptic(0.5f, 0.7f);
                      if (KernTool* tool = self.Get()) tool->LeaveMark();
                  });
}

void KernTool::LeaveMark()
{
    Transform* on = _strikeOn.Get();
    // The surface may have been destroyed since the release, or no aim ray may have hit one; in
    // both cases there is nothing to attach a mark to.
    if (!markPref || !on) return;
    if (GameObject* mark = markPref.Instantiate())
    {
        // Placed in world space first and then attached to the struck surface, so the mark moves
        // with the piece from then on.
        mark->GetTransform().SetPositionAndRotation(_strikePoint, Math::Identity());
        mark->GetTransform().SetParent(on, true);
    }
}

void KernTool::Retract()
{
    toolActive = false;
    PathFollower* follower = kernFollower.Get();
    if (!follower) return;
    // Takes over from toolActive, cleared above, so there is no moment between the strike and the
    // return when input is accepted.
    _positioning = true;
    // The follower is stopped, reset and disabled before the glide starts, so it neither competes
    // for the transform nor brings old travel into the next step.
    follower->speed = 0.f;
    follower->distanceTravelled = 0.f;
    follower->SetEnabled(false);
    const PathCreator* step = path.Get();
    // The return goes to the path object's own position, not to its first point as the drill does.
    // Without a path the target is the current position, so the callback can still end the step.
    const Vector3 back = step ? step->GetTransform().GetPosition() : follower->GetTransform().GetPosition();
    Ref<KernTool> self(this);
    PathTool::MoveBack(follower->GetTransform(), back,
                       [self]
                       {
                           if (KernTool* tool = self.Get()) tool->ToolEndCallBack();
                       });
}

void KernTool::ToolEndCallBack()
{
    // The end is announced before the move to the next step begins, so a listener that changes
    // path does so in time for UpdateToolPath.
    ToolActionFinish();
    UpdateToolPosition();
}

void KernTool::ToolActionFinish()
{
    OnToolActionEnded.Raise();
}

void KernTool::UpdateToolPosition()
{
    Ref<KernTool> self(this);
    if (!PathTool::GoToStep(*this, kernFollower.Get(), PathTool::Target::LocalRotation,
                            PathTool::ArriveOn::Position,
                            [self]
                            {
                                if (KernTool* tool = self.Get()) tool->UpdateToolPath();
                            }))
        return;
    _positioning = true;
    if (Transform* model = kernModel.Get())
    {
        // The model starts each step at a random offset of up to MaxPlacement either way on its
        // local x and y, so the aim has to be found again.
        const float x = Random::Range(-MaxPlacement, MaxPlacement);
        const float y = Random::Range(-MaxPlacement, MaxPlacement);
        model->SetLocalPosition(Vector3(x, y, 0.f));
    }
}

void KernTool::UpdateToolPath()
{
    if (PathFollower* follower = kernFollower.Get()) PathTool::FollowPath(*follower, path.Get(), 0.f);
    // Cleared on arrival, before input opens, so a zone contact from the last step or the glide
    // cannot validate a release.
    withinZone = false;
    _positioning = false;
    UpdateWorkZonePozition();
}

void KernTool::UpdateWorkZonePozition()
{
    Transform* zone = workZone.Get();
    const PathCreator* step = path.Get();
    // The zone takes the pose of the path object, the same place Retract returns to, so both move
    // together when path changes.
    if (zone && step)
        zone->SetPositionAndRotation(step->GetTransform().GetPosition(), step->GetTransform().GetRotation());
}

void KernTool::Reflect(TypeBuilder<KernTool>& aType)
{
    aType.Base<ToolBase>()
        .Field("path", &KernTool::path)
        .Field("kernFollower", &KernTool::kernFollower)
        .Field("kernModel", &KernTool::kernModel)
        .Field("workZone", &KernTool::workZone)
        .Field("kernAnim", &KernTool::kernAnim)
        .Field("kernCam", &KernTool::kernCam)
        .Field("targetPointer", &KernTool::targetPointer)
        .Field("sound", &KernTool::sound)
        .Field("markPref", &KernTool::markPref);
}
} // namespace Kiln
