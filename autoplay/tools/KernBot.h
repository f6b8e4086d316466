#pragma once
// KernBot: plays the centre punch. Once the punch is ready over its mark it
// presses on the piece straight below the punch (so the punch follows the
// finger one to one), drags it until the pointer mark sits on the mark,
// holds still a moment and lets go; the punch then strikes alone.
//
// Perfect: the pointer mark lands on the mark's centre every time.
// Sloppy: by step, in turn, on the centre; a little beside it (near); first
// well outside the mark's zone (the release does nothing) and then off the
// centre but inside the zone. That earns one or two stars.
#include "autoplay/tools/GestureToolBot.h"

namespace Anvil
{
class PathCreator;
}

namespace Kiln
{
class KernTool;

class KernBot : public GestureToolBot
{
  public:
    static constexpr float Settle = 0.25f;
    static constexpr float DragTime = 0.4f;
    static constexpr float HoldTime = 0.15f;
    static constexpr float Missed = 0.12f; // beside the mark and outside its zone

    KernBot() : GestureToolBot("punch", "KernTool") {}

    // How far beside the mark's centre (along world x) the bot puts the pointer mark.
    [[nodiscard]] static float OffsetFor(AutoplayMode aMode, int aStep, int aAttempt);

  protected:
    void PlayTool(BotContext& aContext, Anvil::Component& aTool) override;
    void Play(BotContext& aContext, KernTool& aPunch);
};
} // namespace Kiln
