#pragma once
// GemTrigger: collects a gem: whatever enters the gem's trigger volume gets a
// "+1" Coin flying label over it, and the gem switches itself off for the
// rest of the level.
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/Component.h"

namespace Kiln
{
class GemTrigger : public Anvil::Component
{
  public:
    void OnTriggerEnter(Anvil::Collider& aOther) override;
    [[nodiscard]] bool Ticks() const override { return false; }
    static void Reflect(Anvil::TypeBuilder<GemTrigger>&) {}
};
} // namespace Kiln
