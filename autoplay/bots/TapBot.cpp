/*
 * Taps a target on a timer, with each tap spread over two calls of Act: one presses, the next
 * releases. The target is a function asked again for every tap, so a button that moves or appears
 * late is found where it is at that moment.
 */
#include "autoplay/bots/TapBot.h"

#include "platform/base/Log.h"
#include "platform/time/Time.h"
#include "platform/ui/UIWidget.h"

namespace Kiln
{
using namespace Anvil;

TapBot::TapBot(const char* aName, Situation aSituation, Target aTarget, float aSettle, float aRepeat,
               OnTap aOnTap)
    : _name(aName), _situation(aSituation), _target(std::move(aTarget)), _settle(aSettle), _repeat(aRepeat),
      _onTap(std::move(aOnTap))
{
}

TapBot::Target TapBot::ScreenPoint(Vector2 aRelative)
{
    return [aRelative]() -> std::optional<Vector2> { return ScreenReader::ScreenSize() * aRelative; };
}

TapBot::Target TapBot::ButtonOf(const char* aViewType)
{
    // Captures the pointer, not the text, so the view name must outlive the target, as a string
    // literal does.
    return [aViewType]() -> std::optional<Vector2>
    {
        Component* view = ScreenReader::ActiveView(aViewType);
        UIWidget* button = view ? ScreenReader::FirstButton(*view) : nullptr;
        if (!button) return std::nullopt;
        return ScreenReader::ScreenPoint(*button);
    };
}

void TapBot::Enter(BotContext& aContext)
{
    aContext.input.Release();
    // A moment on the situation's clock, not a countdown: the default 0.6 makes the first tap due
    // 0.6 seconds in.
    _nextTap = _settle;
}

void TapBot::Act(BotContext& aContext)
{
    // A press is always followed by its release on the next frame.
    if (aContext.input.IsDown())
    {
        aContext.input.Release();
        return;
    }
    if (aContext.situationTime < _nextTap) return;
    const std::optional<Vector2> point = _target ? _target() : std::nullopt;
    // The due time stays as it was, so the search repeats every frame until a target turns up.
    if (!point) return;
    aContext.input.Press(*point);
    Log::Info(std::string("Autoplay ► tap (") + _name + ") at frame " + std::to_string(Time::FrameCount()));
    _nextTap = aContext.situationTime + _repeat;
    if (_onTap) _onTap(aContext);
}
} // namespace Kiln
