#pragma once
// Drives the Loom engine from the scene: Execute() every frame,
// ExecuteFixed() every fixed step. The boot scene carries one until the
// game's own bootstrap takes the role over.
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/Component.h"

namespace Workbench
{
class LoomEngineDriver : public Anvil::Component
{
  public:
    void Update() override;
    void FixedUpdate() override;
    static void Reflect(Anvil::TypeBuilder<LoomEngineDriver>&) {}
};
} // namespace Workbench
