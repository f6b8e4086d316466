#pragma once
// KernHoleController: a punch mark on the piece (an object with a trigger
// collider). When the drill bit's collider (tagged "Drill") enters it, the
// mark's object is destroyed: the drill has gone through it.
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/Component.h"

namespace Kiln
{
class KernHoleController : public Anvil::Component
{
  public:
    static constexpr const char* DrillTag = "Drill";

    void OnTriggerEnter(Anvil::Collider& aOther) override;
    [[nodiscard]] bool Ticks() const override { return false; }
    static void Reflect(Anvil::TypeBuilder<KernHoleController>& aType);
};
} // namespace Kiln
