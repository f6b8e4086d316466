/*
 * Keeps the pointer down across frames with its own _holding flag instead of a queued gesture,
 * because the moment of release depends on what the drill reports each frame. While held, a frame
 * adds to _held and asks LetGo; otherwise ReadyFor gates the next press and moves the step index
 * on. Tried runs only after the release, so LetGo sees the same Attempt value throughout one
 * press, 0 for the first.
 */
#include "autoplay/tools/DrillBot.h"

#include "platform/path/PathCreator.h"
#include "tools/base/ArrowIndicator.h"
#include "tools/base/PathFollower.h"
#include "tools/drill/DrillTool.h"

namespace Kiln
{
using namespace Anvil;

bool DrillBot::LetGo(AutoplayMode aMode, int aStep, int aPress, float aHeld, bool aWithinZone, int aColor)
{
    // Checked before mode and zone, so a press that never meets its condition still ends, after 6
    // s.
    if (aHeld >= GiveUp) return true;
    const bool green = aColor == ArrowIndicator::Perfect;
    if (aMode == AutoplayMode::Perfect) return aWithinZone && green;
    switch (aStep % 3)
    {
    case 0:
        return aWithinZone && green;
    case 1:
        return aWithinZone;
    default:
        // On steps 2, 5, 8 and so on, press 0 ends at 0.25 s wherever the bit is; later presses
        // need the zone and a colour other than green.
        if (aPress == 0) return aHeld >= EarlyRelease;
        return aWithinZone && !green;
    }
}

void DrillBot::Reset()
{
    _held = 0.f;
    _holding = false;
}

void DrillBot::PlayTool(BotContext& aContext, Component& aTool)
{
    if (auto* tool = dynamic_cast<DrillTool*>(&aTool)) Play(aContext, *tool);
}

void DrillBot::Play(BotContext& aContext, DrillTool& aDrill)
{
    if (_holding)
    {
        _held += aContext.deltaTime;
        const ArrowIndicator* indicator = aDrill.arrowIndicator.Get();
        const int color = indicator ? indicator->lastColorIndex : ArrowIndicator::Off;
        if (LetGo(aContext.mode, StepIndex(), Attempt(), _held, aDrill.WithinZone(), color))
        {
            aContext.input.Release();
            _holding = false;
            Tried();
        }
        return;
    }
    const PathFollower* follower = aDrill.drillFollower.Get();
    const PathCreator* hole = aDrill.path.Get();
    const bool ready =
        follower && follower->IsEnabled() && hole && !aDrill.toolActive && !aDrill.IsPositioning();
    // The hole's address serves as the step's identity: a new pointer means the next step and sets
    // Attempt back to 0.
    if (!ReadyFor(hole, ready, Settle, aContext.deltaTime)) return;
    aContext.input.Press(Gesture::ScreenAt({0.5f, 0.3f}));
    _holding = true;
    _held = 0.f;
}
} // namespace Kiln
