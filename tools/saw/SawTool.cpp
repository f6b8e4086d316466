/*
 * Runs the hand saw as a chain of delayed calls and callbacks, while OnToolUpdate polls for the
 * drag and for the end of the path. A release in the zone leads through Engage, ToolActionStart
 * and MoveIn to a moving follower; the path's end leads through Retract and ToolEndCallBack to
 * UpdateToolPosition and the next step. toolActive covers the time from engaging to the end of the
 * glide back, and canFinish lets each cut end once. _positioning blocks dragging until arrival and
 * placement have both called Settle.
 */
#include "tools/saw/SawTool.h"

#include "core/log/L.h"
#include "gameplay/workobjects/ActivityController.h"
#include "gameplay/workobjects/ActivityMover.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/Random.h"
#include "platform/path/PathCreator.h"
#include "platform/physics/Physics.h"
#include "platform/render/Animator.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RefField.h"
#include "platform/scene/Transform.h"
#include "platform/vcam/VirtualCamera.h"
#include "services/haptics/VibroManager.h"
#include "tools/ToolsTypes.h"
#include "tools/base/ArrowIndicator.h"
#include "tools/base/CameraShake.h"
#include "tools/base/PathFollower.h"
#include "tools/base/PathTool.h"
#include "tools/base/ToolRays.h"
#include "tools/base/TrailController.h"

#include <cmath>

namespace Kiln
{
using namespace Anvil;

void SawTool::Start()
{
    ToolBase::Start();
    mask = ToolRays::LayerMask(WorkZoneLayer);
    PathTool::AimCamera(sawCam.Get(), sawFollower.Get());
    if (!Activity()) return;
    // Must precede MoveToStep, whose callback counts down what is set here.
    BeginPositioning();
    MoveToStep();
    Invoke([this] { PlaceModelOffLine(); }, PlacementDelay);
}

void SawTool::BeginPositioning()
{
    _positioning = true;
    _pending = 2; // the follower's arrival and the model's placement
}

// Arrival and placement may come in either order: _pending goes 2, 1, 0 and only the last opens
// input. A surplus call at 0 changes nothing.
void SawTool::Settle()
{
    if (_pending > 0 && --_pending == 0) _positioning = false;
}

void SawTool::MoveToStep()
{
    Ref<SawTool> self(this);
    PathTool::GoToStep(*this, sawFollower.Get(), PathTool::Target::WorldRotation,
                       PathTool::ArriveOn::Rotation,
                       [self]
                       {
                           if (SawTool* tool = self.Get()) tool->UpdateToolPath();
                       });
}

void SawTool::InitializeTool(PathCreator* aTargetPath)
{
    path = aTargetPath;
    if (ArrowIndicator* indicator = arrowIndicator.Get()) indicator->SetIndicatorColor(ArrowIndicator::Off);
}

bool SawTool::CheckForOrientation() const
{
    const Transform* model = sawModel.Get();
    // The absolute value treats a saw facing +z and one facing -z alike. 0.44 is the cosine of
    // about 64 degrees, so a saw at 45 degrees (0.71) still counts as lying along z. Without a
    // model the answer is false.
    return model && std::fabs(glm::dot(Vector3(0, 0, 1), model->Forward())) >= OrientationDot;
}

void SawTool::PlaceModelOffLine()
{
    Transform* model = sawModel.Get();
    if (!model) return;
    // Back onto the line first; otherwise the random offsets of successive steps would add up.
    model->SetLocalPosition(Vector3(0.f));
    const Vector3 axis = CheckForOrientation() ? Vector3(1, 0, 0) : Vector3(0, 0, 1);
    model->SetPosition(model->GetPosition() + axis * Random::Range(-MaxPlacement, MaxPlacement));
    Settle();
}

void SawTool::UpdateToolPosition()
{
    if (!Activity()) return;
    // Switched off so the follower does not work against the glide, and so the end test in
    // OnToolUpdate skips it.
    if (PathFollower* follower = sawFollower.Get()) follower->SetEnabled(false);
    BeginPositioning();
    // A turning piece holds back both the glide and the placement by TurnWait; otherwise the glide
    // starts at once and only the placement waits.
    if (SuccessfulDelayedRotation())
    {
        Invoke(
            [this]
            {
                MoveToStep();
                PlaceModelOffLine();
            },
            TurnWait);
        return;
    }
    MoveToStep();
    Invoke([this] { PlaceModelOffLine(); }, PlacementDelay);
}

bool SawTool::SuccessfulDelayedRotation()
{
    // An activity without a mover never turns its piece.
    ActivityController* activity = Activity();
    ActivityMover* mover = activity ? activity->GetGameObject().GetComponent<ActivityMover>() : nullptr;
    return mover && mover->SuccessfulRotateActivity();
}

void SawTool::UpdateToolPath()
{
    // The speed stays as it is: 0 after a retract, and the template's 0 for the first step.
    if (PathFollower* follower = sawFollower.Get()) PathTool::FollowPath(*follower, path.Get(), std::nullopt);
    // Comes after the path is taken up, because the zone copies the follower's position and the
    // drag then takes its height from the zone.
    UpdateWorkZonePozition();
    Settle();
}

void SawTool::UpdateWorkZonePozition()
{
    if (Transform* zone = workZone.Get(); zone && sawFollower)
        zone->SetPosition(sawFollower->GetTransform().GetPosition());
}

void SawTool::OnToolUpdate()
{
    // This also skips the end test below, so a cut that reaches its end while input is off is
    // finished once input returns.
    if (!IsInputActive()) return;
    Transform* model = sawModel.Get();
    const Transform* zone = workZone.Get();
    const ToolInput& input = Pointer();
    if (model && zone && !_positioning)
    {
        RaycastHit hit;
        if (input.Down() && !toolActive)
        {
            canFinish = false;
            if (ToolRays::FromCamera(input.Position(), PickRayLength, mask, hit))
            {
                const Vector3 at = model->GetPosition();
                // Keeps the gap between the grabbed point and the model, so the saw does not jump
                // to the finger. With the model at x 1.0 and the hit at 1.3 the gap is 0.3;
                // dragging to 1.5 puts the model at 1.2.
                initialMousePos = Vector3(hit.point.x - at.x, zone->GetPosition().y, hit.point.z - at.z);
            }
        }
        else if (input.Held() && !toolActive)
        {
            if (ToolRays::FromCamera(input.Position(), DragRayLength, mask, hit))
            {
                const Vector3 at = model->GetPosition();
                const float y = zone->GetPosition().y;
                model->SetPosition(CheckForOrientation() ? Vector3(hit.point.x - initialMousePos.x, y, at.z)
                                                         : Vector3(at.x, y, hit.point.z - initialMousePos.z));
            }
        }
        else if (input.Up() && !toolActive && withinZone)
        {
            Engage();
            // Cleared so that this step's zone contact cannot engage the saw at the next one.
            withinZone = false;
        }
    }
    if (_isCutting)
        if (auto* haptics = Fathom::VibroManager::Current()) haptics->TransientHaptic(0.5f, 0.7f);
    PathFollower* follower = sawFollower.Get();
    if (follower && follower->IsActiveAndEnabled() && follower->ReachedEnd() && canFinish)
    {
        canFinish = false;
        // The line is baked before Retract moves the follower away from the end of the cut.
        if (TrailController* t = trail.Get()) t->SolidifyTrail();
        Retract();
        CameraShake::Shake(0.f, 0.f);
    }
}

void SawTool::Engage()
{
    toolActive = true;
    canFinish = true;
    _isCutting = true;
    if (PathFollower* follower = sawFollower.Get())
    {
        follower->GetGameObject().SetActive(true);
        // No speed is given, so the follower stays at the 0 that Retract left and waits for
        // MoveIn, 0.01 + 0.2 = 0.21 s after the release.
        PathTool::FollowPath(*follower, path.Get(), std::nullopt);
    }
    Invoke([this] { ToolActionStart(); }, EngageDelay);
}

void SawTool::ToolActionStart()
{
    ToggleSparks(true);
    // Asked for 10 s; the end of the path cancels whatever is left.
    CameraShake::Shake(ShakeTime, ShakePower);
    Invoke([this] { MoveIn(); }, CutLeadIn);
    ToolBase::ToolActionStart();
}

void SawTool::MoveIn()
{
    if (PathFollower* follower = sawFollower.Get()) follower->speed = CutSpeed;
    if (TrailController* t = trail.Get())
    {
        t->SolidifyTrail();
        t->Emission(true, 0.f);
    }
    if (AudioSource* rasp = sound.Get()) rasp->Play();
}

void SawTool::Retract()
{
    _isCutting = false;
    ToggleSparks(false);
    if (AudioSource* rasp = sound.Get()) rasp->Stop();
    PathFollower* follower = sawFollower.Get();
    if (!follower) return;
    // Speed and distance go to 0 because later FollowPath calls keep the speed they find;
    // disabling the follower leaves its transform to MoveBack.
    follower->speed = 0.f;
    follower->distanceTravelled = 0.f;
    follower->SetEnabled(false);
    PathCreator* finished = path.Get();
    // Without a path the saw glides to where it already is, so the callback that ends the step is
    // still requested.
    const Vector3 back =
        finished ? finished->GetTransform().GetPosition() : follower->GetTransform().GetPosition();
    if (finished) finished->GetGameObject().SetActive(false);
    Ref<SawTool> self(this);
    PathTool::MoveBack(follower->GetTransform(), back,
                       [self]
                       {
                           if (SawTool* tool = self.Get()) tool->ToolEndCallBack();
                       });
}

void SawTool::ToolEndCallBack()
{
    // Dragging stays shut although this is cleared: UpdateToolPosition sets _positioning within
    // the same call. The step is finished before that moves on to the next.
    toolActive = false;
    ToolActionFinish();
    UpdateToolPosition();
}

void SawTool::ToggleSparks(bool aToggle)
{
    if (GameObject* s = sparks.Get()) s->SetActive(aToggle);
    if (Animator* blade = strokes.Get()) blade->SetEnabled(aToggle);
}

// Both limits are inclusive and the side does not matter: -0.015 is Near, 0.03 is Off. A NaN fails
// both tests and ends as Off.
int SawTool::ColorForOffset(float aOffset)
{
    const float d = std::fabs(aOffset);
    if (d <= PerfectOffset) return ArrowIndicator::Perfect;
    if (d <= NearOffset) return ArrowIndicator::Near;
    return ArrowIndicator::Off;
}

void SawTool::CheckArrow(Transform& aOther)
{
    const Transform* model = sawModel.Get();
    ArrowIndicator* indicator = arrowIndicator.Get();
    if (!model || !indicator) return;
    indicator->SetIndicatorColor(
        ColorForOffset(glm::dot(aOther.GetPosition() - model->GetPosition(), model->Right())));
}

void SawTool::Reflect(TypeBuilder<SawTool>& aType)
{
    aType.Base<ToolBase>()
        .Field("workZone", &SawTool::workZone)
        .Field("sawModel", &SawTool::sawModel)
        .Field("sawFollower", &SawTool::sawFollower)
        .Field("path", &SawTool::path)
        .Field("sawCam", &SawTool::sawCam)
        .Field("sparks", &SawTool::sparks)
        .Field("trail", &SawTool::trail)
        .Field("sound", &SawTool::sound)
        .Field("strokes", &SawTool::strokes);
}
} // namespace Kiln
