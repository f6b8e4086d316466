/*
 * Turns a press, drag and release of the pointer into one drawn line, worked frame by frame in
 * OnToolUpdate. A release in the zone calls Draw, which rewinds the follower and leaves it to
 * FollowerMoveDelay to set it going; later frames compare its distance with the path's length and
 * call ToolActionFinish at the end. Both delayed calls carry the value _line had when they were
 * queued, and ToolActionFinish raises it, so a call left from an ended step finds another number
 * and does nothing.
 */
#include "tools/marking/RulerTool.h"

#include "core/delayed/LoomDelayed.h"
#include "core/log/L.h"
#include "gameplay/workobjects/ActivityController.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/Input.h"
#include "platform/path/PathCreator.h"
#include "platform/physics/Physics.h"
#include "platform/render/Animator.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RefField.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"
#include "platform/tween/TransformTweens.h"
#include "tools/ToolsTypes.h"
#include "tools/base/ArrowIndicator.h"
#include "tools/base/PathFollower.h"
#include "tools/base/PathTool.h"
#include "tools/base/ToolRays.h"
#include "tools/base/TrailController.h"
#include "tools/marking/PencilZone.h"

#include <cmath>

namespace Kiln
{
using namespace Anvil;

void RulerTool::Start()
{
    ToolBase::Start();
    mask = ToolRays::LayerMask(WorkZoneLayer);
    UpdateToolPosition();
}

// Both limits are inclusive and tested from the tightest up: 0.01 gives Perfect, 0.015 Near and
// 0.03 Off. A NaN fails both tests and comes out as Off.
int RulerTool::OffsetColor(float aOffset)
{
    if (aOffset <= PerfectOffset) return ArrowIndicator::Perfect;
    if (aOffset <= NearOffset) return ArrowIndicator::Near;
    return ArrowIndicator::Off;
}

// False while the follower is missing or disabled or there is no path, so a step cannot end by
// arrival then. It stays true for as long as the distance is at the end, which is why OnToolUpdate
// also asks canFinish.
bool RulerTool::PencilArrived() const
{
    const PathFollower* follower = rulerFollower.Get();
    const PathCreator* line = path.Get();
    return follower && line && follower->IsActiveAndEnabled() &&
           follower->distanceTravelled >= line->Path().Length();
}

void RulerTool::OnToolUpdate()
{
    const GameManager* game = GameManager::Instance();
    if (!IsInputActive() || !game || game->GameState() != GameManager::GameStates::GamePlay) return;
    if (Input::GetKeyDown(KeyCode::Space))
    {
        // The return keeps this frame's pointer input away from the step that has just begun.
        ToolActionFinish();
        return;
    }
    const ToolInput& pointer = Pointer();
    if (pointer.Down() && !toolActive)
        canFinish = false;
    else if (pointer.Held())
    {
        RaycastHit hit;
        if (Transform* pivot = rulerPivot.Get();
            pivot && ToolRays::FromCamera(pointer.Position(), RayLength, mask, hit))
            pivot->SetPosition(hit.point);
    }
    else if (pointer.Up() && !toolActive && withinZone)
    {
        // Draw has to run before the arrival check below: it sets distanceTravelled back to 0, and
        // with canFinish true a distance left from the previous line would end this one in the
        // frame it began.
        Draw();
        Ref<RulerTool> self(this);
        // If _line is 4 at the release and Space makes it 5 within StartDelay, the comparison
        // fails and ToolActionStart is not called for the ended step.
        const std::uint64_t line = _line;
        Loom::LoomDelayed::Call(StartDelay,
                                [self, line]
                                {
                                    RulerTool* tool = self.Get();
                                    if (tool && tool->_line == line) tool->ToolActionStart();
                                });
        // toolActive keeps a second release from drawing while the pencil runs, and canFinish lets
        // its arrival end the step.
        toolActive = true;
        canFinish = true;
        withinZone = false;
    }
    if (PencilArrived())
    {
        if (canFinish) ToolActionFinish();
        toolActive = false;
    }
}

void RulerTool::Draw()
{
    if (PathFollower* follower = rulerFollower.Get())
    {
        follower->distanceTravelled = 0.f;
        follower->speed = 0.f;
    }
    Transform* model = rulerModel.Get();
    if (model) model->GetGameObject().SetActive(true);
    if (Animator* anim = pencilAnim.Get()) anim->Play(DrawState);
    if (AudioSource* sound = drawSound.Get()) sound->Play();
    const PathCreator* line = path.Get();
    const Transform* point = rulerPoint.Get();
    if (model && line && point)
    {
        const Vector3 o = line->GetTransform().GetPosition();
        const Vector3 f = line->GetTransform().Forward();
        const Vector3 along = point->GetPosition() - o;
        // Removing the part along the unit vector f leaves only the sideways shift. With f = (0,
        // 0, 1) and along = (0.02, 0, 0.3), the dot product is 0.3 and v is (0.02, 0, 0).
        const Vector3 v = along - f * glm::dot(along, f); // from the line to the measuring point
        // Back to the parent's origin first, or the shifts of successive lines would add up.
        model->SetLocalPosition(Vector3(0.f));
        model->SetPosition(model->GetPosition() + v);
    }
    if (PencilZone* pencil = GetGameObject().GetComponentInChildren<PencilZone>()) pencil->ReadyToDraw();
    Ref<RulerTool> self(this);
    const std::uint64_t step = _line;
    Loom::LoomDelayed::Call(Time::FixedDeltaTime(),
                            [self, step]
                            {
                                RulerTool* tool = self.Get();
                                if (tool && tool->_line == step) tool->FollowerMoveDelay();
                            });
}

void RulerTool::FollowerMoveDelay()
{
    // A NaN, infinite, zero or negative drawSpeed becomes 0, which leaves the pencil standing at
    // the start.
    if (PathFollower* follower = rulerFollower.Get())
        follower->speed = std::isfinite(drawSpeed) && drawSpeed > 0.f ? drawSpeed : 0.f;
}

void RulerTool::InitializeTool(PathCreator* aPath)
{
    path = aPath;
    InitializeFollower();
}

void RulerTool::InitializeFollower()
{
    if (PathFollower* follower = rulerFollower.Get()) PathTool::FollowPath(*follower, path.Get(), 0.f);
    const PathCreator* line = path.Get();
    if (Transform* pivot = rulerPivot.Get(); pivot && line)
    {
        Vector3 p = pivot->GetPosition();
        // Only the height is taken from the line; x and z stay where the ruler was.
        p.y = line->GetTransform().GetPosition().y;
        pivot->SetPosition(p);
    }
    if (Transform* model = rulerModel.Get()) model->GetGameObject().SetActive(false);
}

void RulerTool::UpdateToolPosition()
{
    ActivityController* activity = Activity();
    if (!activity) return;
    Transform* step = activity->GetCurrentStep();
    if (!step) return;
    if (Transform* pivot = rulerPivot.Get()) TweenRotate(*pivot, step->GetRotation(), TurnSeconds);
    const PathCreator* line = path.Get();
    if (Transform* zone = workZone.Get(); zone && line)
        TweenMove(*zone, line->GetTransform().GetPosition(), ZoneSeconds);
}

void RulerTool::ToolActionFinish()
{
    // A new step begins: whatever the ended one still had pending is dropped.
    ++_line;
    toolActive = false;
    canFinish = false;
    ToolBase::ToolActionFinish();
    UpdateToolPosition();
    if (TrailController* line = trail.Get()) line->SolidifyTrail();
}

void RulerTool::CheckArrow(Transform& aOther)
{
    const Transform* point = rulerPoint.Get();
    ArrowIndicator* indicator = arrowIndicator.Get();
    if (!point || !indicator) return;
    // Only the distance along the point's right axis counts, in either direction. A difference of
    // (-0.015, 0, 0.4) with right = (1, 0, 0) gives 0.015, so Near, however far ahead the other
    // object is.
    const float offset = std::fabs(glm::dot(aOther.GetPosition() - point->GetPosition(), point->Right()));
    indicator->SetIndicatorColor(OffsetColor(offset));
}

void RulerTool::Reflect(TypeBuilder<RulerTool>& aType)
{
    aType.Base<ToolBase>()
        .Field("rulerPoint", &RulerTool::rulerPoint)
        .Field("rulerPivot", &RulerTool::rulerPivot)
        .Field("rulerFollower", &RulerTool::rulerFollower)
        .Field("rulerModel", &RulerTool::rulerModel)
        .Field("path", &RulerTool::path)
        .Field("drawSpeed", &RulerTool::drawSpeed)
        .Field("pencilAnim", &RulerTool::pencilAnim)
        .Field("trail", &RulerTool::trail)
        .Field("workZone", &RulerTool::workZone)
        .Field("drawSound", &RulerTool::drawSound);
}
} // namespace Kiln
