/*
 * Plays one seam per finger hold: a press at the stick's home, then on each later frame the held
 * time picks a deflection and StickSteer slides the finger towards it, until the tool is no longer
 * active.
 */
#include "autoplay/tools/WeldBot.h"

#include "autoplay/tools/StickSteer.h"
#include "tools/welding/WeldTool.h"

namespace Kiln
{
float WeldBot::DeflectionFor(AutoplayMode aMode, float aHeld)
{
    if (aMode == AutoplayMode::Sloppy)
    {
        // Sloppy, by example: 1.0 s gives 0.2, 1.8 s gives 1, 2.5 s gives 0.6.
        if (aHeld < SlowUntil) return SlowDeflection;
        if (aHeld < FastUntil) return FastDeflection;
    }
    return GoodDeflection;
}

void WeldBot::PlayTool(BotContext& aContext, Anvil::Component& aTool)
{
    if (auto* welder = dynamic_cast<WeldTool*>(&aTool)) Play(aContext, *welder);
}

void WeldBot::Play(BotContext& aContext, WeldTool& aWelder)
{
    if (!aContext.input.IsDown())
    {
        if (!ReadyFor(aWelder.path.Get(), aWelder.toolActive, Settle, aContext.deltaTime)) return;
        Tried();
        aContext.input.Press(StickSteer::Home());
        _held = 0.f;
        return;
    }
    if (!aWelder.toolActive)
    {
        aContext.input.Release(); // the seam is done
        return;
    }
    _held += aContext.deltaTime;
    StickSteer::Toward(aContext.input, DeflectionFor(aContext.mode, _held));
}
} // namespace Kiln
