#pragma once
// AutoplayBot: one bot of the autoplayer, for one kind of situation. Every
// frame the autoplayer reads what is on screen and hands the frame to the
// first bot that handles it; the bot then works the pointer (BotContext's
// input) as a person would. Bots of later tools join by being added ahead
// of the general ones, so they see a situation first.
#include "autoplay/AutoplayMode.h"
#include "autoplay/BotInput.h"
#include "autoplay/ScreenReader.h"

#include <string>

namespace Kiln
{
// What the bots achieved so far in the run.
struct AutoplayProgress
{
    int levelsCompleted = 0; // debriefings claimed
    int gameOvers = 0;
    int restarts = 0;         // game-over screens restarted
    int midOrderRestarts = 0; // levels restarted from the in-game button while a tool was at work
    std::string lastLevel;    // scene of the level being played
};

struct BotContext
{
    BotInput& input;
    Situation situation = Situation::Idle;
    AutoplayMode mode = AutoplayMode::Perfect;
    float deltaTime = 0.f;     // unscaled seconds since the last frame
    float situationTime = 0.f; // unscaled seconds the situation has lasted
    AutoplayProgress& progress;
};

class AutoplayBot
{
  public:
    virtual ~AutoplayBot() = default;
    [[nodiscard]] virtual const char* Name() const = 0;
    [[nodiscard]] virtual bool Handles(const BotContext& aContext) const = 0;
    // The bot takes over (the situation changed to one it handles).
    virtual void Enter(BotContext& aContext) { (void)aContext; }
    // One frame of the situation.
    virtual void Act(BotContext& aContext) = 0;
    // Another bot takes over; by default the pointer is lifted.
    virtual void Leave(BotContext& aContext) { aContext.input.Release(); }
};
} // namespace Kiln
