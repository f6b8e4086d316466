#pragma once
// BenderBot: plays the bender. When the bender has settled on a pivot it
// puts a finger down and steers the stick to turn the bender (and the piece)
// towards the step's target direction, easing off as it closes in, and
// lifts the finger once the indicator has shown green for a moment. Sloppy
// lets go too early on every other bend (the first, the third...), with the bender still well off the
// target (yellow), so the activity earns fewer stars.
#include "autoplay/bots/HoldingToolBot.h"

namespace Kiln
{
class BenderBot : public HoldingToolBot
{
  public:
    static constexpr float SloppyReleaseDegrees = 35.f; // off the target when sloppy lets go

    BenderBot() : HoldingToolBot("BenderTool") {}
    [[nodiscard]] const char* Name() const override { return "bend"; }
    void Enter(BotContext& aContext) override;
    void Act(BotContext& aContext) override;

  private:
    float _green = 0.f; // seconds the indicator has shown green during this bend
    float _ready = 0.f; // seconds the bender has stood ready
    int _bends = 0;     // bends released
};
} // namespace Kiln
