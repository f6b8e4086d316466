#pragma once
// OrderCardBot: answers the order card as a person does, by tapping its
// buttons through the pointer (the card is a world-space sign, so the tap
// goes where the main camera shows the button). It waits until the card has
// come up and the customer has faded in, then taps "Accept"; sloppy taps
// "Cancel" on the first card of each level and takes the next one.
#include "autoplay/AutoplayBot.h"

#include <optional>
#include <string>

namespace Anvil
{
class UIWidget;
}

namespace Kiln
{
class Order;

class OrderCardBot : public AutoplayBot
{
  public:
    static constexpr float Settle = 1.4f; // the card's show and the customer's fade
    static constexpr float Repeat = 1.5f; // a tap that did not take is tried again

    // The card waiting for an answer, or null.
    [[nodiscard]] static Order* ShownCard();
    // Where the card's button of that object name is on the screen, in pixels; none when hidden.
    [[nodiscard]] static std::optional<Anvil::Vector2> ButtonPoint(const Order& aCard, const char* aButton);

    [[nodiscard]] const char* Name() const override { return "order card"; }
    [[nodiscard]] bool Handles(const BotContext& aContext) const override
    {
        return aContext.situation == Situation::Order;
    }
    void Enter(BotContext& aContext) override;
    void Act(BotContext& aContext) override;

  private:
    float _nextTap = 0.f;
    std::string _cancelledIn; // the level whose first card sloppy cancelled
};
} // namespace Kiln
