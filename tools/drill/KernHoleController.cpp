/*
 * Destroys its own object when a collider with the drill's tag enters its trigger; other colliders
 * are ignored and no state is kept.
 */
#include "tools/drill/KernHoleController.h"

#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"

namespace Kiln
{
void KernHoleController::OnTriggerEnter(Anvil::Collider& aOther)
{
    if (aOther.GetGameObject().CompareTag(DrillTag)) Anvil::Object::Destroy(&GetGameObject());
}

void KernHoleController::Reflect(Anvil::TypeBuilder<KernHoleController>& aType)
{
    aType.Base<Anvil::Component>();
}
} // namespace Kiln
