#pragma once
// RestartBot: a sloppy player's second thoughts. Once in a run, a few seconds
// into a tool's work in the run's second level, it taps the in-game restart
// button: the level comes back behind the transition with the order taken up
// again at the saved piece, and nothing saved is lost. Where there is no such
// button (a practice bench) it leaves the tool to its bot.
#include "autoplay/bots/TapBot.h"

namespace Kiln
{
class RestartBot : public TapBot
{
  public:
    static constexpr float WorkBeforeRestart = 3.f; // seconds of the tool at work

    RestartBot();

    [[nodiscard]] bool Handles(const BotContext& aContext) const override;
};
} // namespace Kiln
