#pragma once
// HoldingToolBot: the shared part of the bots that work a tool of the workshop
// (ruler, bender, welder): each handles the frames in which its tool is live
// in play, and works the pointer as a person does, pressing, dragging and
// lifting the finger. Those steered with the touch stick hold the finger
// down and slide it sideways until the stick shows the deflection they want,
// watching the knob rather than counting pixels.
#include "autoplay/AutoplayBot.h"

#include <string_view>

namespace Kiln
{
class TouchStickController;

class HoldingToolBot : public AutoplayBot
{
  public:
    explicit HoldingToolBot(std::string_view aToolType) : _toolType(aToolType) {}

    [[nodiscard]] bool Handles(const BotContext& aContext) const override;

  protected:
    // The live tool this bot plays, or null.
    [[nodiscard]] Anvil::Component* Tool() const;
    // Where the finger goes down to steer: the lower middle of the screen.
    [[nodiscard]] static Anvil::Vector2 StickHome();
    // Slides the held finger so the stick's horizontal deflection approaches aTarget (-1 to 1).
    static void Steer(BotContext& aContext, float aTarget);
    [[nodiscard]] static TouchStickController* Stick();

  private:
    std::string_view _toolType;
};
} // namespace Kiln
