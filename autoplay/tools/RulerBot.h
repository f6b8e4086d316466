#pragma once
// RulerBot: plays the ruler. Once the ruler has turned to the next line (and
// its work zone has moved there) it puts a finger on the piece beside the
// line, drags the measuring point onto the line, holds still a moment and
// lets go; the pencil then draws the line by itself.
//
// Perfect: the point lands on the line every time.
// Sloppy: first lets go well off the line (outside its zone: nothing
// happens) and then, on the first line, a little beside it (yellow), so the
// activity earns one or two stars.
#include "autoplay/tools/GestureToolBot.h"

namespace Kiln
{
class RulerTool;

class RulerBot : public GestureToolBot
{
  public:
    static constexpr float Settle = 1.2f; // the ruler's turn (0.5 s) and the work zone's move (1 s)
    static constexpr float DragTime = 0.4f;
    static constexpr float HoldTime = 0.15f;
    static constexpr float Missed = 0.16f; // beside the line and outside its zone
    static constexpr float Near = 0.015f;  // inside the zone, yellow
    static constexpr float Start = 0.3f;   // the finger goes down this far beside the line

    RulerBot() : GestureToolBot("ruler", "RulerTool") {}

    // How far beside the line the bot lets go on attempt aAttempt of step aStep.
    [[nodiscard]] static float OffsetFor(AutoplayMode aMode, int aStep, int aAttempt);

  protected:
    void PlayTool(BotContext& aContext, Anvil::Component& aTool) override;
    void Play(BotContext& aContext, RulerTool& aRuler);
};
} // namespace Kiln
