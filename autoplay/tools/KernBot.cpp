/*
 * Plans each try as one complete gesture: find the step's zone, wait for ReadyFor, then queue
 * press, drag, hold and release. While the queue runs, the base class does not call PlayTool, so a
 * try can't be planned twice. If the same mark is ready again afterwards, the next try has a
 * higher Attempt and OffsetFor may choose another place.
 */
#include "autoplay/tools/KernBot.h"

#include "platform/path/PathCreator.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "tools/base/PathFollower.h"
#include "tools/base/ToolBase.h"
#include "tools/drill/KernTool.h"

namespace Kiln
{
using namespace Anvil;

namespace
{
// The step's zone: the object tagged "StepTrigger" on the step or below it.
const Transform* KernBotZone(const Transform& aStep)
{
    // The step itself is tested first, then its children depth first; the first match wins, and
    // null means no zone was found.
    if (aStep.GetGameObject().CompareTag(ToolBase::StepTriggerTag)) return &aStep;
    for (const Transform* child : aStep.Children())
        if (const Transform* zone = KernBotZone(*child)) return zone;
    return nullptr;
}
} // namespace

float KernBot::OffsetFor(AutoplayMode aMode, int aStep, int aAttempt)
{
    if (aMode == AutoplayMode::Perfect) return 0.f;
    switch (aStep % 3)
    {
    case 0:
        return 0.f;
    case 1:
        return 0.035f; // near
    default:
        // Try 0 goes 0.12 to one side, later tries 0.06 to the other.
        return aAttempt == 0 ? Missed : -0.06f; // outside the zone, then off
    }
}

void KernBot::PlayTool(BotContext& aContext, Component& aTool)
{
    if (auto* tool = dynamic_cast<KernTool*>(&aTool)) Play(aContext, *tool);
}

void KernBot::Play(BotContext& aContext, KernTool& aPunch)
{
    const PathFollower* follower = aPunch.kernFollower.Get();
    const Transform* model = aPunch.kernModel.Get();
    const PathCreator* mark = aPunch.path.Get();
    const Transform* zone = mark ? KernBotZone(mark->GetTransform()) : nullptr;
    const bool ready =
        follower && follower->IsEnabled() && model && zone && !aPunch.toolActive && !aPunch.IsPositioning();
    // Past this line mark, model and zone are not null, as ready covers them all.
    if (!ReadyFor(mark, ready, Settle, aContext.deltaTime)) return;
    const Vector3 centre = zone->GetPosition();
    // Takes x and z from the punch but the height from the zone, so the drag runs level with the
    // mark.
    const Vector3 below(model->GetPosition().x, centre.y, model->GetPosition().z);
    const Vector3 target = centre + Vector3(OffsetFor(aContext.mode, StepIndex(), Attempt()), 0.f, 0.f);
    // Must follow the OffsetFor call: counted earlier, the first try would read Attempt 1 and skip
    // the planned miss.
    Tried();
    _gesture.Press(Gesture::At(below))
        .Glide(Gesture::At(target), DragTime)
        .Hold(HoldTime)
        .Release()
        .Hold(0.1f);
}
} // namespace Kiln
