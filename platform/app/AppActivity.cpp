/*
 * Translates SDL application and window events into a set of pause causes, one bit each. Handle
 * picks the cause and Set turns its bit on or off.
 */
#include "platform/app/AppActivity.h"

#include <SDL.h>

namespace Anvil
{
void AppActivity::Set(Cause aCause, bool aHolds)
{
    const auto bit = static_cast<std::uint8_t>(aCause);
    // Only the named bit changes: minimised and unfocused together are 1 | 4 = 5, and regaining
    // focus leaves 1, still paused. Repeating a notice changes nothing.
    _causes = aHolds ? static_cast<std::uint8_t>(_causes | bit) : static_cast<std::uint8_t>(_causes & ~bit);
}

void AppActivity::Handle(const SDL_Event& aEvent)
{
    switch (aEvent.type)
    {
    // Both notices of a pair set the same cause, so either one is enough.
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
        Set(Cause::Background, true);
        return;
    case SDL_APP_WILLENTERFOREGROUND:
    case SDL_APP_DIDENTERFOREGROUND:
        Set(Cause::Background, false);
        return;
    case SDL_WINDOWEVENT:
        break;
    default:
        return;
    }
    switch (aEvent.window.event)
    {
    case SDL_WINDOWEVENT_MINIMIZED:
        Set(Cause::Minimised, true);
        break;
    case SDL_WINDOWEVENT_RESTORED:
    // Maximising also ends the minimised state, so the cause clears even when no restored event
    // arrives.
    case SDL_WINDOWEVENT_MAXIMIZED:
        Set(Cause::Minimised, false);
        break;
    case SDL_WINDOWEVENT_HIDDEN:
        Set(Cause::Hidden, true);
        break;
    case SDL_WINDOWEVENT_SHOWN:
        Set(Cause::Hidden, false);
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        Set(Cause::Unfocused, true);
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        Set(Cause::Unfocused, false);
        break;
    default:
        break;
    }
}
} // namespace Anvil
