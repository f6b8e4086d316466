#pragma once
// RulerBot: plays the ruler. Once the ruler has turned to the next line it
// puts a finger on the piece beside the line, drags the measuring point onto
// the line over a few tenths of a second, holds still a moment and lets go;
// then it waits for the pencil to finish the line. Perfect lays the point on
// the line. Sloppy first lets go well off the line (outside its zone, which
// does nothing) and then, on the first line, lays it a little beside the
// line (yellow), so the activity earns fewer stars.
#include "autoplay/bots/HoldingToolBot.h"

namespace Kiln
{
class RulerBot : public HoldingToolBot
{
  public:
    static constexpr float SettleSeconds = 1.2f; // the ruler's turn and the work zone's move
    static constexpr float DragSeconds = 0.4f;
    static constexpr float HoldSeconds = 0.15f;
    static constexpr float MissOffset = 0.16f;  // well outside the line's zone
    static constexpr float NearOffset = 0.015f; // inside it, yellow

    RulerBot() : HoldingToolBot("RulerTool") {}
    [[nodiscard]] const char* Name() const override { return "ruler"; }
    void Enter(BotContext& aContext) override;
    void Act(BotContext& aContext) override;

  private:
    const void* _line = nullptr; // the line being worked
    float _clock = 0.f;          // seconds into the current attempt
    int _attempt = 0;            // attempts at this line
};
} // namespace Kiln
