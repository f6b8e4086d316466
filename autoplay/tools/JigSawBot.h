#pragma once
// JigSawBot: plays the jigsaw. Once the jigsaw is ready on its curve it puts
// a finger down (low on the screen, where the floating touch stick opens)
// and holds it while the jigsaw cuts, sliding the finger sideways to steer:
// it watches the blade's angle to the cut and how fast the drift turns it,
// and leans against both. When the step ends it lifts the finger.
//
// Perfect: steers the blade back at once and keeps it aligned.
// Sloppy: steers with a shaky hand (the stick swings back and forth), only
// reins the blade in once it is well off (past 25 degrees), and lets go once
// in the middle of a cut before pressing on. That rates one or two stars.
#include "autoplay/tools/GestureToolBot.h"

namespace Kiln
{
class JigSawTool;

class JigSawBot : public GestureToolBot
{
  public:
    static constexpr float Settle = 0.3f;
    static constexpr float Gain = 8.f;         // per second: how hard the perfect bot leans on an angle
    static constexpr float SloppyLimit = 25.f; // degrees the sloppy bot lets the blade wander
    static constexpr float ShakeDepth = 0.55f; // the sloppy bot's shaky hand on the stick
    static constexpr float ShakeRate = 2.4f;   // radians a second
    static constexpr float SloppyPause = 1.2f; // seconds into a cut the sloppy bot lets go once

    JigSawBot() : GestureToolBot("jigsaw", "JigSawTool") {}

    // The stick's x (-1..1) the bot holds for a blade aYaw degrees off the cut, turned by
    // aDrift degrees a second, with aAngleSpeed degrees a second at full deflection.
    [[nodiscard]] float StickFor(AutoplayMode aMode, float aYaw, float aDrift, float aAngleSpeed);

  protected:
    void PlayTool(BotContext& aContext, Anvil::Component& aTool) override;
    void Play(BotContext& aContext, JigSawTool& aSaw);
    void Reset() override;

  private:
    // The finger's x offset from where it went down, in pixels, for the stick's x.
    [[nodiscard]] static float PixelsFor(float aStick);

    Anvil::Vector2 _down{0.f, 0.f};
    float _held = 0.f;
    float _lastYaw = 0.f;
    float _lastStick = 0.f;
    bool _holding = false;
    bool _paused = false;   // the sloppy bot's one let-go of the step was made
    bool _swinging = false; // the sloppy bot is swinging the blade back
};
} // namespace Kiln
