/*
 * Supplies TapBot with a button finder and a callback, and narrows when the bot may step in. The
 * callback raises the restart count that Handles requires to be zero, so once it has run the bot
 * declines every later frame.
 */
#include "autoplay/bots/RestartBot.h"

#include "autoplay/ScreenReader.h"
#include "ui/buttons/UIButtonTrigger.h"
#include "ui/ingame/ButtonsBar.h"

namespace Kiln
{
using namespace Anvil;

namespace
{
std::optional<Vector2> RestartButton()
{
    auto* bar = dynamic_cast<ButtonsBar*>(ScreenReader::ActiveView("ButtonsBar"));
    UIButtonTrigger* trigger = bar ? bar->btnRestart.Get() : nullptr;
    UIWidget* widget = trigger ? trigger->GetGameObject().GetComponent<UIWidget>() : nullptr;
    // A button that cannot be touched or is mostly faded gives no point, which also makes Handles
    // decline.
    if (!widget || !widget->IsTouchable() || widget->FinalAlpha() <= 0.5f) return std::nullopt;
    return ScreenReader::ScreenPoint(*widget);
}
} // namespace

RestartBot::RestartBot()
    : TapBot("restart mid-order", Situation::Working, RestartButton, 0.f, 1.5f,
             [](BotContext& aContext) { ++aContext.progress.midOrderRestarts; })
{
}

bool RestartBot::Handles(const BotContext& aContext) const
{
    return aContext.mode == AutoplayMode::Sloppy && aContext.progress.midOrderRestarts == 0 &&
           aContext.progress.levelsCompleted == 1 && aContext.situation == Situation::Working &&
           aContext.situationTime >= WorkBeforeRestart && RestartButton();
}
} // namespace Kiln
