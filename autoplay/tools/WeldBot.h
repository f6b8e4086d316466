#pragma once
// WeldBot: plays the welder. When the torch is ready on its seam it puts a
// finger down where the touch stick opens and sways the stick sideways until
// the seam is done, then lifts the finger for the next seam (a finger
// already down when the torch becomes ready welds nothing).
//
// Perfect: keeps the stick at 0.6, in the good band, all along.
// Sloppy: dawdles at 0.2 over the first part of every seam and rushes past
// 0.95 for a moment on the way, so some of the held time falls outside the
// good band and the seams rate one or two stars.
#include "autoplay/tools/GestureToolBot.h"

namespace Kiln
{
class WeldTool;

class WeldBot : public GestureToolBot
{
  public:
    static constexpr float Settle = 0.2f;
    static constexpr float GoodDeflection = 0.6f;
    static constexpr float SlowDeflection = 0.2f;
    static constexpr float FastDeflection = 1.f;
    static constexpr float SlowUntil = 1.6f; // seconds into the seam the sloppy bot dawdles
    static constexpr float FastUntil = 2.0f; // and then rushes

    WeldBot() : GestureToolBot("weld", "WeldTool") {}

    // The deflection the bot holds aHeld seconds into a seam.
    [[nodiscard]] static float DeflectionFor(AutoplayMode aMode, float aHeld);

  protected:
    void PlayTool(BotContext& aContext, Anvil::Component& aTool) override;
    void Play(BotContext& aContext, WeldTool& aWelder);
    void Reset() override { _held = 0.f; }

  private:
    float _held = 0.f; // seconds the finger has been down on this seam
};
} // namespace Kiln
