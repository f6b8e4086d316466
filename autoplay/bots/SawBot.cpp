/*
 * Waits until the saw has stood idle at a line for a settling time, then queues one gesture that
 * drags the blade to that line plus an offset. The offset depends on the mode, on how many lines
 * have come up since the last reset and on the tries at this one, so a repeat can land elsewhere.
 */
#include "autoplay/bots/SawBot.h"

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
    // Line index 4 gives 1 and lands 0.016 off; index 5 gives 2, so it misses first and lands at
    // -0.032 on the next try.
    switch (aStep % 3)
    {
    case 0:
        return 0.f;
    case 1:
        return 0.016f; // near
    default:
        return aAttempt == 0 ? Missed : -0.032f; // outside the zone, then off
    }
}

void SawBot::Reset()
{
    _line = nullptr;
    // The first line raises this to 0, so a sloppy run starts with a centred cut.
    _step = -1;
    _attempt = 0;
    _ready = 0.f;
}

void SawBot::PlayTool(BotContext& aContext, SawTool& aSaw)
{
    const PathFollower* follower = aSaw.sawFollower.Get();
    const Transform* model = aSaw.sawModel.Get();
    const PathCreator* line = aSaw.path.Get();
    const bool ready =
        follower && follower->IsEnabled() && model && line && !aSaw.toolActive && !aSaw.IsPositioning();
    if (!ready)
    {
        // An interruption restarts the wait, so Settle counts unbroken readiness.
        _ready = 0.f;
        return;
    }
    if (line != _line)
    {
        _line = line;
        ++_step;
        _attempt = 0;
    }
    _ready += aContext.deltaTime;
    if (_ready < Settle) return;
    _ready = 0.f;
    // The blade moves along one world axis; put it beside the line's centre by the offset.
    const bool alongX = aSaw.CheckForOrientation();
    const Vector3 from = model->GetPosition();
    const Vector3 zone = line->GetTransform().GetPosition();
    const float offset = OffsetFor(aContext.mode, _step, _attempt++);
    Vector3 to = from;
    if (alongX)
        to.x = zone.x + offset;
    else
        to.z = zone.z + offset;
    _gesture.Press(At(from)).Glide(At(to), DragTime).Hold(HoldTime).Release().Hold(0.1f);
}
} // namespace Kiln
