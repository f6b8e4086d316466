#pragma once
// DrillBot: plays the drill. Once the drill is ready over its hole it holds
// the finger down, drilling in, and lets go when the bit is inside the
// hole's zone and the drill's indicator shows green (the drill sways in the
// hand, so the bot waits for the moment it is centred).
//
// Perfect: every hole is let go on green.
// Sloppy: by step, in turn, on green; as soon as the bit is in the zone,
// whatever the colour; and first too early (short of the zone, so the bit
// backs out) and then, on the second press, once the colour is not green.
// That earns one or two stars.
#include "autoplay/tools/GestureToolBot.h"

namespace Anvil
{
class PathCreator;
}

namespace Kiln
{
class DrillTool;

class DrillBot : public GestureToolBot
{
  public:
    static constexpr float Settle = 0.3f;
    static constexpr float EarlyRelease = 0.25f; // seconds into the sloppy bot's too-early press
    static constexpr float GiveUp = 6.f;         // a press is never held longer than this

    DrillBot() : GestureToolBot("drill", "DrillTool") {}

    // Whether the bot lets go now, on press aPress of step aStep, aHeld seconds in.
    [[nodiscard]] static bool LetGo(AutoplayMode aMode, int aStep, int aPress, float aHeld, bool aWithinZone,
                                    int aColor);

  protected:
    void PlayTool(BotContext& aContext, Anvil::Component& aTool) override;
    void Play(BotContext& aContext, DrillTool& aDrill);
    void Reset() override;

  private:
    float _held = 0.f;
    bool _holding = false;
};
} // namespace Kiln
