#pragma once
// IOrderReward: what the debriefing asks of a level's orders: the cost of
// the order in progress (the reward it shows). The level's orders manager
// implements it; a level without orders has none, and the debriefing then
// shows a reward of 0.
#include <optional>

namespace Kiln
{
class IOrderReward
{
  public:
    virtual ~IOrderReward() = default;
    // The current order's cost, or nothing when no order is in progress.
    [[nodiscard]] virtual std::optional<int> CurrentOrderCost() const = 0;
};
} // namespace Kiln
