/*
 * Holds one finger down per seam and lets the time held choose how far the stick leans, with the
 * tool's active flag marking where a seam starts and ends.
 */
#include "autoplay/bots/WeldBot.h"

#include "tools/welding/WeldTool.h"

namespace Kiln
{
void WeldBot::Enter(BotContext& aContext)
{
    aContext.input.Release();
    _held = 0.f;
}

void WeldBot::Act(BotContext& aContext)
{
    auto* welder = static_cast<WeldTool*>(Tool());
    if (!welder) return;
    if (!welder->toolActive)
    {
        // Between seams: lift the finger, since a finger already down welds nothing.
        aContext.input.Release();
        _held = 0.f;
        return;
    }
    if (!aContext.input.IsDown())
    {
        aContext.input.Press(StickHome());
        return;
    }
    _held += aContext.deltaTime;
    float target = GoodDeflection;
    // Sloppy holds 0.2 until 1.6 seconds, then 1.0 until 2.0 seconds, and after that the same 0.6
    // as perfect.
    if (aContext.mode == AutoplayMode::Sloppy)
    {
        if (_held < 1.6f)
            target = SlowDeflection;
        else if (_held < 2.0f)
            target = FastDeflection;
    }
    Steer(aContext, target);
}
} // namespace Kiln
