#pragma once
// SawTriggerPositioner: keeps the saw's trigger collider lined up with the
// world axes, however the saw turns: every frame its own world rotation is
// set back to none. It sits on the object that carries the collider.
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/Component.h"

namespace Kiln
{
class SawTriggerPositioner : public Anvil::Component
{
  public:
    void Update() override;
    static void Reflect(Anvil::TypeBuilder<SawTriggerPositioner>& aType);
};
} // namespace Kiln
