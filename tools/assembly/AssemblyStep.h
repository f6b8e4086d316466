#pragma once
// AssemblyStep: a step of an assembly activity. Its own transform is the
// place of one loose part (`refPart`); MoveObject glides the part there in
// 0.5 s, turning it the shortest way to the step's orientation. The step's
// object carries the step's path like every step.
#include "gameplay/workobjects/ToolStepTrigger.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/Ref.h"

namespace Anvil
{
class Transform;
}

namespace Kiln
{
class AssemblyStep : public ToolStepTrigger
{
  public:
    static constexpr float MoveTime = 0.5f;

    Anvil::Ref<Anvil::Transform> refPart; // the loose part this step fits

    void MoveObject();

    static void Reflect(Anvil::TypeBuilder<AssemblyStep>& aType);
};
} // namespace Kiln
