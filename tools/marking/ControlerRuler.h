#pragma once
// ControlerRuler: marks the ruler's object for designers; no fields, no behaviour.
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/Component.h"

namespace Kiln
{
class ControlerRuler : public Anvil::Component
{
  public:
    [[nodiscard]] bool Ticks() const override { return false; }
    static void Reflect(Anvil::TypeBuilder<ControlerRuler>& aType)
    {
        aType.template Base<Anvil::Component>();
    }
};
} // namespace Kiln
