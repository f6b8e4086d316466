#pragma once
// SawBot: plays the hand saw. Once the saw is ready on its line it presses
// on the saw, drags it sideways onto the line, holds still a moment (so the
// saw's trigger has seen where it is) and lets go; the saw then cuts alone.
//
// Perfect: the blade lands on the line's centre every time.
// Sloppy: by step, in turn, on the line; a little beside it (near, not
// perfect); first well outside the line's zone (the release does nothing)
// and then off the centre but inside the zone. That earns one or two stars.
#include "autoplay/tools/GestureToolBot.h"

namespace Anvil
{
class PathCreator;
}

namespace Kiln
{
class SawTool;

class SawBot : public GestureToolBot
{
  public:
    static constexpr float Settle = 0.25f; // the saw has been ready this long before the press
    static constexpr float DragTime = 0.35f;
    static constexpr float HoldTime = 0.15f;
    static constexpr float Missed = 0.09f; // beside the line and outside its zone

    SawBot() : GestureToolBot("saw", "SawTool") {}

    // How far beside the line's centre the bot puts the blade on attempt aAttempt of step aStep.
    [[nodiscard]] static float OffsetFor(AutoplayMode aMode, int aStep, int aAttempt);

  protected:
    void PlayTool(BotContext& aContext, Anvil::Component& aTool) override;
    void Play(BotContext& aContext, SawTool& aSaw);
};
} // namespace Kiln
