#pragma once
// TragetPointer: the centre punch's pointer mark, showing where the tip
// would strike. The punch shows it while the finger is down, moves it to the
// point straight below the punch and hides it when the punch strikes.
#include "platform/base/Math.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/Component.h"

namespace Kiln
{
class TragetPointer : public Anvil::Component
{
  public:
    // Puts the mark at aPoint (world).
    void MovePointer(const Anvil::Vector3& aPoint);

    [[nodiscard]] bool Ticks() const override { return false; }
    static void Reflect(Anvil::TypeBuilder<TragetPointer>& aType);
};
} // namespace Kiln
