#pragma once
// IOrderPool: what the stage controller needs of a level's orders: how many
// the level offers, and which one to offer. The orders manager of a level
// implements it; a level without orders has none, and the stage controller
// then offers nothing.
namespace Kiln
{
class IOrderPool
{
  public:
    virtual ~IOrderPool() = default;
    // Orders in the level's pool.
    [[nodiscard]] virtual int OrderCount() const = 0;
    // The order the level offers, an index into its pool.
    virtual void SetOfferedOrder(int aOrderIndex) = 0;
};
} // namespace Kiln
