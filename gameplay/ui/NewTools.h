#pragma once
// NewTools: a hint that removes itself when its button (or animation) calls DestroyUI.
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/Component.h"

namespace Kiln
{
class NewTools : public Anvil::Component
{
  public:
    void DestroyUI();
    [[nodiscard]] bool Ticks() const override { return false; }
    static void Reflect(Anvil::TypeBuilder<NewTools>&) {}
};
} // namespace Kiln
