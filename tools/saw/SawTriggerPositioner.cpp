/*
 * Cancels the rotation inherited from parent objects by writing the identity as world rotation
 * each update.
 */
#include "tools/saw/SawTriggerPositioner.h"

#include "platform/scene/Transform.h"

namespace Kiln
{
void SawTriggerPositioner::Update()
{
    GetTransform().SetRotation(Anvil::Math::Identity());
}

void SawTriggerPositioner::Reflect(Anvil::TypeBuilder<SawTriggerPositioner>& aType)
{
    aType.Base<Anvil::Component>();
}
} // namespace Kiln
