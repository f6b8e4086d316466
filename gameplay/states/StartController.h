#pragma once
// StartController: turns its object to a designer-set rotation when it starts.
#include "platform/base/Math.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/Component.h"

namespace Kiln
{
class StartController : public Anvil::Component
{
  public:
    Anvil::Quaternion StartRotation{1, 0, 0, 0};

    void Start() override;
    [[nodiscard]] bool Ticks() const override { return false; }
    static void Reflect(Anvil::TypeBuilder<StartController>& aType)
    {
        aType.Field("StartRotation", &StartController::StartRotation);
    }
};
} // namespace Kiln
