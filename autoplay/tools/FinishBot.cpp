/*
 * Runs a clock while the button is showing and taps from it; a frame without a button sets it back
 * to zero.
 */
#include "autoplay/tools/FinishBot.h"

#include "autoplay/ScreenReader.h"
#include "platform/ui/UIWidget.h"

namespace Kiln
{
void FinishBot::Enter(BotContext& aContext)
{
    ToolBot::Enter(aContext);
    _shownFor = 0.f;
}

void FinishBot::Work(Anvil::Component& aTool, BotContext& aContext)
{
    Anvil::UIWidget* button = ScreenReader::FirstButton(aTool);
    if (!button)
    {
        _shownFor = 0.f;
        return;
    }
    _shownFor += aContext.deltaTime;
    if (_shownFor < Look) return;
    Tap(aContext, ScreenReader::ScreenPoint(*button));
    // Leaves 1.6 - 1.5 = 0.1 s on the clock, so the next tap needs another 1.5 s.
    _shownFor = Look - Repeat;
}
} // namespace Kiln
