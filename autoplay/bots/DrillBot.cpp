/*
 * Plays the drill as a series of timed presses. PlayTool waits for the drill to stand ready at a
 * hole, presses, and then asks LetGo on each call whether to lift. The hole and press counters it
 * keeps decide which release rule LetGo applies, and Reset must clear them before a new run of
 * holes is counted from zero.
 */
#include "autoplay/bots/DrillBot.h"

#include "platform/path/PathCreator.h"
#include "tools/base/ArrowIndicator.h"
#include "tools/base/PathFollower.h"
#include "tools/drill/DrillTool.h"

namespace Kiln
{
using namespace Anvil;

bool DrillBot::LetGo(AutoplayMode aMode, int aStep, int aPress, float aHeld, bool aWithinZone, int aColor)
{
    // Tested before any rule, so a press whose zone or colour never comes still ends.
    if (aHeld >= GiveUp) return true;
    const bool green = aColor == ArrowIndicator::Perfect;
    if (aMode == AutoplayMode::Perfect) return aWithinZone && green;
    // Outside Perfect mode the rule cycles by hole: hole 0 waits for green, hole 1 takes any
    // colour within the zone, hole 2 follows the default case, and hole 3 starts over.
    switch (aStep % 3)
    {
    case 0:
        return aWithinZone && green;
    case 1:
        return aWithinZone;
    default:
        // The first press is lifted on time alone, wherever the drill is; later presses on that
        // hole wait for the zone but let go only off green.
        if (aPress == 0) return aHeld >= EarlyRelease;
        return aWithinZone && !green;
    }
}

void DrillBot::Reset()
{
    _hole = nullptr;
    // The first hole found raises this to 0.
    _step = -1;
    _press = 0;
    _ready = _held = 0.f;
    _holding = false;
}

void DrillBot::PlayTool(BotContext& aContext, DrillTool& aDrill)
{
    if (_holding)
    {
        _held += aContext.deltaTime;
        const ArrowIndicator* indicator = aDrill.arrowIndicator.Get();
        const int color = indicator ? indicator->lastColorIndex : ArrowIndicator::Off;
        if (LetGo(aContext.mode, _step, _press, _held, aDrill.WithinZone(), color))
        {
            aContext.input.Release();
            _holding = false;
            ++_press;
            _ready = 0.f;
        }
        return;
    }
    const PathFollower* follower = aDrill.drillFollower.Get();
    const PathCreator* hole = aDrill.path.Get();
    const bool ready =
        follower && follower->IsEnabled() && hole && !aDrill.toolActive && !aDrill.IsPositioning();
    if (!ready)
    {
        _ready = 0.f;
        return;
    }
    // A changed path pointer marks a new hole; repeated presses on the same path keep the step and
    // raise only _press.
    if (hole != _hole)
    {
        _hole = hole;
        ++_step;
        _press = 0;
    }
    _ready += aContext.deltaTime;
    if (_ready < Settle) return;
    aContext.input.Press(ScreenAt({0.5f, 0.3f}));
    _holding = true;
    _held = 0.f;
}
} // namespace Kiln
