#pragma once
// WeldBot: plays the welder. When the torch is ready it puts a finger down
// and sways the stick into the good band until the seam is done, then lifts
// the finger for the next seam. Perfect keeps the stick at 0.6 all along.
// Sloppy dawdles at 0.2 over the first part of every seam and rushes past
// 0.95 for a moment on the way, so some of the held time falls outside the
// good band and the seams rate one or two stars.
#include "autoplay/bots/HoldingToolBot.h"

namespace Kiln
{
class WeldBot : public HoldingToolBot
{
  public:
    static constexpr float GoodDeflection = 0.6f;
    static constexpr float SlowDeflection = 0.2f;
    static constexpr float FastDeflection = 1.f;

    WeldBot() : HoldingToolBot("WeldTool") {}
    [[nodiscard]] const char* Name() const override { return "weld"; }
    void Enter(BotContext& aContext) override;
    void Act(BotContext& aContext) override;

  private:
    float _held = 0.f; // seconds the finger has been down on this seam
};
} // namespace Kiln
