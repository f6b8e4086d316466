/*
 * Plans each try as one drag from the saw's present position to the line, changing a single world
 * coordinate. ReadyFor decides when to plan and which step and try it is, OffsetFor turns those
 * into a distance from the line's centre, and the base class then plays the queued gesture before
 * asking again.
 */
#include "autoplay/tools/SawBot.h"

#include "platform/path/PathCreator.h"
#include "platform/scene/Transform.h"
#include "tools/base/PathFollower.h"
#include "tools/saw/SawTool.h"

namespace Kiln
{
using namespace Anvil;

float SawBot::OffsetFor(AutoplayMode aMode, int aStep, int aAttempt)
{
    if (aMode == AutoplayMode::Perfect) return 0.f;
    switch (aStep % 3)
    {
    case 0:
        return 0.f;
    case 1:
        return 0.016f; // near
    default:
        // Try 0 lands 0.09 to one side, later tries 0.032 to the other.
        return aAttempt == 0 ? Missed : -0.032f; // outside the zone, then off
    }
}

void SawBot::PlayTool(BotContext& aContext, Component& aTool)
{
    if (auto* tool = dynamic_cast<SawTool*>(&aTool)) Play(aContext, *tool);
}

void SawBot::Play(BotContext& aContext, SawTool& aSaw)
{
    const PathFollower* follower = aSaw.sawFollower.Get();
    const Transform* model = aSaw.sawModel.Get();
    const PathCreator* line = aSaw.path.Get();
    const bool ready =
        follower && follower->IsEnabled() && model && line && !aSaw.toolActive && !aSaw.IsPositioning();
    // Once this passes, model and line are known to be set, so the reads below need no checks.
    if (!ReadyFor(line, ready, Settle, aContext.deltaTime)) return;
    // The blade moves along one world axis; put it beside the line's centre by the offset.
    const bool alongX = aSaw.CheckForOrientation();
    const Vector3 from = model->GetPosition();
    const Vector3 zone = line->GetTransform().GetPosition();
    const float offset = OffsetFor(aContext.mode, StepIndex(), Attempt());
    // Counted after the offset is read, so the first try is planned with Attempt 0.
    Tried();
    // Starts from the saw's own position so the other two coordinates stay put. With alongX, a
    // line at x = 1.2 and step 1, the drag ends at x = 1.216.
    Vector3 to = from;
    if (alongX)
        to.x = zone.x + offset;
    else
        to.z = zone.z + offset;
    _gesture.Press(Gesture::At(from)).Glide(Gesture::At(to), DragTime).Hold(HoldTime).Release().Hold(0.1f);
}
} // namespace Kiln
