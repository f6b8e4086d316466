#pragma once
// BenderBot: plays the bender. When the bender has settled on its pivot it
// puts a finger down where the touch stick opens and steers the stick to
// turn the bender (and the piece) towards the step's target direction,
// easing off as it closes in, and lifts the finger once the indicator has
// shown green for a moment.
//
// Perfect: every bend ends on the target.
// Sloppy: lets go too early on every other bend (the first, the third...),
// with the bender still well off the target (yellow), so the activity earns
// one or two stars.
#include "autoplay/tools/GestureToolBot.h"

namespace Kiln
{
class BenderTool;

class BenderBot : public GestureToolBot
{
  public:
    static constexpr float Settle = 0.3f;               // a moment to see the bender stand still
    static constexpr float SloppyReleaseDegrees = 35.f; // off the target when sloppy lets go
    static constexpr float GreenHold = 0.15f;           // seconds of green before letting go
    static constexpr float OnTarget = 3.f;              // degrees
    static constexpr float FullTurn = 25.f;             // degrees off that take the full stick

    BenderBot() : GestureToolBot("bend", "BenderTool") {}

    // The stick's x for a bender aDegrees off its target (signed about the vertical).
    [[nodiscard]] static float StickFor(float aDegrees);

  protected:
    void PlayTool(BotContext& aContext, Anvil::Component& aTool) override;
    void Play(BotContext& aContext, BenderTool& aBender);
    void Reset() override { _green = 0.f; }

  private:
    float _green = 0.f; // seconds the indicator has shown green during this bend
};
} // namespace Kiln
